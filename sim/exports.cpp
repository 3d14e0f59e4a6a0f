// The fifteen D2XX entry points, with the signatures the loader binds.
#include <type_traits>

#include "ftdi/d2xx.h"
#include "sim/current.h"
#include "sim/export.h"

using namespace tavrin::d2xx;
using tavrin::sim::Current;

// Each export passes its arguments unchanged and in order to the method of Current() with the same
// name, and returns that status as it is. All argument checks therefore happen behind Current().
TAVRIN_SIM_EXPORT FT_STATUS FTD2XX_API
FT_GetDeviceInfoDetail(int32_t index, int32_t* flags, int32_t* type, int32_t* id, int32_t* location,
                       uint8_t* serialNumber, uint8_t* description, FT_HANDLE* handle) {
  // The device index comes first and seven output pointers follow. The order must match
  // PFT_GetDeviceInfoDetail, which the assertions at the end of the file check.
  return Current().GetDeviceInfoDetail(index, flags, type, id, location, serialNumber, description,
                                       handle);
}

// Takes no handle, only the output count, so it can be called before any device is open.
TAVRIN_SIM_EXPORT FT_STATUS FTD2XX_API FT_CreateDeviceInfoList(int32_t* count) {
  return Current().CreateDeviceInfoList(count);
}

// The handle output comes second, after the device index.
TAVRIN_SIM_EXPORT FT_STATUS FTD2XX_API FT_Open(int32_t index, FT_HANDLE* handle) {
  return Current().Open(index, handle);
}

TAVRIN_SIM_EXPORT FT_STATUS FTD2XX_API FT_Close(FT_HANDLE handle) {
  return Current().Close(handle);
}

TAVRIN_SIM_EXPORT FT_STATUS FTD2XX_API FT_GetDriverVersion(FT_HANDLE handle, int32_t* version) {
  return Current().GetDriverVersion(handle, version);
}

// The loader's pointer type fixes the order as buffer, count, received.
TAVRIN_SIM_EXPORT FT_STATUS FTD2XX_API FT_Read(FT_HANDLE handle, uint8_t* buffer, int32_t count,
                                               int32_t* received) {
  return Current().Read(handle, buffer, count, received);
}

// buffer is const here, and PFT_Write must agree for its assertion to hold.
TAVRIN_SIM_EXPORT FT_STATUS FTD2XX_API FT_Write(FT_HANDLE handle, const uint8_t* buffer,
                                                int32_t count, int32_t* written) {
  return Current().Write(handle, buffer, count, written);
}

TAVRIN_SIM_EXPORT FT_STATUS FTD2XX_API FT_SetBaudRate(FT_HANDLE handle, int32_t baudRate) {
  return Current().SetBaudRate(handle, baudRate);
}

// Word length, stop bits and parity are three separate bytes, not one packed value.
TAVRIN_SIM_EXPORT FT_STATUS FTD2XX_API FT_SetDataCharacteristics(FT_HANDLE handle,
                                                                 uint8_t wordLength,
                                                                 uint8_t stopBits, uint8_t parity) {
  return Current().SetDataCharacteristics(handle, wordLength, stopBits, parity);
}

// flow is 16 bits while xon and xoff are bytes; a wrong width fails its static_assert.
TAVRIN_SIM_EXPORT FT_STATUS FTD2XX_API FT_SetFlowControl(FT_HANDLE handle, uint16_t flow,
                                                         uint8_t xon, uint8_t xoff) {
  return Current().SetFlowControl(handle, flow, xon, xoff);
}

TAVRIN_SIM_EXPORT FT_STATUS FTD2XX_API FT_SetBitMode(FT_HANDLE handle, uint8_t mask, uint8_t mode) {
  return Current().SetBitMode(handle, mask, mode);
}

TAVRIN_SIM_EXPORT FT_STATUS FTD2XX_API FT_SetLatencyTimer(FT_HANDLE handle, uint8_t milliseconds) {
  return Current().SetLatencyTimer(handle, milliseconds);
}

TAVRIN_SIM_EXPORT FT_STATUS FTD2XX_API FT_ResetDevice(FT_HANDLE handle) {
  return Current().ResetDevice(handle);
}

// Like FT_CreateDeviceInfoList, it takes no handle.
TAVRIN_SIM_EXPORT FT_STATUS FTD2XX_API FT_GetLibraryVersion(int32_t* version) {
  return Current().GetLibraryVersion(version);
}

// Both timeouts are signed 32-bit values and are passed through as given.
TAVRIN_SIM_EXPORT FT_STATUS FTD2XX_API FT_SetTimeouts(FT_HANDLE handle, int32_t readTimeout,
                                                      int32_t writeTimeout) {
  return Current().SetTimeouts(handle, readTimeout, writeTimeout);
}

// The loader casts what it resolves to these types; a mismatch would be a
// silent stack corruption there, so it is a build error here.
static_assert(std::is_same_v<decltype(&FT_GetDeviceInfoDetail), PFT_GetDeviceInfoDetail>);
// Each export has one assertion. A new entry point needs an export, an assertion here, a TEntry
// value and a name in kNames.
static_assert(std::is_same_v<decltype(&FT_CreateDeviceInfoList), PFT_CreateDeviceInfoList>);
static_assert(std::is_same_v<decltype(&FT_Open), PFT_Open>);
static_assert(std::is_same_v<decltype(&FT_Close), PFT_Close>);
static_assert(std::is_same_v<decltype(&FT_GetDriverVersion), PFT_GetDriverVersion>);
static_assert(std::is_same_v<decltype(&FT_Read), PFT_Read>);
static_assert(std::is_same_v<decltype(&FT_Write), PFT_Write>);
static_assert(std::is_same_v<decltype(&FT_SetBaudRate), PFT_SetBaudRate>);
static_assert(std::is_same_v<decltype(&FT_SetDataCharacteristics), PFT_SetDataCharacteristics>);
static_assert(std::is_same_v<decltype(&FT_SetFlowControl), PFT_SetFlowControl>);
static_assert(std::is_same_v<decltype(&FT_SetBitMode), PFT_SetBitMode>);
static_assert(std::is_same_v<decltype(&FT_SetLatencyTimer), PFT_SetLatencyTimer>);
static_assert(std::is_same_v<decltype(&FT_ResetDevice), PFT_ResetDevice>);
static_assert(std::is_same_v<decltype(&FT_GetLibraryVersion), PFT_GetLibraryVersion>);
static_assert(std::is_same_v<decltype(&FT_SetTimeouts), PFT_SetTimeouts>);
