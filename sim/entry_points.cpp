/*
 * Maps each TEntry to its exported name and back through one table, indexed by the enumerator's
 * value.
 */
#include "sim/entry_points.h"

namespace tavrin::sim {

namespace {

// The order must follow TEntry exactly, because Slot uses the enumerator's value as the index. For
// example, TEntry::Open is 2 and picks "FT_Open".
const char* const kNames[kEntryCount] = {
    "FT_GetDeviceInfoDetail",
    "FT_CreateDeviceInfoList",
    "FT_Open",
    "FT_Close",
    "FT_GetDriverVersion",
    "FT_Read",
    "FT_Write",
    "FT_SetBaudRate",
    "FT_SetDataCharacteristics",
    "FT_SetFlowControl",
    "FT_SetBitMode",
    "FT_SetLatencyTimer",
    "FT_ResetDevice",
    "FT_GetLibraryVersion",
    "FT_SetTimeouts",
};

}  // namespace

const char* EntryName(TEntry entry) { return kNames[Slot(entry)]; }

std::optional<TEntry> EntryByName(const std::string& name) {
  for (size_t i = 0; i < kEntryCount; ++i) {
    // An exact, case-sensitive match; any other name gives nullopt.
    if (name == kNames[i]) return static_cast<TEntry>(i);
  }
  return std::nullopt;
}

}  // namespace tavrin::sim
