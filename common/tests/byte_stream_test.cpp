/*
 * Checks that TMemoryStream returns every byte exactly once whatever the block size, and that
 * ReadByte, Buffered and Skip all move one shared position.
 */
#include "common/byte_stream.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrin {
namespace {

// The length is given because the text has an embedded NUL; it also has bytes above 0x7F.
const std::string kBytes("S0\r\n\0\x7F\x80\xFFtail", 12);

TEST(ByteStreamTest, ReadByteYieldsEveryByteOnceInAnyBlockSize) {
  // 0 makes one block of all 12 bytes, 64 is larger than the data, and 1, 3 and 5 split it.
  for (size_t blockSize : {0, 1, 3, 5, 64}) {
    SCOPED_TRACE(blockSize);
    TMemoryStream stream(kBytes, blockSize);
    EXPECT_EQ(stream.Size(), 12);
    std::string seen;
    uint8_t byte;
    while (stream.ReadByte(byte)) {
      seen.push_back(static_cast<char>(byte));
      EXPECT_EQ(stream.Position(), static_cast<int64_t>(seen.size()));
    }
    EXPECT_EQ(seen, kBytes);
    EXPECT_EQ(stream.Position(), stream.Size());
    EXPECT_FALSE(stream.ReadByte(byte));
    EXPECT_EQ(stream.Position(), 12);
  }
}

TEST(ByteStreamTest, BufferedAndSkipShareThePositionWithReadByte) {
  TMemoryStream stream(kBytes, 5);
  std::span<const uint8_t> block = stream.Buffered();
  ASSERT_EQ(block.size(), 5u);
  EXPECT_EQ(block[0], 'S');
  EXPECT_EQ(stream.Position(), 0);
  // Skip gives position 2, the ReadByte below gives 3, and 2 bytes stay buffered.
  stream.Skip(2);
  EXPECT_EQ(stream.Position(), 2);
  uint8_t byte;
  ASSERT_TRUE(stream.ReadByte(byte));
  EXPECT_EQ(byte, '\r');
  EXPECT_EQ(stream.Buffered().size(), 2u);
  stream.Skip(2);
  // After the refill the position is still 5, because 10 bytes have been delivered and 5 are
  // unread.
  block = stream.Buffered();  // the next block
  ASSERT_EQ(block.size(), 5u);
  EXPECT_EQ(block[0], 0x7F);
  EXPECT_EQ(stream.Position(), 5);
  stream.Skip(5);
  EXPECT_EQ(stream.Buffered().size(), 2u);
  stream.Skip(2);
  EXPECT_TRUE(stream.Buffered().empty());
  EXPECT_EQ(stream.Position(), stream.Size());
}

TEST(ByteStreamTest, EmptyStreamIsAtItsEndAtOnce) {
  auto stream = TMemoryStream::Create("");
  uint8_t byte;
  EXPECT_EQ(stream->Size(), 0);
  EXPECT_EQ(stream->Position(), 0);
  EXPECT_FALSE(stream->ReadByte(byte));
  EXPECT_TRUE(stream->Buffered().empty());
  EXPECT_EQ(stream->ClassName(), "TMemoryStream");
}

}  // namespace
}  // namespace tavrin
