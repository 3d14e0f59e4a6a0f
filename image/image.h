// A fixed-size block of bytes standing for a stretch of the target's address
// space, with one cursor that is clamped into the block, never rejected.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "common/bytes.h"
#include "common/object.h"

namespace tavrin {

class TImage final : public TObject {
 public:
  TAVRIN_CLASS_NAME(TImage)

  TImage() = default;

  // An image of size bytes, each set to fill, with its cursor on the first
  // byte. Raises TRuntimeException for a negative size or a store that cannot
  // be allocated.
  static std::shared_ptr<TImage> Create(int32_t size, int32_t base, uint8_t fill);
  // An image that takes over bytes as its store, with its cursor on the first
  // byte; the reader builds a file's image in place this way. Raises
  // TRuntimeException when there are more bytes than an Int counts.
  static std::shared_ptr<TImage> CreateFromBytes(TBytes bytes, int32_t base);

  virtual uint8_t Get(int32_t address);
  virtual uint8_t GetNext();
  virtual int32_t SetAddress(int32_t address);
  // The cursor's address; wraps past 0x7FFFFFFF.
  virtual int32_t Address() const {
    return static_cast<int32_t>(static_cast<uint32_t>(_base_addr) + static_cast<uint32_t>(_offset));
  }
  virtual int32_t Size() const { return static_cast<int32_t>(_bank.size()); }
  virtual int32_t Base() const { return _base_addr; }
  virtual int32_t Set(int32_t address, uint8_t value);
  virtual int32_t SetNext(uint8_t value);
  // SetNext of each byte in order, at the speed of a block copy: the bytes
  // beyond the last byte all land on it, the last of them staying.
  int32_t SetNextBytes(std::span<const uint8_t> bytes);

 private:
  virtual int32_t _prvClampUpper();

  TBytes _bank;
  int32_t _base_addr = 0;
  int32_t _offset = 0;
};

// An image of size 0 has no byte for the cursor to rest on: its cursor stays
// on offset 0, reads answer 0 and writes are dropped.

inline uint8_t TImage::GetNext() {
  if (_bank.empty()) return 0;
  uint8_t value = _bank[static_cast<size_t>(_offset)];
  ++_offset;
  _prvClampUpper();
  return value;
}

inline int32_t TImage::SetNext(uint8_t value) {
  if (_bank.empty()) return 0;
  _bank[static_cast<size_t>(_offset)] = value;
  ++_offset;
  _prvClampUpper();
  return 0;
}

inline int32_t TImage::_prvClampUpper() {
  if (_offset > Size() - 1) _offset = _bank.empty() ? 0 : Size() - 1;
  return 0;
}

}  // namespace tavrin
