// The entry points of the adapter vendor's D2XX driver library, as the loader
// calls them. The library is loaded at run time; nothing here links to it.
// The simulated library in sim/ implements exactly these signatures.
#pragma once

#include <cstdint>

// The 32-bit Windows library uses the stdcall convention; everywhere else
// the platform's default.
#if defined(_WIN32) && !defined(_WIN64)
#define FTD2XX_API __stdcall
#else
#define FTD2XX_API
#endif

namespace tavrin::d2xx {

// Every entry point answers a status; 0 is success.
using FT_STATUS = int32_t;
// A driver handle has the library's own width: pointer-sized.
using FT_HANDLE = void*;

extern "C" {
typedef FT_STATUS(FTD2XX_API* PFT_GetDeviceInfoDetail)(int32_t index, int32_t* flags, int32_t* type,
                                                       int32_t* id, int32_t* location,
                                                       uint8_t* serialNumber, uint8_t* description,
                                                       FT_HANDLE* handle);
typedef FT_STATUS(FTD2XX_API* PFT_CreateDeviceInfoList)(int32_t* count);
typedef FT_STATUS(FTD2XX_API* PFT_Open)(int32_t index, FT_HANDLE* handle);
typedef FT_STATUS(FTD2XX_API* PFT_Close)(FT_HANDLE handle);
typedef FT_STATUS(FTD2XX_API* PFT_GetDriverVersion)(FT_HANDLE handle, int32_t* version);
typedef FT_STATUS(FTD2XX_API* PFT_Read)(FT_HANDLE handle, uint8_t* buffer, int32_t count,
                                        int32_t* received);
typedef FT_STATUS(FTD2XX_API* PFT_Write)(FT_HANDLE handle, const uint8_t* buffer, int32_t count,
                                         int32_t* written);
typedef FT_STATUS(FTD2XX_API* PFT_SetBaudRate)(FT_HANDLE handle, int32_t baudRate);
typedef FT_STATUS(FTD2XX_API* PFT_SetDataCharacteristics)(FT_HANDLE handle, uint8_t wordLength,
                                                          uint8_t stopBits, uint8_t parity);
typedef FT_STATUS(FTD2XX_API* PFT_SetFlowControl)(FT_HANDLE handle, uint16_t flow, uint8_t xon,
                                                  uint8_t xoff);
typedef FT_STATUS(FTD2XX_API* PFT_SetBitMode)(FT_HANDLE handle, uint8_t mask, uint8_t mode);
typedef FT_STATUS(FTD2XX_API* PFT_SetLatencyTimer)(FT_HANDLE handle, uint8_t milliseconds);
typedef FT_STATUS(FTD2XX_API* PFT_ResetDevice)(FT_HANDLE handle);
typedef FT_STATUS(FTD2XX_API* PFT_GetLibraryVersion)(int32_t* version);
typedef FT_STATUS(FTD2XX_API* PFT_SetTimeouts)(FT_HANDLE handle, int32_t readTimeout,
                                               int32_t writeTimeout);
}

// Sizes of the text buffers that FT_GetDeviceInfoDetail fills.
constexpr int kSerialNumberBufferSize = 64;
constexpr int kDescriptionBufferSize = 128;
// The device type code of an FT232R.
constexpr int32_t kDeviceTypeFT232R = 5;

}  // namespace tavrin::d2xx
