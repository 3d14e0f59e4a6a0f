/*
 * Checks the simulated target through raw calls. It echoes only after the full boot pin sequence
 * with its waits, stops echoing after a wrong password, and follows echo-stop and echo-wrong
 * counted from boot mode. Reads wait for the scaled time-out or the echo delay, and reopening
 * drops unread echoes but keeps boot mode. Every case loads its scenario with Use, which resets
 * the target, since "no sequence" after "the sequence" must not echo. It then opens index 0,
 * drives the pins, and uses Exchange to write single bytes and collect their echoes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "sim_fixture.h"

namespace tavrin::sim {
namespace {

using TargetTest = SimulatorTest;

TEST_F(TargetTest, EchoesOnlyAfterTheWholeBootSequenceWithItsWaits) {
  struct TCase {
    const char* name;
    std::vector<TBitMode> steps;
    bool echoes;
  };
  // The failing cases change one thing each: a wait cut to zero, mode 33 in place of 32, the first
  // two steps swapped, or a mask-0 step in between. "broken, then again" shows that a failed
  // attempt can be restarted from the first step; mask 0 after booting leaves boot mode, while
  // mask 64 again does not.
  const std::vector<TCase> cases = {
      {"the sequence", kBootSequence, true},
      {"no sequence", {}, false},
      // Held not at all: a short sleep can overrun a hold's whole length on a
      // loaded machine.
      {"reset held too briefly", {{196, 32, 0}, {76, 32, 10}, {64, 32, 0}}, false},
      {"start too brief", {{196, 32, 20}, {76, 32, 0}, {64, 32, 0}}, false},
      {"another mode", {{196, 33, 20}, {76, 33, 10}, {64, 33, 0}}, false},
      {"steps out of order", {{76, 32, 20}, {196, 32, 10}, {64, 32, 0}}, false},
      {"a stray step between", {{196, 32, 20}, {0, 32, 0}, {76, 32, 10}, {64, 32, 0}}, false},
      {"broken, then again",
       {{196, 32, 0}, {76, 32, 0}, {196, 32, 20}, {76, 32, 10}, {64, 32, 0}},
       true},
      {"mask 64 again in boot mode", {{196, 32, 20}, {76, 32, 10}, {64, 32, 0}, {64, 32, 0}}, true},
      {"left boot mode", {{196, 32, 20}, {76, 32, 10}, {64, 32, 0}, {0, 32, 0}}, false},
  };
  for (const TCase& c : cases) {
    Use(kBoard);
    d2xx::FT_HANDLE handle = OpenFirst();
    Drive(handle, c.steps);
    EXPECT_EQ(Exchange(handle, {0x5A}), c.echoes ? TBytes{0x5A} : TBytes()) << c.name;
  }
}

// The password directive's 16 hexadecimal digits are the 8 bytes of right, in order, and lowercase
// digits match too. A wrong second byte still has all 8 password bytes echoed, but nothing after
// them. Without a password directive, any 8 bytes pass.
TEST_F(TargetTest, AWrongPasswordIsEchoedWholeThenNothingMore) {
  const TBytes right = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
  TBytes wrong = right;
  wrong[1] = 0x24;
  const TBytes address = {0, 1, 0, 0};
  struct TCase {
    std::string password;  // directive argument; empty: none
    TBytes sent;
    TBytes echoed;
  };
  TBytes rightThenAddress = right;
  rightThenAddress.insert(rightThenAddress.end(), address.begin(), address.end());
  TBytes wrongThenAddress = wrong;
  wrongThenAddress.insert(wrongThenAddress.end(), address.begin(), address.end());
  const std::vector<TCase> cases = {
      {"0123456789ABCDEF", rightThenAddress, rightThenAddress},
      {"0123456789abcdef", rightThenAddress, rightThenAddress},
      {"0123456789ABCDEF", wrongThenAddress, wrong},
      {"", wrongThenAddress, wrongThenAddress},
  };
  for (const TCase& c : cases) {
    Use(std::string(kBoard) + (c.password.empty() ? "" : "password " + c.password + "\n"));
    d2xx::FT_HANDLE handle = OpenFirst();
    Drive(handle, kBootSequence);
    EXPECT_EQ(Exchange(handle, c.sent), c.echoed) << c.password;
  }
}

// Offsets count from the first byte after boot, so the early byte 99 does not shift them. A wrong
// echo is expected as the sent byte's bitwise complement; for example 12 at offset 2 comes back as
// 0xF3. With echo-wrong 1 and echo-stop 3, offset 1 comes back as 0xF4 and only three echoes
// arrive.
TEST_F(TargetTest, ScriptedEchoFaultsCountBytesFromBootMode) {
  const TBytes sent = {10, 11, 12, 13, 14, 15};
  const std::vector<std::pair<std::string, TBytes>> cases = {
      {"echo-stop 0\n", {}},
      {"echo-stop 4\n", {10, 11, 12, 13}},
      {"echo-wrong 2\n", {10, 11, 0xF3, 13, 14, 15}},
      {"echo-wrong 0\necho-wrong 5\n", {0xF5, 11, 12, 13, 14, 0xF0}},
      {"echo-wrong 1\necho-stop 3\n", {10, 0xF4, 12}},
  };
  for (const auto& [script, echoed] : cases) {
    Use(std::string(kBoard) + script);
    d2xx::FT_HANDLE handle = OpenFirst();
    int32_t written = 0;
    const uint8_t early = 99;  // before boot mode: received, not counted, not echoed
    Dll().FT_Write(handle, &early, 1, &written);
    Drive(handle, kBootSequence);
    EXPECT_EQ(Exchange(handle, sent), echoed) << script;
  }
}

// echo-stop 2 withholds the third echo, so the read waits its whole scaled 10 ms, then succeeds
// with the two echoes that came.
TEST_F(TargetTest, AReadWaitsItsScaledTimeOutThenAnswersWhatCame) {
  Use(std::string(kBoard) + "echo-stop 2\n");
  d2xx::FT_HANDLE handle = OpenFirst(1000);  // 10 ms at the scale of 0.01
  Drive(handle, kBootSequence);
  const uint8_t bytes[3] = {1, 2, 3};
  int32_t written = 0, received = -1;
  ASSERT_EQ(Dll().FT_Write(handle, bytes, 3, &written), 0);
  EXPECT_EQ(written, 3);
  uint8_t echoes[3] = {};
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Dll().FT_Read(handle, echoes, 3, &received), 0);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(10));
  EXPECT_EQ(received, 2);
  EXPECT_EQ(echoes[0], 1);
  EXPECT_EQ(echoes[1], 2);
}

TEST_F(TargetTest, AnEchoDelayHoldsEachEchoBack) {
  // An echo 20 ms late misses a 5 ms read, then arrives for a 500 ms one.
  Use("device 5 0 \"SN1\" \"Board\"\necho-delay-ms 20\n");
  d2xx::FT_HANDLE handle = OpenFirst(5);
  Drive(handle, kBootSequence);
  const uint8_t byte = 7;
  uint8_t echo = 0;
  int32_t written = 0, received = -1;
  const auto start = std::chrono::steady_clock::now();
  Dll().FT_Write(handle, &byte, 1, &written);
  EXPECT_EQ(Dll().FT_Read(handle, &echo, 1, &received), 0);
  EXPECT_EQ(received, 0);
  Dll().FT_SetTimeouts(handle, 500, 500);
  EXPECT_EQ(Dll().FT_Read(handle, &echo, 1, &received), 0);
  EXPECT_EQ(received, 1);
  EXPECT_EQ(echo, 7);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
}

// The first byte's echo is dropped by reopening, and the next byte echoes without driving the pins
// again.
TEST_F(TargetTest, OpeningAgainDropsUnreadEchoesButKeepsBootMode) {
  Use(kBoard);
  d2xx::FT_HANDLE handle = OpenFirst();
  Drive(handle, kBootSequence);
  const uint8_t byte = 1;
  int32_t written = 0;
  Dll().FT_Write(handle, &byte, 1, &written);
  Dll().FT_Close(handle);
  handle = OpenFirst();
  uint8_t echo = 0;
  int32_t received = -1;
  EXPECT_EQ(Dll().FT_Read(handle, &echo, 1, &received), 0);
  EXPECT_EQ(received, 0);
  EXPECT_EQ(Exchange(handle, {2}), TBytes{2});
}

}  // namespace
}  // namespace tavrin::sim
