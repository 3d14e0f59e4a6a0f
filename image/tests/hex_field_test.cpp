#include "image/hex_field.h"

#include <gtest/gtest.h>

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
  for (const Case& c : cases) EXPECT_EQ(ReadHexField(c.text, c.start, c.width), c.value) << c.text;
}

}  // namespace
}  // namespace tavrin
