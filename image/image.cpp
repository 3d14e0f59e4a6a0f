/*
 * Builds images and moves their single cursor, clamping any address or step that leaves the block
 * rather than refusing it. Create and CreateFromBytes both start the cursor on offset 0. Get and
 * Set place the cursor with SetAddress, then take one step with GetNext or SetNext, so the cursor
 * ends just past the byte touched, or on the last byte.
 */
#include "image/image.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "common/runtime_exception.h"
#include "common/text.h"

namespace tavrin {

std::shared_ptr<TImage> TImage::Create(int32_t size, int32_t base, uint8_t fill) {
  // Checked before the cast below, which would turn a negative size into a huge one.
  if (size < 0) RaiseRuntime("Invalid image size: " + DecimalText(size));
  auto image = std::make_shared<TImage>();
  try {
    image->_bank.assign(static_cast<size_t>(size), fill);
  } catch (const std::bad_alloc&) {
    RaiseRuntime("Unable to allocate an image of " + DecimalText(size) + " bytes");
  }
  image->_base_addr = base;
  image->_offset = 0;
  return image;
}

std::shared_ptr<TImage> TImage::CreateFromBytes(TBytes bytes, int32_t base) {
  // Size() answers the store's length as an int32_t, so no longer store is taken.
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
    RaiseRuntime("Invalid image size: " + DecimalText(static_cast<int64_t>(bytes.size())));
  auto image = std::make_shared<TImage>();
  image->_bank = std::move(bytes);
  image->_base_addr = base;
  image->_offset = 0;
  return image;
}

uint8_t TImage::Get(int32_t address) {
  SetAddress(address);
  return GetNext();
}

int32_t TImage::SetAddress(int32_t address) {
  if (address < _base_addr) address = _base_addr;
  // The exact difference; one beyond the Int range is beyond the last byte too.
  int64_t offset = static_cast<int64_t>(address) - _base_addr;
  // Example: base 0x100, size 16, address 0x120 gives offset 32, cut to 16 here, then to 15 by the
  // upper clamp.
  _offset = offset > Size() ? Size() : static_cast<int32_t>(offset);
  _prvClampUpper();
  return 0;
}

int32_t TImage::SetNextBytes(std::span<const uint8_t> bytes) {
  if (bytes.empty() || _bank.empty()) return 0;
  size_t offset = static_cast<size_t>(_offset);
  // Only the room from the cursor to the end is copied.
  size_t count = std::min(bytes.size(), _bank.size() - offset);
  std::memcpy(_bank.data() + offset, bytes.data(), count);
  // Example: size 4, cursor 2, five bytes: two are copied, bytes[4] lands on offset 3, and the
  // cursor clamps to 3.
  if (count < bytes.size()) _bank.back() = bytes.back();
  _offset = static_cast<int32_t>(offset + count);
  _prvClampUpper();
  return 0;
}

int32_t TImage::Set(int32_t address, uint8_t value) {
  SetAddress(address);
  return SetNext(value);
}

}  // namespace tavrin
