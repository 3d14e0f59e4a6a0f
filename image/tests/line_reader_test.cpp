/*
 * Tests the line splitter: a line ends at a line feed, a NUL or the stream's end, carriage returns
 * are dropped wherever they stand, and the result must not depend on the stream's block size.
 * FindLineBreak is checked against every other byte value at each position.
 */
#include "image/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrin {
namespace {

// Every line up to and including the one that reaches the end.
std::vector<std::string> Lines(const std::string& bytes, size_t blockSize) {
  TMemoryStream stream(bytes, blockSize);
  TLineReader reader(stream);
  std::vector<std::string> lines;
  // The do-while also takes the line that reaches the end, so an empty stream still yields one
  // empty line.
  do {
    lines.emplace_back(reader.ReadLine());
  } while (!reader.AtEnd());
  return lines;
}

TEST(LineReaderTest, SplitsAtLineFeedNulAndEndAndDropsCarriageReturns) {
  using L = std::vector<std::string>;
  struct Case {
    std::string bytes;
    L lines;
  } cases[] = {
      {"", {""}},
      {"\n", {""}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\nb", {"a", "b"}},
      {"a\n\n", {"a", ""}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\n\r\n", {"a", ""}},
      {"x\ry\r", {"xy"}},
      {"\r\r\n", {""}},
      {std::string("a\0b\n", 4), {"a", "b"}},
      {std::string("\0\0", 2), {"", ""}},
      {"\xE9\xFF\x80\n\x7F", {"\xE9\xFF\x80", "\x7F"}},
      {"\v\f\x8A\x8D\n", {"\v\f\x8A\x8D"}},
  };
  for (const Case& c : cases) {
    // Block sizes up to 3 split lines and their CR LF pairs across block edges.
    for (size_t blockSize : {0, 1, 2, 3}) {
      EXPECT_EQ(Lines(c.bytes, blockSize), c.lines) << testing::PrintToString(c.bytes) << " blocks of " << blockSize;
    }
  }
}

TEST(LineReaderTest, LongLinesAcrossBlocksHaveNoLimit) {
  std::string line(100000, 'S');
  // A carriage return deep inside the line is dropped, so each line comes back 99999 characters
  // long.
  line[5000] = '\r';
  std::string kept = line.substr(0, 5000) + line.substr(5001);
  for (size_t blockSize : {0, 7, 4096}) {
    EXPECT_EQ(Lines(line + "\n" + line, blockSize), (std::vector<std::string>{kept, kept})) << blockSize;
  }
}

TEST(LineReaderTest, FindLineBreakFindsTheFirstBreakAtEveryPosition) {
  // Every other byte value as filler, the near misses of the word-wise search included.
  std::string filler;
  for (int value = 0; value < 256; ++value)
    if (value != 0 && value != 10 && value != 13) filler.push_back(static_cast<char>(value));
  for (char brk : {'\0', '\n', '\r'}) {
    for (size_t at = 0; at < 40; ++at) {
      for (size_t shift = 0; shift < filler.size(); shift += 17) {
        // Two slices of the filler, cut back to 40, change which byte values sit beside the break.
        std::string bytes = filler.substr(shift, 40) + filler.substr(0, 40);
        bytes.resize(40);
        bytes[at] = brk;
        ASSERT_EQ(FindLineBreak(bytes), at) << int(brk) << " at " << at << " shift " << shift;
        // With the view ending at the break there is no break to find, and the answer is the
        // view's length.
        ASSERT_EQ(FindLineBreak(std::string_view(bytes).substr(0, at)), at);
      }
    }
  }
}

}  // namespace
}  // namespace tavrin
