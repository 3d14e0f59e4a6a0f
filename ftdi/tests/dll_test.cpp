/*
 * Tests TFTDIDLL, the driver-library binding. It covers the status-name table, entry points that
 * raise TRuntimeException until they are bound, and Load, which keeps its first successful binding
 * for the rest of the process. EveryEntryPoint lists fifteen calls, one per entry point, and they
 * share static scratch storage. The tests run them through RaisedClass and RaisedText.
 */
#include "ftdi/dll.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "sim_fixture.h"

namespace tavrin {
namespace {

// Statuses 0 to 19 have names; every other value, including both int32 extremes, is UNKNOWN.
TEST(DllTest, StatusNames) {
  const std::vector<std::pair<int32_t, std::string>> cases = {
      {0, "FT_OK"},
      {1, "FT_INVALID_HANDLE"},
      {2, "FT_DEVICE_NOT_FOUND"},
      {3, "FT_DEVICE_NOT_OPENED"},
      {4, "FT_IO_ERROR"},
      {5, "FT_INSUFFICIENT_RESOURCES"},
      {6, "FT_INVALID_PARAMETER"},
      {7, "FT_INVALID_BAUD_RATE"},
      {8, "FT_DEVICE_NOT_OPENED_FOR_ERASE"},
      {9, "FT_DEVICE_NOT_OPENED_FOR_WRITE"},
      {10, "FT_FAILED_TO_WRITE_DEVICE"},
      {11, "FT_EEPROM_READ_FAILED"},
      {12, "FT_EEPROM_WRITE_FAILED"},
      {13, "FT_EEPROM_ERASE_FAILED"},
      {14, "FT_EEPROM_NOT_PRESENT"},
      {15, "FT_EEPROM_NOT_PROGRAMMED"},
      {16, "FT_INVALID_ARGS"},
      {17, "FT_NOT_SUPPORTED"},
      {18, "FT_OTHER_ERROR"},
      {19, "FT_DEVICE_LIST_NOT_READY"},
      {20, "UNKNOWN"},
      {-1, "UNKNOWN"},
      {INT32_MIN, "UNKNOWN"},
      {INT32_MAX, "UNKNOWN"},
  };
  for (const auto& [status, name] : cases) {
    EXPECT_EQ(TFTDIDLL::ErrToString(status), name) << "status " << status;
  }
}

// Calls every entry point of a binding once, with harmless arguments.
std::vector<std::pair<std::string, std::function<void()>>> EveryEntryPoint(TFTDIDLL& dll) {
  // Static so the pointers the returned lambdas pass stay valid after EveryEntryPoint returns.
  static int32_t i;
  static uint8_t b[128];
  static d2xx::FT_HANDLE h;
  // The lambdas hold dll by reference, so the binding must outlive the returned list.
  return {
      {"FT_GetDeviceInfoDetail", [&] { dll.FT_GetDeviceInfoDetail(0, &i, &i, &i, &i, b, b, &h); }},
      {"FT_CreateDeviceInfoList", [&] { dll.FT_CreateDeviceInfoList(&i); }},
      {"FT_Open", [&] { dll.FT_Open(0, &h); }},
      {"FT_Close", [&] { dll.FT_Close(nullptr); }},
      {"FT_GetDriverVersion", [&] { dll.FT_GetDriverVersion(nullptr, &i); }},
      {"FT_Read", [&] { dll.FT_Read(nullptr, b, 1, &i); }},
      {"FT_Write", [&] { dll.FT_Write(nullptr, b, 1, &i); }},
      {"FT_SetBaudRate", [&] { dll.FT_SetBaudRate(nullptr, 9600); }},
      {"FT_SetDataCharacteristics", [&] { dll.FT_SetDataCharacteristics(nullptr, 8, 0, 0); }},
      {"FT_SetFlowControl", [&] { dll.FT_SetFlowControl(nullptr, 0, 17, 19); }},
      {"FT_SetBitMode", [&] { dll.FT_SetBitMode(nullptr, 196, 32); }},
      {"FT_SetLatencyTimer", [&] { dll.FT_SetLatencyTimer(nullptr, 1); }},
      {"FT_ResetDevice", [&] { dll.FT_ResetDevice(nullptr); }},
      {"FT_GetLibraryVersion", [&] { dll.FT_GetLibraryVersion(&i); }},
      {"FT_SetTimeouts", [&] { dll.FT_SetTimeouts(nullptr, 500, 500); }},
  };
}

// A default-constructed binding has nothing bound, so every call raises.
TEST(DllTest, ANewBindingRaisesFromEveryEntryPointWhenCalled) {
  TFTDIDLL dll;
  for (const auto& [name, call] : EveryEntryPoint(dll)) {
    EXPECT_EQ(RaisedClass(call), "TRuntimeException") << name;
    EXPECT_EQ(RaisedText(call), "Attempt to call uninitialized function pointer") << name;
  }
}

TEST(DllTest, TheSimulatedLibraryBindsEveryEntryPoint) {
  std::shared_ptr<TFTDIDLL> dll = TFTDIDLL::Load("ftd2xx.dll");
  ASSERT_TRUE(dll);
  for (const auto& [name, call] : EveryEntryPoint(*dll)) {
    // "(nothing raised)" is what RaisedText returns when the call finishes normally.
    EXPECT_EQ(RaisedText(call), "(nothing raised)") << name;
  }
}

// After one successful load, Load returns that same object for any name, including a library that
// does not exist.
TEST(DllTest, ALaterLoadAnswersTheFirstBindingWhateverTheName) {
  std::shared_ptr<TFTDIDLL> first = TFTDIDLL::Load("ftd2xx.dll");
  ASSERT_TRUE(first);
  EXPECT_EQ(TFTDIDLL::Load("no-such-library.dll"), first);
  EXPECT_EQ(TFTDIDLL::Load("ftd2xx.dll"), first);
}

// Needs a process whose slot is still empty, as ctest runs every case.
TEST(DllTest, AFailedLoadLeavesTheSlotEmptyForTheNextLoad) {
  // Failed loads return null each time and do not stop a later load from succeeding.
  EXPECT_EQ(TFTDIDLL::Load("no-such-library.dll"), nullptr);
  EXPECT_EQ(TFTDIDLL::Load("no-such-library.dll"), nullptr);
  std::shared_ptr<TFTDIDLL> dll = TFTDIDLL::Load("ftd2xx.dll");
  ASSERT_TRUE(dll);
  int32_t version = 0;
  EXPECT_EQ(dll->FT_GetLibraryVersion(&version), TFTDIDLL::FT_OK);
  EXPECT_NE(version, 0);
}

}  // namespace
}  // namespace tavrin
