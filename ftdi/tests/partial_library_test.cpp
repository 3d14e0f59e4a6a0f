// Against a driver library that exports only FT_GetLibraryVersion,
// FT_CreateDeviceInfoList and FT_Close, and reports one device.
#include <gtest/gtest.h>

#include "ftdi/dll.h"
#include "ftdi/get_attached.h"
#include "sim_fixture.h"

namespace tavrin {
namespace {

// The TRuntimeException text of an entry point the library does not export.
constexpr const char* kUnbound = "Attempt to call uninitialized function pointer";

// Load succeeds even with entry points missing; the exported ones return 0 with the simulated
// values, and the missing ones raise only when called.
TEST(PartialLibraryTest, ExportedNamesAnswerAndMissingOnesRaiseOnlyWhenCalled) {
  std::shared_ptr<TFTDIDLL> dll = TFTDIDLL::Load("ftd2xx.dll");
  ASSERT_TRUE(dll);
  int32_t version = 0, count = 0;
  EXPECT_EQ(dll->FT_GetLibraryVersion(&version), 0);
  EXPECT_EQ(version, 0x00010000);
  EXPECT_EQ(dll->FT_CreateDeviceInfoList(&count), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(dll->FT_Close(nullptr), 0);

  d2xx::FT_HANDLE handle = nullptr;
  EXPECT_EQ(RaisedText([&] { dll->FT_Open(0, &handle); }), kUnbound);
  EXPECT_EQ(RaisedText([&] { dll->FT_SetTimeouts(handle, 500, 500); }), kUnbound);
  EXPECT_EQ(RaisedText([&] { dll->FT_GetDriverVersion(handle, &version); }), kUnbound);
}

// With one device listed, DeviceNodes reaches the unbound detail call, and that raise propagates
// instead of giving an empty list the way a failing status does.
TEST(PartialLibraryTest, EnumerationMeetsTheMissingDetailCall) {
  EXPECT_EQ(RaisedText([] { TFTDIGetAttached::DeviceNodes(); }), kUnbound);
  EXPECT_EQ(RaisedClass([] { TFTDIGetAttached::FirstDeviceByType("TFTDI232RDevice"); }),
            "TRuntimeException");
}

}  // namespace
}  // namespace tavrin
