/*
 * Answers each D2XX call from a scripted device list. Every call first goes through Enter, which
 * counts it per entry point and may return a scripted fault; calls on a handle also map the handle
 * back to an open TDevice. The call then checks its arguments in a fixed order and updates the
 * device or its TTarget. While recording, it also logs one line with the arguments, the status
 * and, on success, the outputs. Write feeds bytes to the target and Read takes back its echoes, so
 * the target links the two.
 */
#include "sim/simulator.h"

#include <algorithm>
#include <cstring>

namespace tavrin::sim {

namespace {

// The status numbers this file returns itself; scripted faults may return any other value.
constexpr FT_STATUS kOk = 0;
constexpr FT_STATUS kInvalidHandle = 1;
constexpr FT_STATUS kDeviceNotFound = 2;
constexpr FT_STATUS kDeviceNotOpened = 3;
constexpr FT_STATUS kInvalidParameter = 6;

// The flags bit meaning "open". A scenario device that has this bit set counts as open elsewhere,
// so Open refuses it.
constexpr int32_t kFlagOpen = 1;
// What the simulated device reports as its USB vendor and product.
constexpr int32_t kDeviceId = 0x04036001;
constexpr int32_t kLibraryVersion = 0x00030100;
constexpr int32_t kDriverVersion = 0x00020824;

// Prints a handle as "$" followed by at least eight uppercase hex digits; for example, handle
// 0x10002 becomes $00010002.
std::string Text(FT_HANDLE handle) {
  static const char kDigits[] = "0123456789ABCDEF";
  uintptr_t value = reinterpret_cast<uintptr_t>(handle);
  std::string digits;
  do {
    digits.insert(digits.begin(), kDigits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  if (digits.size() < 8) digits.insert(0, 8 - digits.size(), '0');
  return "$" + digits;
}

// Used for every other argument. Narrow types such as uint8_t convert to int64_t, so masks print
// in decimal.
std::string Text(int64_t value) { return std::to_string(value); }

// Formats one output as " name=value", for example " count=3".
std::string Out(const char* name, int64_t value) {
  return std::string(" ") + name + "=" + Text(value);
}

// Copies at most size bytes and adds a terminating zero only when there is room left.
void CopyText(const std::string& text, uint8_t* buffer, size_t size) {
  const size_t length = std::min(text.size(), size);
  std::memcpy(buffer, text.data(), length);
  if (length < size) buffer[length] = 0;
}

}  // namespace

// Devices are built from the _scenario member, since the parameter has been moved from. The vector
// never grows after this, so TDevice pointers handed out by Enter stay valid.
TSimulator::TSimulator(TScenario scenario) : _scenario(std::move(scenario)) {
  _devices.reserve(_scenario.devices.size());
  for (const TDeviceSpec& spec : _scenario.devices) _devices.emplace_back(spec, _scenario);
}

// Builds "FT_Name args -> status" and adds the outputs, for example: FT_Write $00010000 4 -> 0
// written=4.
template <class... Args>
void TSimulator::Log(TEntry entry, FT_STATUS status, const std::string& outs, const Args&... args) {
  std::string line = EntryName(entry);
  ((line += " " + Text(args)), ...);
  line += " -> " + Text(status);
  // Outputs appear only on success.
  if (status == kOk) line += outs;
  _record.Call(line);
}

FT_STATUS TSimulator::Enter(TEntry entry) {
  // Counts before checking faults, so a faulted call still uses up its number. For example, with
  // "fail FT_Read 2 5" the second Read answers 5 and the third proceeds normally.
  const int64_t call = ++_calls[Slot(entry)];
  for (const TCallFault& fault : _scenario.callFaults[Slot(entry)]) {
    if (fault.call == call) return fault.status;
  }
  return kOk;
}

// Not tied to a call number, so the fault fires on every matching call; the first matching entry
// wins.
FT_STATUS TSimulator::IndexFault(TEntry entry, int32_t index) const {
  for (const TIndexFault& fault : _scenario.indexFaults) {
    if (fault.entry == entry && fault.index == index) return fault.status;
  }
  return kOk;
}

// With base 0x10000, index 2 gives handle 0x10002; Enter reverses this by subtraction.
FT_HANDLE TSimulator::HandleOf(size_t index) const {
  return reinterpret_cast<FT_HANDLE>(static_cast<uintptr_t>(_scenario.handleBase + index));
}

FT_STATUS TSimulator::Enter(TEntry entry, FT_HANDLE handle, TDevice*& device) {
  device = nullptr;
  FT_STATUS status = Enter(entry);
  if (status != kOk) return status;
  // The subtraction is unsigned, so a handle below the base wraps to a huge index. The single
  // check below therefore rejects it, just as it rejects a closed device's handle.
  const uintptr_t index = reinterpret_cast<uintptr_t>(handle) - _scenario.handleBase;
  if (index >= _devices.size() || !_devices[index].open) return kInvalidHandle;
  device = &_devices[index];
  return kOk;
}

template <class... Args>
FT_STATUS TSimulator::Setting(TEntry entry, FT_HANDLE handle, const Args&... args) {
  TDevice* device = nullptr;
  const FT_STATUS status = Enter(entry, handle, device);
  // The arguments are only logged; nothing about the device changes.
  if (_record.On()) Log(entry, status, "", handle, args...);
  return status;
}

FT_STATUS TSimulator::CreateDeviceInfoList(int32_t* count) {
  FT_STATUS status = Enter(TEntry::CreateDeviceInfoList);
  // A scripted fault takes precedence over argument checks.
  if (status == kOk && count == nullptr) status = kInvalidParameter;
  // The count directive overrides the real number: "count 5" with two devices reports 5, though
  // only indices 0 and 1 exist.
  if (status == kOk) *count = _scenario.count.value_or(static_cast<int32_t>(_devices.size()));
  if (_record.On()) {
    Log(TEntry::CreateDeviceInfoList, status, count ? Out("count", *count) : "");
  }
  return status;
}

FT_STATUS TSimulator::GetDeviceInfoDetail(int32_t index, int32_t* flags, int32_t* type, int32_t* id,
                                          int32_t* location, uint8_t* serialNumber,
                                          uint8_t* description, FT_HANDLE* handle) {
  FT_STATUS status = Enter(TEntry::GetDeviceInfoDetail);
  // Checks run in this order: call fault, index fault, index range, null outputs. The first
  // failure decides the status.
  if (status == kOk) status = IndexFault(TEntry::GetDeviceInfoDetail, index);
  if (status == kOk && (index < 0 || static_cast<size_t>(index) >= _devices.size())) {
    status = kDeviceNotFound;
  }
  if (status == kOk &&
      (!flags || !type || !id || !location || !serialNumber || !description || !handle)) {
    status = kInvalidParameter;
  }
  if (status == kOk) {
    // Outputs the scenario flags plus the open bit for a device opened here, and location index +
    // 1. The handle is null unless the device is open.
    const TDevice& device = _devices[static_cast<size_t>(index)];
    *flags = device.spec.flags | (device.open ? kFlagOpen : 0);
    *type = device.spec.type;
    *id = kDeviceId;
    *location = index + 1;
    // Texts longer than the buffer are cut to the buffer's size.
    CopyText(device.spec.serialNumber, serialNumber, d2xx::kSerialNumberBufferSize);
    CopyText(device.spec.description, description, d2xx::kDescriptionBufferSize);
    *handle = device.open ? HandleOf(static_cast<size_t>(index)) : nullptr;
  }
  if (_record.On()) {
    // Of the outputs, only flags and type are logged.
    Log(TEntry::GetDeviceInfoDetail, status,
        status == kOk ? Out("flags", *flags) + Out("type", *type) : "", index);
  }
  return status;
}

FT_STATUS TSimulator::Open(int32_t index, FT_HANDLE* handle) {
  FT_STATUS status = Enter(TEntry::Open);
  // Here the null-handle check comes before the range check, unlike in GetDeviceInfoDetail.
  if (status == kOk) status = IndexFault(TEntry::Open, index);
  if (status == kOk && handle == nullptr) status = kInvalidParameter;
  if (status == kOk && (index < 0 || static_cast<size_t>(index) >= _devices.size())) {
    status = kDeviceNotFound;
  }
  // A device is chosen only after every check so far has passed.
  TDevice* device = status == kOk ? &_devices[static_cast<size_t>(index)] : nullptr;
  // Open here already, or in another process.
  if (device && (device->open || (device->spec.flags & kFlagOpen) != 0)) status = kDeviceNotOpened;
  if (status == kOk) {
    // A new open starts with no read timeout and with no echoes left over from an earlier session.
    device->open = true;
    device->readTimeoutMs = 0;
    device->target.DropEchoes();
    *handle = HandleOf(static_cast<size_t>(index));
  }
  if (_record.On()) {
    // For example: FT_Open 0 -> 0 handle=$00010000.
    Log(TEntry::Open, status, status == kOk ? " handle=" + Text(*handle) : "", index);
  }
  return status;
}

FT_STATUS TSimulator::Close(FT_HANDLE handle) {
  TDevice* device = nullptr;
  const FT_STATUS status = Enter(TEntry::Close, handle, device);
  // Only a valid open handle clears the flag, so a second Close answers kInvalidHandle and a
  // scripted fault leaves the device open.
  if (device) device->open = false;
  if (_record.On()) Log(TEntry::Close, status, "", handle);
  return status;
}

FT_STATUS TSimulator::GetDriverVersion(FT_HANDLE handle, int32_t* version) {
  TDevice* device = nullptr;
  FT_STATUS status = Enter(TEntry::GetDriverVersion, handle, device);
  // The version pointer is checked after the handle, so a bad handle takes precedence over a null
  // pointer.
  if (status == kOk && version == nullptr) status = kInvalidParameter;
  if (status == kOk) *version = kDriverVersion;
  if (_record.On()) {
    Log(TEntry::GetDriverVersion, status, version ? Out("version", *version) : "", handle);
  }
  return status;
}

FT_STATUS TSimulator::GetLibraryVersion(int32_t* version) {
  FT_STATUS status = Enter(TEntry::GetLibraryVersion);
  if (status == kOk && version == nullptr) status = kInvalidParameter;
  if (status == kOk) *version = kLibraryVersion;
  if (_record.On()) Log(TEntry::GetLibraryVersion, status, version ? Out("version", *version) : "");
  return status;
}

FT_STATUS TSimulator::Write(FT_HANDLE handle, const uint8_t* buffer, int32_t count,
                            int32_t* written) {
  TDevice* device = nullptr;
  FT_STATUS status = Enter(TEntry::Write, handle, device);
  // Read after Enter, so this is the current Write's number, counting faulted and rejected calls
  // too.
  const int64_t call = _calls[Slot(TEntry::Write)];
  if (status == kOk && (count < 0 || written == nullptr || (count > 0 && buffer == nullptr))) {
    status = kInvalidParameter;
  }
  if (status == kOk) {
    int32_t accepted = count;
    for (const TShortWrite& shortWrite : _scenario.shortWrites) {
      // For example, "short-write 3 2" on a 5-byte third Write accepts 2 bytes; a limit above
      // count changes nothing.
      if (shortWrite.call == call) accepted = std::min(accepted, shortWrite.written);
    }
    // Only the accepted bytes reach the record and the target.
    if (_record.On()) _record.Received(buffer, accepted);
    device->target.Receive(buffer, accepted);
    *written = accepted;
  }
  if (_record.On()) {
    Log(TEntry::Write, status, status == kOk ? Out("written", *written) : "", handle, count);
  }
  return status;
}

FT_STATUS TSimulator::Read(FT_HANDLE handle, uint8_t* buffer, int32_t count, int32_t* received) {
  TDevice* device = nullptr;
  FT_STATUS status = Enter(TEntry::Read, handle, device);
  if (status == kOk && (count < 0 || received == nullptr || (count > 0 && buffer == nullptr))) {
    status = kInvalidParameter;
  }
  if (status == kOk) {
    // For example, SetTimeouts 500 with read-timeout-scale 0.1 waits at most 50 ms for echoes.
    // After Open the timeout is 0, and a count of 0 returns 0 without touching the target.
    const double timeoutMs = device->readTimeoutMs * _scenario.readTimeoutScale;
    *received = count == 0 ? 0 : device->target.TakeEchoes(buffer, count, timeoutMs);
  }
  if (_record.On()) {
    Log(TEntry::Read, status, status == kOk ? Out("received", *received) : "", handle, count);
  }
  return status;
}

FT_STATUS TSimulator::SetTimeouts(FT_HANDLE handle, int32_t readTimeout, int32_t writeTimeout) {
  TDevice* device = nullptr;
  const FT_STATUS status = Enter(TEntry::SetTimeouts, handle, device);
  // A negative read timeout becomes 0; the write timeout is only logged.
  if (device) device->readTimeoutMs = std::max(readTimeout, 0);
  if (_record.On()) Log(TEntry::SetTimeouts, status, "", handle, readTimeout, writeTimeout);
  return status;
}

FT_STATUS TSimulator::SetBitMode(FT_HANDLE handle, uint8_t mask, uint8_t mode) {
  TDevice* device = nullptr;
  const FT_STATUS status = Enter(TEntry::SetBitMode, handle, device);
  // Drives the target's reset and boot-mode sequence; TTarget judges the pin pattern and its
  // timing.
  if (device) device->target.SetBitMode(mask, mode);
  if (_record.On()) Log(TEntry::SetBitMode, status, "", handle, mask, mode);
  return status;
}

FT_STATUS TSimulator::SetBaudRate(FT_HANDLE handle, int32_t baudRate) {
  return Setting(TEntry::SetBaudRate, handle, baudRate);
}

FT_STATUS TSimulator::SetDataCharacteristics(FT_HANDLE handle, uint8_t wordLength, uint8_t stopBits,
                                             uint8_t parity) {
  return Setting(TEntry::SetDataCharacteristics, handle, wordLength, stopBits, parity);
}

FT_STATUS TSimulator::SetFlowControl(FT_HANDLE handle, uint16_t flow, uint8_t xon, uint8_t xoff) {
  return Setting(TEntry::SetFlowControl, handle, flow, xon, xoff);
}

FT_STATUS TSimulator::SetLatencyTimer(FT_HANDLE handle, uint8_t milliseconds) {
  return Setting(TEntry::SetLatencyTimer, handle, milliseconds);
}

// Takes no extra arguments, so only the handle is logged.
FT_STATUS TSimulator::ResetDevice(FT_HANDLE handle) { return Setting(TEntry::ResetDevice, handle); }

}  // namespace tavrin::sim
