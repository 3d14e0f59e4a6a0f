#include "image/image.h"

#include <new>

#include "common/runtime_exception.h"
#include "common/text.h"

namespace tavrin {

std::shared_ptr<TImage> TImage::Create(int32_t size, int32_t base, uint8_t fill) {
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

uint8_t TImage::Get(int32_t address) {
  SetAddress(address);
  return GetNext();
}

int32_t TImage::SetAddress(int32_t address) {
  if (address < _base_addr) address = _base_addr;
  // The exact difference; one beyond the Int range is beyond the last byte too.
  int64_t offset = static_cast<int64_t>(address) - _base_addr;
  _offset = offset > Size() ? Size() : static_cast<int32_t>(offset);
  _prvClampUpper();
  return 0;
}

int32_t TImage::Set(int32_t address, uint8_t value) {
  SetAddress(address);
  return SetNext(value);
}

}  // namespace tavrin
