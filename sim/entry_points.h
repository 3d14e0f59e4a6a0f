// The fifteen D2XX entry points, numbered so that counters and faults can be
// kept in arrays.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace tavrin::sim {

enum class TEntry {
  GetDeviceInfoDetail,
  CreateDeviceInfoList,
  Open,
  Close,
  GetDriverVersion,
  Read,
  Write,
  SetBaudRate,
  SetDataCharacteristics,
  SetFlowControl,
  SetBitMode,
  SetLatencyTimer,
  ResetDevice,
  GetLibraryVersion,
  SetTimeouts,
};

constexpr size_t kEntryCount = 15;

// The exported name, e.g. "FT_Open".
const char* EntryName(TEntry entry);
std::optional<TEntry> EntryByName(const std::string& name);

inline size_t Slot(TEntry entry) { return static_cast<size_t>(entry); }

}  // namespace tavrin::sim
