// Reading hexadecimal fields of S-record lines: digits in either case, ended
// without error by the first character that is not one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tavrin {

inline constexpr uint8_t kNotHexDigit = 0xFF;

// The value of each character as a hexadecimal digit, or kNotHexDigit.
inline constexpr std::array<uint8_t, 256> kHexDigitValue = [] {
  std::array<uint8_t, 256> table{};
  table.fill(kNotHexDigit);
  for (int i = 0; i < 10; ++i) table['0' + i] = static_cast<uint8_t>(i);
  for (int i = 0; i < 6; ++i) {
    table['A' + i] = static_cast<uint8_t>(10 + i);
    table['a' + i] = static_cast<uint8_t>(10 + i);
  }
  return table;
}();

inline uint8_t HexDigitValue(char c) { return kHexDigitValue[static_cast<uint8_t>(c)]; }

// The value of the leading digits of field, in 32-bit arithmetic: eight digits
// fill all 32 bits, so FFFFFFFF reads -1. No sign and no blank is skipped; a
// field that does not begin with a digit reads 0.
int32_t ReadHexField(std::string_view field);

// The hexadecimal field of width characters at position start of text; the
// positions beyond the end of text end the field.
int32_t ReadHexField(std::string_view text, size_t start, size_t width);

// The two-character field at pair, as a byte.
inline uint8_t ReadHexByte(const char* pair) {
  uint8_t high = HexDigitValue(pair[0]);
  uint8_t low = HexDigitValue(pair[1]);
  if ((high | low) < 16) return static_cast<uint8_t>(high << 4 | low);
  return high == kNotHexDigit ? 0 : high;
}

// count two-character fields from digits into out, as ReadHexByte reads each;
// answers the sum of the bytes.
unsigned ReadHexBytes(const char* digits, size_t count, uint8_t* out);

}  // namespace tavrin
