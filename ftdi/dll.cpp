/*
 * Binds the driver library's entry points once per process. Load opens the library by name and
 * makes a TFTDIDLL whose constructor has set every entry to a raising stub. It then looks up each
 * entry by its exported name, and a name that is not found keeps the stub. The binding lives in a
 * function-local static slot, so later calls answer the same object whatever name they pass, while
 * a library that fails to open leaves the slot empty. ErrToString turns a status code into its
 * name from a table indexed by code.
 */
#include "ftdi/dll.h"

#include "common/runtime_exception.h"
#include "platform/dynlib.h"

namespace tavrin {

namespace {

// Stands in for an entry point the library does not export; failing only
// when called lets a partial library still serve the calls it has.
template <class... Args>
d2xx::FT_STATUS FTD2XX_API UnboundStub(Args...) {
  RaiseRuntime("Attempt to call uninitialized function pointer");
}

// Deduces the argument types from the entry's own pointer type, so each entry gets a stub of
// matching signature.
template <class... Args>
void Unbind(d2xx::FT_STATUS(FTD2XX_API*& entry)(Args...)) {
  entry = &UnboundStub<Args...>;
}

template <class Entry>
void Bind(platform::TModule module, const char* name, Entry& entry) {
  platform::TProcAddress address = platform::FindSymbol(module, name);
  // A missing symbol is not an error here; the entry only raises once it is called.
  if (address != nullptr) {
    entry = reinterpret_cast<Entry>(address);
  } else {
    Unbind(entry);
  }
}

std::shared_ptr<TFTDIDLL>& Slot() {
  static std::shared_ptr<TFTDIDLL> binding;
  return binding;
}

const char* const kStatusNames[] = {
    "FT_OK",
    "FT_INVALID_HANDLE",
    "FT_DEVICE_NOT_FOUND",
    "FT_DEVICE_NOT_OPENED",
    "FT_IO_ERROR",
    "FT_INSUFFICIENT_RESOURCES",
    "FT_INVALID_PARAMETER",
    "FT_INVALID_BAUD_RATE",
    "FT_DEVICE_NOT_OPENED_FOR_ERASE",
    "FT_DEVICE_NOT_OPENED_FOR_WRITE",
    "FT_FAILED_TO_WRITE_DEVICE",
    "FT_EEPROM_READ_FAILED",
    "FT_EEPROM_WRITE_FAILED",
    "FT_EEPROM_ERASE_FAILED",
    "FT_EEPROM_NOT_PRESENT",
    "FT_EEPROM_NOT_PROGRAMMED",
    "FT_INVALID_ARGS",
    "FT_NOT_SUPPORTED",
    "FT_OTHER_ERROR",
    "FT_DEVICE_LIST_NOT_READY",
};
// The table is indexed by status code, so its order must match the FT_ status constants 0 to 19.
constexpr int32_t kStatusNameCount = sizeof(kStatusNames) / sizeof(kStatusNames[0]);

}  // namespace

TFTDIDLL::TFTDIDLL() {
  Unbind(FT_GetDeviceInfoDetail);
  Unbind(FT_CreateDeviceInfoList);
  Unbind(FT_Open);
  Unbind(FT_Close);
  Unbind(FT_GetDriverVersion);
  Unbind(FT_Read);
  Unbind(FT_Write);
  Unbind(FT_SetBaudRate);
  Unbind(FT_SetDataCharacteristics);
  Unbind(FT_SetFlowControl);
  Unbind(FT_SetBitMode);
  Unbind(FT_SetLatencyTimer);
  Unbind(FT_ResetDevice);
  Unbind(FT_GetLibraryVersion);
  Unbind(FT_SetTimeouts);
}

std::shared_ptr<TFTDIDLL> TFTDIDLL::Load(const std::string& name) {
  std::shared_ptr<TFTDIDLL>& slot = Slot();
  // The first successful load wins, and name is ignored from then on.
  if (slot) return slot;
  platform::TModule module = platform::OpenLibrary(name);
  // Nothing is stored on failure, so a later call tries to open the library again.
  if (module == nullptr) return nullptr;
  slot = std::make_shared<TFTDIDLL>();
  TFTDIDLL& dll = *slot;
  Bind(module, "FT_GetLibraryVersion", dll.FT_GetLibraryVersion);
  Bind(module, "FT_CreateDeviceInfoList", dll.FT_CreateDeviceInfoList);
  Bind(module, "FT_GetDeviceInfoDetail", dll.FT_GetDeviceInfoDetail);
  Bind(module, "FT_Open", dll.FT_Open);
  Bind(module, "FT_Close", dll.FT_Close);
  Bind(module, "FT_GetDriverVersion", dll.FT_GetDriverVersion);
  Bind(module, "FT_Read", dll.FT_Read);
  Bind(module, "FT_Write", dll.FT_Write);
  Bind(module, "FT_SetBaudRate", dll.FT_SetBaudRate);
  Bind(module, "FT_SetDataCharacteristics", dll.FT_SetDataCharacteristics);
  Bind(module, "FT_SetFlowControl", dll.FT_SetFlowControl);
  Bind(module, "FT_SetBitMode", dll.FT_SetBitMode);
  Bind(module, "FT_SetLatencyTimer", dll.FT_SetLatencyTimer);
  Bind(module, "FT_ResetDevice", dll.FT_ResetDevice);
  Bind(module, "FT_SetTimeouts", dll.FT_SetTimeouts);
  return slot;
}

std::string TFTDIDLL::ErrToString(int32_t status) {
  // Negative codes and codes past the table, such as 20, answer UNKNOWN instead of indexing
  // outside it.
  if (status < 0 || status >= kStatusNameCount) return "UNKNOWN";
  return kStatusNames[status];
}

}  // namespace tavrin
