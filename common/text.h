// Number-to-text helpers for messages, call texts and the S-record writer.
// Texts hold one byte per character (codes 0 to 255).
#pragma once

#include <cstdint>
#include <string>

namespace tavrin {

// Upper-case hexadecimal, zero-padded to at least minDigits digits; a value
// that needs more digits shows all of them.
std::string HexText(uint64_t value, int minDigits);
// Exactly 8 upper-case hexadecimal digits of a 32-bit value.
std::string HexText8(uint32_t value);
// Signed decimal, with "-" before a negative value.
std::string DecimalText(int64_t value);
// The last n characters of a text; all of it when it is shorter, nothing for n <= 0.
std::string LastChars(const std::string& text, int n);

}  // namespace tavrin
