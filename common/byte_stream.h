// A forward-only stream of bytes with a known size. Bytes come out of a block
// that the concrete stream supplies, so taking one byte is an inline pointer
// step and the stream's own code runs once per block, not once per byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "common/object.h"

namespace tavrin {

class TByteStream : public TObject {
 public:
  TAVRIN_CLASS_NAME(TByteStream)

  // Takes the next byte; false when the stream has no further byte.
  bool ReadByte(uint8_t& byte) {
    if (_next == _end && !_prvRefill()) return false;
    byte = *_next++;
    return true;
  }

  // The bytes after the read position that are already at hand, fetching the
  // next block first when none are; empty only when the stream has no further
  // byte. The view stays valid until the next Buffered or ReadByte.
  std::span<const uint8_t> Buffered() {
    if (_next == _end) _prvRefill();
    return {_next, static_cast<size_t>(_end - _next)};
  }

  // Moves the read position over the first count bytes of Buffered().
  void Skip(size_t count) { _next += count; }

  // The number of bytes taken so far.
  int64_t Position() const { return _delivered - static_cast<int64_t>(_end - _next); }
  // The number of bytes the stream holds in all.
  int64_t Size() const { return _size; }

 protected:
  explicit TByteStream(int64_t size) : _size(size) {}

  // The next block of bytes, empty when there are no more. The block must stay
  // valid until the next call.
  virtual std::span<const uint8_t> NextBlock() = 0;

 private:
  bool _prvRefill();

  const uint8_t* _next = nullptr;
  const uint8_t* _end = nullptr;
  int64_t _delivered = 0;
  int64_t _size;
};

// A stream over bytes held in memory. blockSize, when given, hands the bytes
// out in blocks of that size, as a file would arrive.
class TMemoryStream : public TByteStream {
 public:
  TAVRIN_CLASS_NAME(TMemoryStream)

  explicit TMemoryStream(std::string bytes, size_t blockSize = 0);

  static std::shared_ptr<TMemoryStream> Create(std::string bytes, size_t blockSize = 0);

 protected:
  std::span<const uint8_t> NextBlock() override;

 private:
  std::string _bytes;
  size_t _blockSize;
  size_t _handed = 0;
};

}  // namespace tavrin
