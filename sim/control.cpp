// The one simulation of the process and the functions that control it.
#include "sim/control.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <type_traits>

#include "sim/current.h"
#include "sim/export.h"

namespace tavrin::sim {

namespace {

// An end-to-end run names its scenario file here; the loader itself reads
// no environment.
constexpr const char* kScenarioVariable = "TAVRIN_SIM_SCENARIO";

std::string& LastError() {
  static std::string error;
  return error;
}

std::unique_ptr<TSimulator>& Slot() {
  static std::unique_ptr<TSimulator> simulator;
  return simulator;
}

int Configure(const std::string& text) {
  TScenario scenario;
  std::string& error = LastError();
  int line = ParseScenario(text, scenario, error);
  Slot() = std::make_unique<TSimulator>(std::move(scenario));
  if (line != 0) return line;
  if (!Slot()->StartRecord(error)) return -1;
  return 0;
}

// A scenario that cannot be used must not let a run pass as if it had been
// simulated, so the process stops here, loudly.
[[noreturn]] void Abandon(const std::string& why) {
  std::fprintf(stderr, "simulated D2XX library: %s: %s\n", kScenarioVariable, why.c_str());
  std::abort();
}

void ConfigureFromEnvironment() {
  const char* path = std::getenv(kScenarioVariable);
  if (path == nullptr || *path == '\0') {
    Configure("");
    return;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) Abandon(std::string("cannot read \"") + path + "\"");
  std::ostringstream text;
  text << file.rdbuf();
  if (Configure(text.str()) != 0) Abandon(std::string(path) + ": " + LastError());
}

}  // namespace

TSimulator& Current() {
  if (!Slot()) ConfigureFromEnvironment();
  return *Slot();
}

}  // namespace tavrin::sim

using namespace tavrin::sim;

TAVRIN_SIM_EXPORT int TavrinSim_Configure(const char* scenarioText) {
  return Configure(scenarioText ? scenarioText : "");
}

TAVRIN_SIM_EXPORT const char* TavrinSim_LastError() { return LastError().c_str(); }

TAVRIN_SIM_EXPORT const char* TavrinSim_Calls() { return Current().Record().Calls().c_str(); }

TAVRIN_SIM_EXPORT int64_t TavrinSim_ReceivedCount() {
  return static_cast<int64_t>(Current().Record().ReceivedBytes().size());
}

TAVRIN_SIM_EXPORT const uint8_t* TavrinSim_Received() {
  return reinterpret_cast<const uint8_t*>(Current().Record().ReceivedBytes().data());
}

static_assert(std::is_same_v<decltype(&TavrinSim_Configure), PTavrinSim_Configure>);
static_assert(std::is_same_v<decltype(&TavrinSim_LastError), PTavrinSim_LastError>);
static_assert(std::is_same_v<decltype(&TavrinSim_Calls), PTavrinSim_Calls>);
static_assert(std::is_same_v<decltype(&TavrinSim_ReceivedCount), PTavrinSim_ReceivedCount>);
static_assert(std::is_same_v<decltype(&TavrinSim_Received), PTavrinSim_Received>);
