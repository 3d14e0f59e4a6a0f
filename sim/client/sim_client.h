// In-process control of the simulated D2XX library, for tests. It reaches
// the library the way the binding does, by the name "ftd2xx.dll", so both
// act on the same loaded copy.
#pragma once

#include <string>

#include "common/bytes.h"
#include "sim/control.h"

namespace tavrin::sim {

class TSimClient {
 public:
  // The client of this process; Loaded() tells whether the library and its
  // control functions were found.
  static TSimClient& Get();
  bool Loaded() const { return _configure != nullptr; }

  // 0, or the number of the first bad line (-1: the record cannot be written).
  int Configure(const std::string& scenario) const;
  std::string LastError() const;
  // The call lines without their time stamps.
  std::string Calls() const;
  // The call lines as recorded, each beginning with its milliseconds.
  std::string TimedCalls() const;
  TBytes Received() const;

 private:
  TSimClient();

  PTavrinSim_Configure _configure = nullptr;
  PTavrinSim_LastError _lastError = nullptr;
  PTavrinSim_Calls _calls = nullptr;
  PTavrinSim_ReceivedCount _receivedCount = nullptr;
  PTavrinSim_Received _received = nullptr;
};

// Drops the time stamp, up to and including the first blank, of each line.
std::string WithoutTimestamps(const std::string& calls);

}  // namespace tavrin::sim
