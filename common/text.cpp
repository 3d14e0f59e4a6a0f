/*
 * Implements the number-to-text helpers.
 */
#include "common/text.h"

namespace tavrin {

std::string HexText(uint64_t value, int minDigits) {
  static const char kDigits[] = "0123456789ABCDEF";
  char buf[16];
  int n = 0;
  // The do-while makes 0 give "0"; 16 slots hold every digit of a 64-bit value.
  do {
    buf[n++] = kDigits[value & 0xF];
    value >>= 4;
  } while (value != 0);
  std::string text;
  // For 0x1A with a width of 8, buf holds "A1", so six zeros come first, then "1A".
  if (minDigits > n) text.assign(static_cast<size_t>(minDigits - n), '0');
  while (n > 0) text.push_back(buf[--n]);
  return text;
}

std::string HexText8(uint32_t value) { return HexText(value, 8); }

std::string DecimalText(int64_t value) { return std::to_string(value); }

std::string LastChars(const std::string& text, int n) {
  if (n <= 0) return std::string();
  size_t count = static_cast<size_t>(n);
  if (count >= text.size()) return text;
  return text.substr(text.size() - count);
}

}  // namespace tavrin
