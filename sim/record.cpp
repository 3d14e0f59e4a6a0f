/*
 * Collects one run's call log and received bytes. Start resets everything and opens the files;
 * after that, Call adds time-stamped lines and Received appends bytes. Both keep the data in
 * memory and, while the files are open, also write and flush it.
 */
#include "sim/record.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace tavrin::sim {

bool TRecord::Start(const TScenario& scenario, std::string& error) {
  _on = scenario.record;
  // Clearing the origin makes the next Call time zero.
  _origin.reset();
  _calls.clear();
  _received.clear();
  _callsFile.close();
  _receivedFile.close();
  // When recording is off, or there is no directory, the record stays in memory and Start
  // succeeds.
  if (!_on || scenario.recordDirectory.empty()) return true;
  const std::filesystem::path directory(scenario.recordDirectory);
  // A failure to create the directory is ignored here; the opens below then fail and report it.
  std::error_code ignored;
  std::filesystem::create_directories(directory, ignored);
  _callsFile.open(directory / "calls.txt", std::ios::binary | std::ios::trunc);
  _receivedFile.open(directory / "received.bin", std::ios::binary | std::ios::trunc);
  if (!_callsFile || !_receivedFile) {
    error = "cannot write the record in \"" + scenario.recordDirectory + "\"";
    _on = false;
    return false;
  }
  return true;
}

void TRecord::Call(const std::string& text) {
  const TClock::time_point now = TClock::now();
  if (!_origin) _origin = now;
  const double ms = std::chrono::duration<double, std::milli>(now - *_origin).count();
  char stamp[32];
  // For example, 12.3456 ms since the first call becomes "12.346 ".
  std::snprintf(stamp, sizeof stamp, "%.3f ", ms);
  const std::string line = stamp + text + "\n";
  _calls += line;
  if (_callsFile.is_open()) _callsFile << line << std::flush;
}

void TRecord::Received(const uint8_t* bytes, int32_t count) {
  const char* text = reinterpret_cast<const char*>(bytes);
  // Callers pass only the accepted byte count, which is never negative.
  _received.append(text, static_cast<size_t>(count));
  if (_receivedFile.is_open()) _receivedFile.write(text, count).flush();
}

}  // namespace tavrin::sim
