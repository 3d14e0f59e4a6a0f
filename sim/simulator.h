// The simulated driver: a device list with a target board behind each
// device, answering the D2XX calls as the scenario scripts them. Used from
// one thread, like the driver it stands in for.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ftdi/d2xx.h"
#include "sim/record.h"
#include "sim/scenario.h"
#include "sim/target.h"

namespace tavrin::sim {

using d2xx::FT_HANDLE;
using d2xx::FT_STATUS;

class TSimulator {
 public:
  explicit TSimulator(TScenario scenario);
  TSimulator(const TSimulator&) = delete;
  TSimulator& operator=(const TSimulator&) = delete;

  // Starts the record; false with a message when it cannot be written.
  bool StartRecord(std::string& error) { return _record.Start(_scenario, error); }
  const TRecord& Record() const { return _record; }

  FT_STATUS GetDeviceInfoDetail(int32_t index, int32_t* flags, int32_t* type, int32_t* id,
                                int32_t* location, uint8_t* serialNumber, uint8_t* description,
                                FT_HANDLE* handle);
  FT_STATUS CreateDeviceInfoList(int32_t* count);
  FT_STATUS Open(int32_t index, FT_HANDLE* handle);
  FT_STATUS Close(FT_HANDLE handle);
  FT_STATUS GetDriverVersion(FT_HANDLE handle, int32_t* version);
  FT_STATUS Read(FT_HANDLE handle, uint8_t* buffer, int32_t count, int32_t* received);
  FT_STATUS Write(FT_HANDLE handle, const uint8_t* buffer, int32_t count, int32_t* written);
  FT_STATUS SetBaudRate(FT_HANDLE handle, int32_t baudRate);
  FT_STATUS SetDataCharacteristics(FT_HANDLE handle, uint8_t wordLength, uint8_t stopBits,
                                   uint8_t parity);
  FT_STATUS SetFlowControl(FT_HANDLE handle, uint16_t flow, uint8_t xon, uint8_t xoff);
  FT_STATUS SetBitMode(FT_HANDLE handle, uint8_t mask, uint8_t mode);
  FT_STATUS SetLatencyTimer(FT_HANDLE handle, uint8_t milliseconds);
  FT_STATUS ResetDevice(FT_HANDLE handle);
  FT_STATUS GetLibraryVersion(int32_t* version);
  FT_STATUS SetTimeouts(FT_HANDLE handle, int32_t readTimeout, int32_t writeTimeout);

 private:
  struct TDevice {
    TDevice(const TDeviceSpec& device, const TScenario& scenario)
        : spec(device), target(scenario) {}
    TDeviceSpec spec;
    bool open = false;
    int32_t readTimeoutMs = 0;
    TTarget target;
  };

  // Counts the call; the status a fault scripts for it, else FT_OK.
  FT_STATUS Enter(TEntry entry);
  FT_STATUS IndexFault(TEntry entry, int32_t index) const;
  // Enter, then the open device that the handle names.
  FT_STATUS Enter(TEntry entry, FT_HANDLE handle, TDevice*& device);
  // A call on an open device that changes nothing the simulation looks at.
  template <class... Args>
  FT_STATUS Setting(TEntry entry, FT_HANDLE handle, const Args&... args);
  FT_HANDLE HandleOf(size_t index) const;

  // Only called while recording.
  template <class... Args>
  void Log(TEntry entry, FT_STATUS status, const std::string& outs, const Args&... args);

  TScenario _scenario;
  std::vector<TDevice> _devices;
  std::array<int64_t, kEntryCount> _calls{};
  TRecord _record;
};

}  // namespace tavrin::sim
