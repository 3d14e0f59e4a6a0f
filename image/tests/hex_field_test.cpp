/*
 * Pins down the hex field readers: digits are read from the start up to the first character that
 * is not a hex digit, a field of a line stops at the line's end, and the pair and bulk readers
 * agree on every input.
 */
#include "image/hex_field.h"

#include <gtest/gtest.h>

#include <string>

#include "common/bytes.h"

namespace tavrin {
namespace {

TEST(HexFieldTest, ReadsLeadingDigitsAndStopsAtTheFirstOther) {
  struct Case {
    const char* field;
    int32_t value;
  } cases[] = {
      {"", 0},
      {"0", 0},
      {"1G", 1},
      {"G1", 0},
      {"+1", 0},
      {"-1", 0},
      {" 1", 0},
      {"abcdef", 0xABCDEF},
      {"ABCDEF", 0xABCDEF},
      {"7FFFFFFF", 0x7FFFFFFF},
      {"80000000", -2147483647 - 1},
      {"FFFFFFFF", -1},
      {"123456789", 0x23456789},  // a ninth digit pushes the first out
      {"12\x80" "3", 0x12},
  };
  // Values wrap into a signed 32-bit result: 80000000 reads as the lowest Int, and each digit past
  // the eighth shifts the oldest one out.
  for (const Case& c : cases) EXPECT_EQ(ReadHexField(c.field), c.value) << '"' << c.field << '"';
}

TEST(HexFieldTest, FieldOfALineEndsWithTheLine) {
  struct Case {
    const char* text;
    size_t start;
    size_t width;
    int32_t value;
  } cases[] = {
      {"S3080001", 4, 8, 0x0001},  // runs past the end
      {"S308", 4, 8, 0},           // begins at the end
      {"S3", 4, 8, 0},             // begins beyond the end
      {"S1031234FF", 4, 4, 0x1234},
      {"S10312345", 4, 4, 0x1234},
  };
  // Start and width count characters of the whole text, so 4 and 8 name the eight address digits
  // of an S3 line.
  for (const Case& c : cases) EXPECT_EQ(ReadHexField(c.text, c.start, c.width), c.value) << c.text;
}

TEST(HexFieldTest, ReadHexBytesReadsEachPairAsItsOwnField) {
  // The near misses of a range test on each side of the digits and letters,
  // and their copies with the top bit set.
  std::string tricky = "/0 9:@AFG`afg\x7F\xB0\xB9\xC1\xE6\xFF";
  // Added apart, since a NUL inside the literal would end it.
  tricky.push_back('\0');
  const std::string digits = "0123456789abcdefABCDEF";
  for (size_t count : {1, 4, 8, 9, 16, 17, 24}) {
    for (size_t at = 0; at < 2 * count; ++at) {
      for (char odd : tricky) {
        std::string text;
        // Steps of 7 through the 22 digits put a different mix of digits and letters beside each
        // odd character.
        for (size_t i = 0; i < 2 * count; ++i) text.push_back(digits[(i * 7 + at) % digits.size()]);
        text[at] = odd;
        TBytes bytes(count);
        // The bulk reader is judged against ReadHexByte pair by pair, for counts on and around 8
        // and 16.
        unsigned sum = ReadHexBytes(text.data(), count, bytes.data());
        unsigned expectedSum = 0;
        for (size_t i = 0; i < count; ++i) {
          uint8_t expected = ReadHexByte(text.data() + 2 * i);
          ASSERT_EQ(bytes[i], expected) << testing::PrintToString(text) << " pair " << i;
          expectedSum += expected;
        }
        ASSERT_EQ(sum, expectedSum) << testing::PrintToString(text);
      }
    }
  }
}

TEST(HexFieldTest, ReadHexByteReadsTwoCharactersAsAField) {
  struct Case {
    const char* pair;
    uint8_t value;
  } cases[] = {{"00", 0}, {"FF", 0xFF}, {"a5", 0xA5}, {"1G", 1}, {"G1", 0}, {" 1", 0}, {"F ", 0xF}};
  // A pair is a two-character field: "F " stops at the space and reads 0xF.
  for (const Case& c : cases) EXPECT_EQ(ReadHexByte(c.pair), c.value) << c.pair;
}

}  // namespace
}  // namespace tavrin
