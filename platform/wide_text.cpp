/*
 * Maps Latin-1 bytes and UTF-16 units one to one, so each output is as long as its input.
 */
#include "platform/wide_text.h"

namespace tavrin {

std::wstring WideFromLatin1(std::string_view text) {
  std::wstring wide;
  wide.reserve(text.size());
  // The cast goes through unsigned char, so bytes from 0x80 up keep their value instead of turning
  // negative.
  for (const char c : text) wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
  return wide;
}

std::string Latin1FromWide(std::wstring_view text) {
  constexpr wchar_t kLastLatin1 = 255;
  std::string latin1;
  latin1.reserve(text.size());
  for (const wchar_t unit : text) latin1.push_back(unit <= kLastLatin1 ? static_cast<char>(unit) : '?');
  return latin1;
}

}  // namespace tavrin
