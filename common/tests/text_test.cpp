/*
 * Checks the text helpers' padding, width, sign and tail cases with fixed values.
 */
#include "common/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace tavrin {
namespace {

TEST(TextTest, HexTextPadsAndNeverCuts) {
  struct Case {
    uint64_t value;
    int digits;
    const char* expected;
  } cases[] = {
      {0, 8, "00000000"},
      {0x1A, 2, "1A"},
      {0xABCDEF, 8, "00ABCDEF"},
      {0xFFFFFFFFu, 8, "FFFFFFFF"},
      {0x123456789ull, 8, "123456789"},
      {0xF, 0, "F"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HexText(c.value, c.digits), c.expected) << c.value;
  }
}

TEST(TextTest, HexText8ShowsAll32Bits) {
  EXPECT_EQ(HexText8(4), "00000004");
  EXPECT_EQ(HexText8(static_cast<uint32_t>(-1)), "FFFFFFFF");
  EXPECT_EQ(HexText8(0x80000000u), "80000000");
}

TEST(TextTest, DecimalTextIsSigned) {
  EXPECT_EQ(DecimalText(0), "0");
  EXPECT_EQ(DecimalText(33), "33");
  // This is the smallest 32-bit value.
  EXPECT_EQ(DecimalText(-2147483648LL), "-2147483648");
}

TEST(TextTest, LastCharsTakesTheTail) {
  EXPECT_EQ(LastChars("00012340", 4), "2340");
  EXPECT_EQ(LastChars("AB", 8), "AB");
  EXPECT_EQ(LastChars("AB", 0), "");
  EXPECT_EQ(LastChars("AB", -3), "");
}

}  // namespace
}  // namespace tavrin
