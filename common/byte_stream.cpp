/*
 * Implements the block refill behind TByteStream's inline reads, and a memory stream that hands
 * out its string in slices. Position stays right because each refill adds the block's size to the
 * running count of bytes delivered.
 */
#include "common/byte_stream.h"

#include <algorithm>

namespace tavrin {

// When NextBlock returns an empty block, _next equals _end again, so every later ReadByte returns
// false and Buffered stays empty.
bool TByteStream::_prvRefill() {
  std::span<const uint8_t> block = NextBlock();
  _next = block.data();
  _end = block.data() + block.size();
  _delivered += static_cast<int64_t>(block.size());
  return !block.empty();
}

TMemoryStream::TMemoryStream(std::string bytes, size_t blockSize)
    : TByteStream(static_cast<int64_t>(bytes.size())),
      _bytes(std::move(bytes)),
      _blockSize(blockSize == 0 ? _bytes.size() : blockSize) {}

std::shared_ptr<TMemoryStream> TMemoryStream::Create(std::string bytes, size_t blockSize) {
  return std::make_shared<TMemoryStream>(std::move(bytes), blockSize);
}

std::span<const uint8_t> TMemoryStream::NextBlock() {
  // For 12 bytes in blocks of 5, this hands out 5, 5 and 2 bytes, then 0 on every later call.
  size_t count = std::min(_blockSize, _bytes.size() - _handed);
  const uint8_t* start = reinterpret_cast<const uint8_t*>(_bytes.data()) + _handed;
  _handed += count;
  return {start, count};
}

}  // namespace tavrin
