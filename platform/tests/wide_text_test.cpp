/*
 * Checks the conversions between Latin-1 and UTF-16: every byte value survives the round trip, and
 * units above 255 become '?'.
 */
#include <gtest/gtest.h>

#include "platform/wide_text.h"

namespace tavrin {
namespace {

TEST(WideTextTest, EveryByteIsTheUnitOfTheSameValueBothWays) {
  std::string all;
  // All 256 byte values in order, NUL included, so wide[code] must equal code.
  for (int code = 0; code <= 255; ++code) all.push_back(static_cast<char>(code));
  const std::wstring wide = WideFromLatin1(all);
  ASSERT_EQ(wide.size(), 256u);
  for (int code = 0; code <= 255; ++code) EXPECT_EQ(static_cast<int>(wide[code]), code);
  EXPECT_EQ(Latin1FromWide(wide), all);
}

// Each UTF-16 unit above 255 gives one '?', so a character made of two units gives two.
TEST(WideTextTest, UnitsAboveLatin1BecomeQuestionMarks) {
  const struct {
    std::wstring wide;
    std::string latin1;
  } cases[] = {
      {L"", ""},
      {L"caf\u00E9.srec", "caf\xE9.srec"},
      {L"\u00FF\u0100", "\xFF?"},
      {L"price\u20AC", "price?"},
      // A character beyond the first plane is two units, so two marks.
      {std::wstring{L'a', static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00), L'b'}, "a??b"},
  };
  for (const auto& c : cases) EXPECT_EQ(Latin1FromWide(c.wide), c.latin1) << c.latin1;
}

}  // namespace
}  // namespace tavrin
