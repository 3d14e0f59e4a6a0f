/*
 * Checks how the simulated driver answers raw calls: the device list as scripted, opening and
 * closing with handles numbered from a base, scripted failures of one numbered call or of every
 * call for an index, short writes and refused arguments. Each test first loads its scenario with
 * Use and then calls through Dll(), so call counts and open devices start from that scenario.
 * OpenFirst makes an FT_Open and an FT_SetTimeouts call, and those count toward a scripted call
 * number. EveryCall pairs each entry point's name with a lambda so that one loop can script a
 * failure for any of them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "sim_fixture.h"

namespace tavrin::sim {
namespace {

using DriverTest = SimulatorTest;

TEST_F(DriverTest, TheDeviceListAnswersAsScripted) {
  Use("device 5 2 \"FT1\" \"Tavrin \\xE9board\"\n"
      "device 0x4 1 \"FT2\" \"\"\n");
  int32_t count = 0;
  ASSERT_EQ(Dll().FT_CreateDeviceInfoList(&count), 0);
  EXPECT_EQ(count, 2);
  int32_t flags = 0, type = 0, id = 0, location = 0;
  uint8_t serial[64], description[128];
  // Preset to a non-null value so that the test sees the call write nullptr for a device that is
  // not open.
  d2xx::FT_HANDLE handle = reinterpret_cast<d2xx::FT_HANDLE>(1);
  // Filled with 0xFF so that a description copied without its terminating zero makes EXPECT_STREQ
  // fail rather than pass by chance.
  std::memset(description, 0xFF, sizeof description);
  ASSERT_EQ(
      Dll().FT_GetDeviceInfoDetail(0, &flags, &type, &id, &location, serial, description, &handle),
      0);
  EXPECT_EQ(flags, 2);
  EXPECT_EQ(type, 5);
  EXPECT_STREQ(reinterpret_cast<char*>(serial), "FT1");
  EXPECT_STREQ(reinterpret_cast<char*>(description),
               "Tavrin \xE9"
               "board");
  EXPECT_EQ(handle, nullptr);
  ASSERT_EQ(
      Dll().FT_GetDeviceInfoDetail(1, &flags, &type, &id, &location, serial, description, &handle),
      0);
  EXPECT_EQ(flags, 1);
  EXPECT_EQ(type, 4);
  // Index 2 is one past the two scripted devices, so the call answers 2 rather than 0.
  EXPECT_EQ(
      Dll().FT_GetDeviceInfoDetail(2, &flags, &type, &id, &location, serial, description, &handle),
      2);
}

TEST_F(DriverTest, OpenRefusesWhatCannotBeOpenedAndReportsWhatIsOpen) {
  // BUSY has flags 1 and is refused; FREE has flags 0, opens, and its handle is expected as 0x5001
  // from the base 0x5000.
  Use("device 5 1 \"BUSY\" \"\"\ndevice 5 0 \"FREE\" \"\"\nhandle-base 0x5000\n");
  d2xx::FT_HANDLE handle = nullptr;
  EXPECT_EQ(Dll().FT_Open(0, &handle), 3);  // open in another process
  EXPECT_EQ(Dll().FT_Open(2, &handle), 2);  // no such index
  EXPECT_EQ(Dll().FT_Open(-1, &handle), 2);
  EXPECT_EQ(handle, nullptr);
  EXPECT_EQ(Dll().FT_Open(1, &handle), 0);
  EXPECT_EQ(handle, reinterpret_cast<d2xx::FT_HANDLE>(0x5001));
  d2xx::FT_HANDLE again = nullptr;
  EXPECT_EQ(Dll().FT_Open(1, &again), 3);
  int32_t flags = 0, type = 0, id = 0, location = 0;
  uint8_t serial[64], description[128];
  d2xx::FT_HANDLE reported = nullptr;
  Dll().FT_GetDeviceInfoDetail(1, &flags, &type, &id, &location, serial, description, &reported);
  EXPECT_EQ(flags, 1);
  EXPECT_EQ(reported, handle);
  EXPECT_EQ(Dll().FT_Close(handle), 0);
  // After closing, the handle is unknown: closing it again and any other call on it answer 1.
  EXPECT_EQ(Dll().FT_Close(handle), 1);
  EXPECT_EQ(Dll().FT_SetBaudRate(handle, 9600), 1);
}

// Calls every entry point once on the device of index 0.
std::vector<std::pair<std::string, std::function<int32_t(TFTDIDLL&, d2xx::FT_HANDLE)>>>
EveryCall() {
  return {
      {"FT_GetDeviceInfoDetail",
       [](TFTDIDLL& d, d2xx::FT_HANDLE) {
         int32_t i = 0;
         uint8_t b[128];
         d2xx::FT_HANDLE h = nullptr;
         return d.FT_GetDeviceInfoDetail(0, &i, &i, &i, &i, b, b, &h);
       }},
      {"FT_CreateDeviceInfoList",
       [](TFTDIDLL& d, d2xx::FT_HANDLE) {
         int32_t count = 0;
         return d.FT_CreateDeviceInfoList(&count);
       }},
      {"FT_Open",
       [](TFTDIDLL& d, d2xx::FT_HANDLE) {
         d2xx::FT_HANDLE h = nullptr;
         return d.FT_Open(1, &h);
       }},
      {"FT_Close", [](TFTDIDLL& d, d2xx::FT_HANDLE h) { return d.FT_Close(h); }},
      {"FT_GetDriverVersion",
       [](TFTDIDLL& d, d2xx::FT_HANDLE h) {
         int32_t version = 0;
         return d.FT_GetDriverVersion(h, &version);
       }},
      {"FT_Read",
       [](TFTDIDLL& d, d2xx::FT_HANDLE h) {
         uint8_t b = 0;
         int32_t n = 0;
         return d.FT_Read(h, &b, 1, &n);
       }},
      {"FT_Write",
       [](TFTDIDLL& d, d2xx::FT_HANDLE h) {
         uint8_t b = 0;
         int32_t n = 0;
         return d.FT_Write(h, &b, 1, &n);
       }},
      {"FT_SetBaudRate", [](TFTDIDLL& d, d2xx::FT_HANDLE h) { return d.FT_SetBaudRate(h, 9600); }},
      {"FT_SetDataCharacteristics",
       [](TFTDIDLL& d, d2xx::FT_HANDLE h) { return d.FT_SetDataCharacteristics(h, 8, 0, 0); }},
      {"FT_SetFlowControl",
       [](TFTDIDLL& d, d2xx::FT_HANDLE h) { return d.FT_SetFlowControl(h, 0, 17, 19); }},
      {"FT_SetBitMode", [](TFTDIDLL& d, d2xx::FT_HANDLE h) { return d.FT_SetBitMode(h, 196, 32); }},
      {"FT_SetLatencyTimer",
       [](TFTDIDLL& d, d2xx::FT_HANDLE h) { return d.FT_SetLatencyTimer(h, 1); }},
      {"FT_ResetDevice", [](TFTDIDLL& d, d2xx::FT_HANDLE h) { return d.FT_ResetDevice(h); }},
      {"FT_GetLibraryVersion",
       [](TFTDIDLL& d, d2xx::FT_HANDLE) {
         int32_t version = 0;
         return d.FT_GetLibraryVersion(&version);
       }},
      {"FT_SetTimeouts", [](TFTDIDLL& d, d2xx::FT_HANDLE h) { return d.FT_SetTimeouts(h, 5, 5); }},
  };
}

// Each round loads the scenario afresh, so every entry point's calls are counted from zero. The
// second device lets the FT_Open lambda open index 1 while index 0 is already open. Status -7
// shows that a negative status passes through unchanged.
TEST_F(DriverTest, AnyEntryPointAnswersAnyStatusOnItsScriptedCall) {
  for (const auto& [name, call] : EveryCall()) {
    for (int32_t status : {1, 4, 19, 20, -7}) {
      // The first call of the entry point after opening, the second overall
      // for FT_Open and FT_SetTimeouts.
      const bool openedFirst = name == "FT_Open" || name == "FT_SetTimeouts";
      Use("device 5 0 \"A\" \"\"\ndevice 5 0 \"B\" \"\"\nfail " + name + " " +
          (openedFirst ? "2 " : "1 ") + std::to_string(status) + "\n");
      d2xx::FT_HANDLE handle = OpenFirst(1);
      EXPECT_EQ(call(Dll(), handle), status) << name;
      // The scripted call number matches only once, so repeating the same call must not answer the
      // scripted status.
      EXPECT_NE(call(Dll(), handle), status) << name << ": only its scripted call fails";
    }
  }
}

// Unlike fail, fail-index does not wear off: the loop repeats each call to show that it still
// fails the second time. Index 1 still opens, because only FT_GetDeviceInfoDetail is scripted for
// it.
TEST_F(DriverTest, IndexFaultsHitEveryCallForThatIndex) {
  Use("device 5 0 \"A\" \"\"\ndevice 5 0 \"B\" \"\"\n"
      "fail-index FT_GetDeviceInfoDetail 1 18\nfail-index FT_Open 0 5\n");
  int32_t i = 0;
  uint8_t b[128];
  d2xx::FT_HANDLE h = nullptr;
  for (int repeat = 0; repeat < 2; ++repeat) {
    EXPECT_EQ(Dll().FT_GetDeviceInfoDetail(1, &i, &i, &i, &i, b, b, &h), 18);
    EXPECT_EQ(Dll().FT_GetDeviceInfoDetail(0, &i, &i, &i, &i, b, b, &h), 0);
    EXPECT_EQ(Dll().FT_Open(0, &h), 5);
  }
  EXPECT_EQ(Dll().FT_Open(1, &h), 0);
}

// short-write 1 2 cuts the first write down to 2 of its 4 bytes. The second write sends the rest
// in full, and the record shows that only reported bytes reached the target.
TEST_F(DriverTest, AShortWriteDeliversOnlyWhatItReports) {
  Use(std::string(kBoard) + "record\nshort-write 1 2\n");
  d2xx::FT_HANDLE handle = OpenFirst();
  const uint8_t bytes[4] = {1, 2, 3, 4};
  int32_t written = 0;
  EXPECT_EQ(Dll().FT_Write(handle, bytes, 4, &written), 0);
  EXPECT_EQ(written, 2);
  EXPECT_EQ(Dll().FT_Write(handle, bytes + 2, 2, &written), 0);
  EXPECT_EQ(written, 2);
  EXPECT_EQ(Client().Received(), (TBytes{1, 2, 3, 4}));
}

// A null out-pointer, a null buffer with a nonzero count, or a negative count answers 6. A zero
// count with a null buffer succeeds.
TEST_F(DriverTest, BadArgumentsAreRefused) {
  Use(kBoard);
  d2xx::FT_HANDLE handle = OpenFirst();
  uint8_t byte = 0;
  int32_t n = 0;
  EXPECT_EQ(Dll().FT_Open(0, nullptr), 6);
  EXPECT_EQ(Dll().FT_Write(handle, &byte, -1, &n), 6);
  EXPECT_EQ(Dll().FT_Write(handle, nullptr, 1, &n), 6);
  EXPECT_EQ(Dll().FT_Read(handle, &byte, 1, nullptr), 6);
  EXPECT_EQ(Dll().FT_CreateDeviceInfoList(nullptr), 6);
  EXPECT_EQ(Dll().FT_Write(handle, nullptr, 0, &n), 0);
  EXPECT_EQ(Dll().FT_Read(handle, nullptr, 0, &n), 0);
}

}  // namespace
}  // namespace tavrin::sim
