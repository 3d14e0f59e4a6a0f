// The process-wide binding of the adapter vendor's D2XX driver library.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/object.h"
#include "ftdi/d2xx.h"

namespace tavrin {

class TFTDIDLL : public TObject {
 public:
  TAVRIN_CLASS_NAME(TFTDIDLL)

  // Every entry point starts as the unbound stub, which raises when called.
  TFTDIDLL();

  // The process-wide binding, made by the first call whose library loads;
  // later calls answer it whatever name they give. Null, and nothing kept,
  // when the library cannot be loaded.
  static std::shared_ptr<TFTDIDLL> Load(const std::string& name);
  // The name of a driver status, "UNKNOWN" outside 0 to 19.
  static std::string ErrToString(int32_t status);

  d2xx::PFT_GetDeviceInfoDetail FT_GetDeviceInfoDetail;
  d2xx::PFT_CreateDeviceInfoList FT_CreateDeviceInfoList;
  d2xx::PFT_Open FT_Open;
  d2xx::PFT_Close FT_Close;
  d2xx::PFT_GetDriverVersion FT_GetDriverVersion;
  d2xx::PFT_Read FT_Read;
  d2xx::PFT_Write FT_Write;
  d2xx::PFT_SetBaudRate FT_SetBaudRate;
  d2xx::PFT_SetDataCharacteristics FT_SetDataCharacteristics;
  d2xx::PFT_SetFlowControl FT_SetFlowControl;
  d2xx::PFT_SetBitMode FT_SetBitMode;
  d2xx::PFT_SetLatencyTimer FT_SetLatencyTimer;
  d2xx::PFT_ResetDevice FT_ResetDevice;
  d2xx::PFT_GetLibraryVersion FT_GetLibraryVersion;
  d2xx::PFT_SetTimeouts FT_SetTimeouts;

  // Driver status codes.
  static constexpr int32_t FT_OK = 0;
  static constexpr int32_t FT_INVALID_HANDLE = 1;
  static constexpr int32_t FT_DEVICE_NOT_FOUND = 2;
  static constexpr int32_t FT_DEVICE_NOT_OPENED = 3;
  static constexpr int32_t FT_IO_ERROR = 4;
  static constexpr int32_t FT_INSUFFICIENT_RESOURCES = 5;
  static constexpr int32_t FT_INVALID_PARAMETER = 6;
  static constexpr int32_t FT_INVALID_BAUD_RATE = 7;
  static constexpr int32_t FT_DEVICE_NOT_OPENED_FOR_ERASE = 8;
  static constexpr int32_t FT_DEVICE_NOT_OPENED_FOR_WRITE = 9;
  static constexpr int32_t FT_FAILED_TO_WRITE_DEVICE = 10;
  static constexpr int32_t FT_EEPROM_READ_FAILED = 11;
  static constexpr int32_t FT_EEPROM_WRITE_FAILED = 12;
  static constexpr int32_t FT_EEPROM_ERASE_FAILED = 13;
  static constexpr int32_t FT_EEPROM_NOT_PRESENT = 14;
  static constexpr int32_t FT_EEPROM_NOT_PROGRAMMED = 15;
  static constexpr int32_t FT_INVALID_ARGS = 16;
  static constexpr int32_t FT_NOT_SUPPORTED = 17;
  static constexpr int32_t FT_OTHER_ERROR = 18;
  static constexpr int32_t FT_DEVICE_LIST_NOT_READY = 19;

  // Word length, stop bits, parity and flow control, as the driver codes them.
  static constexpr uint8_t FT_BITS_8 = 8;
  static constexpr uint8_t FT_BITS_7 = 7;
  static constexpr uint8_t FT_STOP_BITS_1 = 0;
  static constexpr uint8_t FT_STOP_BITS_2 = 2;
  static constexpr uint8_t FT_PARITY_NONE = 0;
  static constexpr uint8_t FT_PARITY_ODD = 1;
  static constexpr uint8_t FT_PARITY_EVEN = 2;
  static constexpr uint8_t FT_PARITY_MARK = 3;
  static constexpr uint8_t FT_PARITY_SPACE = 4;
  static constexpr uint16_t FT_FLOW_NONE = 0x0000;
  static constexpr uint16_t FT_FLOW_RTS_CTS = 0x0100;
  static constexpr uint16_t FT_FLOW_DTR_DSR = 0x0200;
  static constexpr uint16_t FT_FLOW_XON_XOFF = 0x0400;

  // The driver version the loader was tried with; nothing compares against it.
  static constexpr int32_t DRIVER_TESTED_VERSION = 0x00020824;
};

}  // namespace tavrin
