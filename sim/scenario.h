// What the simulated adapter and target board do, read from a plain text
// scenario (the format is described in sim/README.md).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/entry_points.h"

namespace tavrin::sim {

struct TDeviceSpec {
  int32_t type = 0;
  int32_t flags = 0;
  std::string serialNumber;
  std::string description;
};

// The call-th call (counted from 1) of an entry point answers status.
struct TCallFault {
  int64_t call = 0;
  int32_t status = 0;
};

// Every call of an entry point for a device index answers status.
struct TIndexFault {
  TEntry entry = TEntry::Open;
  int32_t index = 0;
  int32_t status = 0;
};

// The call-th FT_Write (counted from 1) takes at most written bytes.
struct TShortWrite {
  int64_t call = 0;
  int32_t written = 0;
};

struct TScenario {
  std::vector<TDeviceSpec> devices;
  // What FT_CreateDeviceInfoList reports; by default the number of devices.
  std::optional<int32_t> count;
  // The target's boot password; without one it accepts any.
  std::optional<std::array<uint8_t, 8>> password;
  std::array<std::vector<TCallFault>, kEntryCount> callFaults;
  std::vector<TIndexFault> indexFaults;
  std::vector<TShortWrite> shortWrites;
  // Offsets, counted from 0 over the bytes the target got in boot mode.
  std::optional<int64_t> echoStopAt;
  std::vector<int64_t> echoWrongAt;
  double echoDelayMs = 0;
  double readTimeoutScale = 1;
  // The handle of device index i is handleBase + i.
  uint64_t handleBase = 0x10000;
  bool record = false;
  // Empty: the record is kept in memory only.
  std::string recordDirectory;
};

// Fills scenario from text. Answers 0, or the number of the first bad line
// with a message in error.
int ParseScenario(const std::string& text, TScenario& scenario, std::string& error);

}  // namespace tavrin::sim
