// A driver library that exports only three of the fifteen entry points, so
// the binding can be tried with names that do not resolve. It reports one
// attached device but cannot describe it.
#include <type_traits>

#include "ftdi/d2xx.h"
#include "sim/export.h"

using namespace tavrin::d2xx;

TAVRIN_SIM_EXPORT FT_STATUS FTD2XX_API FT_GetLibraryVersion(int32_t* version) {
  *version = 0x00010000;
  return 0;
}

TAVRIN_SIM_EXPORT FT_STATUS FTD2XX_API FT_CreateDeviceInfoList(int32_t* count) {
  *count = 1;
  return 0;
}

TAVRIN_SIM_EXPORT FT_STATUS FTD2XX_API FT_Close(FT_HANDLE) { return 0; }

static_assert(std::is_same_v<decltype(&FT_GetLibraryVersion), PFT_GetLibraryVersion>);
static_assert(std::is_same_v<decltype(&FT_CreateDeviceInfoList), PFT_CreateDeviceInfoList>);
static_assert(std::is_same_v<decltype(&FT_Close), PFT_Close>);
