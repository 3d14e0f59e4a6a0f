#include "image/hex_field.h"

namespace tavrin {

int32_t ReadHexField(std::string_view field) {
  uint32_t value = 0;
  for (char c : field) {
    uint8_t digit = HexDigitValue(c);
    if (digit == kNotHexDigit) break;
    value = value * 16 + digit;
  }
  return static_cast<int32_t>(value);
}

int32_t ReadHexField(std::string_view text, size_t start, size_t width) {
  if (start >= text.size()) return 0;
  return ReadHexField(text.substr(start, width));
}

}  // namespace tavrin
