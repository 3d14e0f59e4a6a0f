/*
 * Runs each TFTDI232RDevice operation against the simulated driver and checks two things: the
 * exception text raised when the driver returns a failing status, and the line the simulator
 * records for that driver call. CallCases pairs each operation with its expected call text and
 * recorded call. Both contain a <handle> placeholder that WithHandle fills in, and
 * MatchesWithAddresses lets '@' stand for buffer addresses that change from run to run. Each test
 * loads a scenario through Use, builds an adapter through Adapter and reads Calls() back to see
 * what reached the driver. Handles show as at least eight hex digits: 00010000 for the first open
 * and 00000000 for an adapter never opened.
 */
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "common/text.h"
#include "ftdi/device.h"
#include "sim_fixture.h"

namespace tavrin {
namespace {

// '@' in a pattern stands for an address: 8 or more upper-case hex digits.
bool MatchesWithAddresses(const std::string& text, const std::string& pattern) {
  std::string expression;
  // Letters and digits are copied as they are, '@' becomes an address class, and every other
  // character is escaped so the call text's parentheses, '$', commas and spaces only match
  // themselves.
  for (char c : pattern) {
    if (c == '@') {
      expression += "[0-9A-F]{8,}";
    } else if (std::isalnum(static_cast<unsigned char>(c))) {
      expression += c;
    } else {
      expression += std::string("\\") + c;
    }
  }
  // regex_match must cover the whole text, so any extra characters before or after the pattern
  // make the check fail.
  return std::regex_match(text, std::regex(expression));
}

// Takes a copy so it can drop one trailing newline; with no other newline, rfind gives npos and
// npos + 1 wraps to 0, so the whole text is returned. For example, "a\nb\n" becomes "a\nb", and
// the result is "b".
std::string LastLine(std::string lines) {
  if (!lines.empty() && lines.back() == '\n') lines.pop_back();
  return lines.substr(lines.rfind('\n') + 1);
}

class DeviceOperationsTest : public SimTest {
 protected:
  // An openAtOnce of 1 makes creation open the first listed board; an openAtOnce of 0 leaves the
  // adapter unopened with handle 0.
  std::shared_ptr<TFTDI232RDevice> Adapter(int32_t openAtOnce) {
    return TFTDI232RDevice::Create(FirstNode(), openAtOnce);
  }
};

struct TCallCase {
  // The driver function the scenario's "fail" rule is aimed at.
  const char* entryPoint;
  // The return value is ignored; the tests only look at what the operation raises and what the
  // driver saw.
  std::function<void(TFTDI232RDevice&)> operation;
  // The call text up to the status name, for handle $<handle>.
  std::string callText;
  // What the driver was handed, as the simulator records it.
  std::string driverCall;
};

const std::vector<TCallCase>& CallCases() {
  // Built once and returned by reference. The cases cover edge arguments: a negative baud rate, a
  // negative timeout, an empty write, and a word length of 264 (0x108), whose low byte 8 is what
  // the driver receives.
  static const std::vector<TCallCase> cases = {
      {"FT_SetBaudRate", [](TFTDI232RDevice& d) { d.SetBaudRate(9600); },
       "FT_SetBaudRate( $<handle>, 9600 ) : ", "FT_SetBaudRate $<handle> 9600"},
      {"FT_SetBaudRate", [](TFTDI232RDevice& d) { d.SetBaudRate(-1); },
       "FT_SetBaudRate( $<handle>, -1 ) : ", "FT_SetBaudRate $<handle> -1"},
      // Parity comes second from the caller and last to the driver.
      {"FT_SetDataCharacteristics", [](TFTDI232RDevice& d) { d.SetDataCharacteristics(8, 2, 0); },
       "FT_SetDataCharacteristics( $<handle>, 8, 0, 2 ) : ",
       "FT_SetDataCharacteristics $<handle> 8 0 2"},
      // The driver gets the word length's low byte; the text shows it whole.
      {"FT_SetDataCharacteristics", [](TFTDI232RDevice& d) { d.SetDataCharacteristics(264, 1, 2); },
       "FT_SetDataCharacteristics( $<handle>, 264, 2, 1 ) : ",
       "FT_SetDataCharacteristics $<handle> 8 2 1"},
      {"FT_SetLatencyTimer", [](TFTDI232RDevice& d) { d.SetLatencyTimer(255); },
       "FT_SetLatencyTimer( $<handle>, 255 ) : ", "FT_SetLatencyTimer $<handle> 255"},
      {"FT_SetFlowControl", [](TFTDI232RDevice& d) { d.SetFlowControl(1024, 17, 19); },
       "FT_SetFlowControl( $<handle>, 1024, 17, 19 ) : ", "FT_SetFlowControl $<handle> 1024 17 19"},
      {"FT_SetTimeouts", [](TFTDI232RDevice& d) { d.SetTimeouts(500, -2); },
       "FT_SetTimeouts( $<handle>, 500, -2 ) : ", "FT_SetTimeouts $<handle> 500 -2"},
      {"FT_ResetDevice", [](TFTDI232RDevice& d) { d.Reset(); },
       "FT_ResetDevice( $<handle> ) : ", "FT_ResetDevice $<handle>"},
      {"FT_SetBitMode", [](TFTDI232RDevice& d) { d.SetBitMode(196, 32); },
       "FT_SetBitMode( $<handle>, 196, 32 ) : ", "FT_SetBitMode $<handle> 196 32"},
      // Write shows its array's address after a "$", Read its buffer's without.
      {"FT_Write",
       [](TFTDI232RDevice& d) {
         // The brace list builds the byte array whose address appears after "$" in the call text.
         d.Write({1, 2, 3});
       },
       "FT_Write( $<handle>, $@, 3, 0 ) : ", "FT_Write $<handle> 3"},
      {"FT_Write", [](TFTDI232RDevice& d) { d.Write({}); },
       "FT_Write( $<handle>, $@, 0, 0 ) : ", "FT_Write $<handle> 0"},
      {"FT_Read", [](TFTDI232RDevice& d) { d.Read(4); },
       "FT_Read( $<handle>, @, 4, 0 ) : ", "FT_Read $<handle> 4"},
  };
  return cases;
}

// Replaces only the "<handle>" placeholder and keeps the '$' in front of it, so "FT_Close(
// $<handle> )" with "00010000" becomes "FT_Close( $00010000 )".
std::string WithHandle(std::string text, const std::string& handle) {
  return std::regex_replace(text, std::regex("<handle>"), handle);
}

TEST_F(DeviceOperationsTest, AFailingCallOnAnOpenAdapterIsRaisedWithItsCallText) {
  // 20 and -1 fall outside the named statuses, so the call text ends in UNKNOWN for them.
  const std::vector<std::pair<int32_t, std::string>> statuses = {{4, "FT_IO_ERROR"},
                                                                 {1, "FT_INVALID_HANDLE"},
                                                                 {19, "FT_DEVICE_LIST_NOT_READY"},
                                                                 {20, "UNKNOWN"},
                                                                 {-1, "UNKNOWN"}};
  for (const TCallCase& c : CallCases()) {
    for (const auto& [status, name] : statuses) {
      // The rule makes the entry point's first call return this status, so the failure hits the
      // operation itself and not the open done during creation.
      Use(std::string(kOneBoard) + "fail " + c.entryPoint + " 1 " + std::to_string(status));
      auto adapter = Adapter(1);
      const std::string raised = RaisedText([&] { c.operation(*adapter); });
      const std::string expected =
          "TFTDILibraryCallFailException : " + WithHandle(c.callText, "00010000") + name;
      EXPECT_TRUE(MatchesWithAddresses(raised, expected)) << raised << "\n" << expected;
      // The recorded line shows the arguments the driver got, then " -> " and the status it
      // returned, for example "FT_SetBaudRate $00010000 9600 -> 4".
      EXPECT_EQ(LastLine(Calls()),
                WithHandle(c.driverCall, "00010000") + " -> " + std::to_string(status));
      // A failing operation leaves the adapter open.
      EXPECT_EQ(adapter->IsOpen(), 1);
    }
  }
}

// With no open the handle is zero, and the simulator answers status 1 (FT_INVALID_HANDLE) whatever
// the operation.
TEST_F(DeviceOperationsTest, ANeverOpenedAdapterCallsTheDriverWithHandleZero) {
  for (const TCallCase& c : CallCases()) {
    Use(kOneBoard);
    auto adapter = Adapter(0);
    const std::string raised = RaisedText([&] { c.operation(*adapter); });
    const std::string expected =
        "TFTDILibraryCallFailException : " + WithHandle(c.callText, "00000000") +
        "FT_INVALID_HANDLE";
    EXPECT_TRUE(MatchesWithAddresses(raised, expected)) << raised << "\n" << expected;
  }
}

TEST_F(DeviceOperationsTest, SuccessfulCallsAnswerZeroAndReachTheDriver) {
  Use(kOneBoard);
  auto adapter = Adapter(1);
  EXPECT_EQ(adapter->Reset(), 0);
  EXPECT_EQ(adapter->SetBaudRate(9600), 0);
  EXPECT_EQ(adapter->SetDataCharacteristics(8, 0, 0), 0);
  EXPECT_EQ(adapter->SetLatencyTimer(1), 0);
  EXPECT_EQ(adapter->SetFlowControl(0, 0x11, 0x13), 0);
  EXPECT_EQ(adapter->SetTimeouts(500, 500), 0);
  EXPECT_EQ(adapter->SetBitMode(196, 32), 0);
  EXPECT_EQ(adapter->Close(), 0);
  // FirstNode's enumeration (the list call and the detail call for index 0) comes before FT_Open.
  // The 0x11 and 0x13 flow characters appear in the log as 17 and 19.
  EXPECT_EQ(Calls(),
            "FT_CreateDeviceInfoList -> 0 count=1\n"
            "FT_GetDeviceInfoDetail 0 -> 0 flags=0 type=5\n"
            "FT_Open 0 -> 0 handle=$00010000\n"
            "FT_ResetDevice $00010000 -> 0\n"
            "FT_SetBaudRate $00010000 9600 -> 0\n"
            "FT_SetDataCharacteristics $00010000 8 0 0 -> 0\n"
            "FT_SetLatencyTimer $00010000 1 -> 0\n"
            "FT_SetFlowControl $00010000 0 17 19 -> 0\n"
            "FT_SetTimeouts $00010000 500 500 -> 0\n"
            "FT_SetBitMode $00010000 196 32 -> 0\n"
            "FT_Close $00010000 -> 0\n");
}

// Status 2 names FT_DEVICE_NOT_FOUND. The open text has no space before ')', and its length is 32
// + 25 + 19 = 76: the class name with " : ", the call with " : ", then the status name.
TEST_F(DeviceOperationsTest, TheFailedOpenOfIndexZeroIsTheWorked76CharacterText) {
  Use(std::string(kOneBoard) + "fail FT_Open 1 2\n");
  auto adapter = Adapter(0);
  const std::string raised = RaisedText([&] { adapter->Open(); });
  EXPECT_EQ(raised, "TFTDILibraryCallFailException : FT_Open( 0, $00000000) : FT_DEVICE_NOT_FOUND");
  EXPECT_EQ(raised.size(), 76u);
  // A failed open leaves the adapter closed.
  EXPECT_EQ(adapter->IsOpen(), 0);
}

// The entry is already marked open by the first adapter, so the other adapter's Open returns 0
// without calling the driver.
TEST_F(DeviceOperationsTest, OpenOfAnEntryAlreadyMarkedOpenCallsNothing) {
  Use(kOneBoard);
  std::shared_ptr<IFTDIDeviceNode> entry = FirstNode();
  auto opener = TFTDI232RDevice::Create(entry, 0);
  auto other = TFTDI232RDevice::Create(entry, 0);
  opener->Open();
  EXPECT_EQ(other->Open(), 0);
  // The other adapter's handle stayed 0.
  EXPECT_EQ(
      RaisedText([&] { other->SetBaudRate(9600); }),
      "TFTDILibraryCallFailException : FT_SetBaudRate( $00000000, 9600 ) : FT_INVALID_HANDLE");
  const std::string calls = Calls();
  // find and rfind meet at the same position only when FT_Open appears exactly once in the log.
  EXPECT_EQ(calls.find("FT_Open"), calls.rfind("FT_Open"));
}

// Closing an adapter that is not open returns 0 and records nothing. After a close, the handle is
// 0 again, and a new Open reuses index 0 and gets the same handle.
TEST_F(DeviceOperationsTest, CloseForgetsTheHandleAndOpenOpensAgainByIndex) {
  Use(kOneBoard);
  auto adapter = Adapter(0);
  EXPECT_EQ(adapter->Close(), 0);  // not open: no call
  adapter->Open();
  EXPECT_EQ(adapter->Close(), 0);
  EXPECT_EQ(adapter->IsOpen(), 0);
  EXPECT_EQ(adapter->Close(), 0);
  EXPECT_EQ(RaisedText([&] { adapter->Reset(); }),
            "TFTDILibraryCallFailException : FT_ResetDevice( $00000000 ) : FT_INVALID_HANDLE");
  adapter->Open();
  EXPECT_EQ(adapter->IsOpen(), 1);
  EXPECT_EQ(Calls(),
            "FT_CreateDeviceInfoList -> 0 count=1\n"
            "FT_GetDeviceInfoDetail 0 -> 0 flags=0 type=5\n"
            "FT_Open 0 -> 0 handle=$00010000\n"
            "FT_Close $00010000 -> 0\n"
            "FT_ResetDevice $00000000 -> 1\n"
            "FT_Open 0 -> 0 handle=$00010000\n");
}

// The first close fails with status 4. The adapter stays open, so the second close still reaches
// the driver with the same handle and succeeds.
TEST_F(DeviceOperationsTest, AFailedCloseKeepsTheAdapterOpen) {
  Use(std::string(kOneBoard) + "fail FT_Close 1 4\n");
  auto adapter = Adapter(1);
  EXPECT_EQ(RaisedText([&] { adapter->Close(); }),
            "TFTDILibraryCallFailException : FT_Close( $00010000 ) : FT_IO_ERROR");
  EXPECT_EQ(adapter->IsOpen(), 1);
  EXPECT_EQ(adapter->Close(), 0);
  EXPECT_EQ(LastLine(Calls()), "FT_Close $00010000 -> 0");
}

// The address in the text is that of data.data() as 8 hex digits, which shows Write passes the
// caller's own buffer to the driver. Status 10 names FT_FAILED_TO_WRITE_DEVICE.
TEST_F(DeviceOperationsTest, WriteHandsTheDriverTheCallersOwnStorage) {
  Use(std::string(kOneBoard) + "fail FT_Write 1 10\n");
  auto adapter = Adapter(1);
  const TBytes data = {0x5A, 0xA5};
  EXPECT_EQ(RaisedText([&] { adapter->Write(data); }),
            "TFTDILibraryCallFailException : FT_Write( $00010000, $" +
                HexText(reinterpret_cast<uintptr_t>(data.data()), 8) +
                ", 2, 0 ) : FT_FAILED_TO_WRITE_DEVICE");
}

TEST_F(DeviceOperationsTest, WriteAnswersTheCountTheDriverReports) {
  // Each "short-write N k" makes the Nth write call report k bytes written. Write({}) counts as
  // call 1, so calls 2 and 3 are shortened and call 4 writes everything.
  Use(std::string(kOneBoard) + "short-write 2 1\nshort-write 3 0\n");
  auto adapter = Adapter(1);
  EXPECT_EQ(adapter->Write({}), 0);
  EXPECT_EQ(adapter->Write({1, 2, 3}), 1);
  EXPECT_EQ(adapter->Write({4}), 0);
  EXPECT_EQ(adapter->Write({5, 6}), 2);
  // The target received only the bytes each write reported: 1 from the second call and 5, 6 from
  // the fourth.
  EXPECT_EQ(sim::TSimClient::Get().Received(), (TBytes{1, 5, 6}));
}

TEST_F(DeviceOperationsTest, ReadAnswersAllTheBytesOrNone) {
  Use(std::string(kOneBoard) + "read-timeout-scale 0.01\necho-stop 6\n");
  auto adapter = Adapter(1);
  adapter->SetTimeouts(500, 500);
  BootTarget(*adapter);
  EXPECT_EQ(adapter->Read(0), TBytes());
  // Counts of zero or below return empty without calling the driver, which is why the log taken
  // from the first FT_Read starts with the read of 3.
  EXPECT_EQ(adapter->Read(-3), TBytes());
  adapter->Write({1, 2, 3});
  EXPECT_EQ(adapter->Read(3), (TBytes{1, 2, 3}));
  adapter->Write({4, 5, 6, 7});  // the target echoes 4 to 6 only
  // The driver delivered 3 of the 4 bytes, and a partial read returns nothing at all.
  EXPECT_EQ(adapter->Read(4), TBytes());
  const std::string calls = Calls();
  EXPECT_EQ(calls.substr(calls.find("FT_Read")),
            "FT_Read $00010000 3 -> 0 received=3\n"
            "FT_Write $00010000 4 -> 0 written=4\n"
            "FT_Read $00010000 4 -> 0 received=3\n");
}

TEST_F(DeviceOperationsTest, AWideHandleShowsAllItsDigits) {
  // The text shows all nine digits of a handle above 32 bits rather than cutting it to eight.
  if (sizeof(void*) <= 4) GTEST_SKIP() << "handles are 32 bits here";
  Use(std::string(kOneBoard) + "handle-base 0x123456789\nfail FT_SetBaudRate 1 4\n");
  auto adapter = Adapter(1);
  EXPECT_EQ(RaisedText([&] { adapter->SetBaudRate(9600); }),
            "TFTDILibraryCallFailException : FT_SetBaudRate( $123456789, 9600 ) : FT_IO_ERROR");
}

}  // namespace
}  // namespace tavrin
