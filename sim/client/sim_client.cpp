/*
 * Loads the simulated D2XX library by name and keeps pointers to its control functions. Each
 * accessor answers a fallback value when its function was not found. Get builds the client on its
 * first call, and every later call shares that client.
 */
#include "sim/client/sim_client.h"

#include "platform/dynlib.h"

namespace tavrin::sim {

namespace {

template <class Function>
void Find(platform::TModule module, const char* name, Function& function) {
  // A missing symbol leaves the pointer null, and each accessor checks for that.
  function = reinterpret_cast<Function>(platform::FindSymbol(module, name));
}

}  // namespace

TSimClient& TSimClient::Get() {
  static TSimClient client;
  return client;
}

TSimClient::TSimClient() {
  platform::TModule module = platform::OpenLibrary("ftd2xx.dll");
  if (module == nullptr) return;
  Find(module, "TavrinSim_LastError", _lastError);
  Find(module, "TavrinSim_Calls", _calls);
  Find(module, "TavrinSim_ReceivedCount", _receivedCount);
  Find(module, "TavrinSim_Received", _received);
  // _configure is looked up only when the other four were found, so Loaded() answering true means
  // all five are set.
  if (_lastError && _calls && _receivedCount && _received) {
    Find(module, "TavrinSim_Configure", _configure);
  }
}

int TSimClient::Configure(const std::string& scenario) const {
  return _configure ? _configure(scenario.c_str()) : -1;
}

std::string TSimClient::LastError() const {
  return _lastError ? _lastError() : "the simulated D2XX library is not loaded";
}

std::string TSimClient::TimedCalls() const { return _calls ? _calls() : ""; }

std::string TSimClient::Calls() const { return WithoutTimestamps(TimedCalls()); }

TBytes TSimClient::Received() const {
  if (!_received) return TBytes();
  const uint8_t* bytes = _received();
  // Copies _receivedCount() bytes from the library's record into a TBytes that the caller owns.
  return TBytes(bytes, bytes + _receivedCount());
}

std::string WithoutTimestamps(const std::string& calls) {
  std::string text;
  size_t start = 0;
  while (start < calls.size()) {
    size_t end = calls.find('\n', start);
    if (end == std::string::npos) end = calls.size();
    size_t blank = calls.find(' ', start);
    // For example, "12 Open" becomes "Open". A line with no blank is kept whole, and every line
    // ends in '\n', even a last line that had none.
    size_t from = blank < end ? blank + 1 : start;
    text.append(calls, from, end - from);
    text += '\n';
    start = end + 1;
  }
  return text;
}

}  // namespace tavrin::sim
