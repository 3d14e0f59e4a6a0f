// Functions the simulated D2XX library exports besides the driver's own, for
// tests that load it. All use the platform's default calling convention.
#pragma once

#include <cstdint>

extern "C" {
// Replaces the whole simulation (devices, targets, counters, record) with
// the scenario. Answers 0, the number of the first bad line, or -1 when the
// record cannot be written; TavrinSim_LastError then says why.
typedef int (*PTavrinSim_Configure)(const char* scenarioText);
typedef const char* (*PTavrinSim_LastError)();
// The record so far: the call lines, and the bytes the targets received.
typedef const char* (*PTavrinSim_Calls)();
typedef int64_t (*PTavrinSim_ReceivedCount)();
typedef const uint8_t* (*PTavrinSim_Received)();
}
