#include "image/hex_field.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavrin {
namespace {

// The data of the lines is most of a file, so runs of digits are read many at
// a time. A group holding anything but digits takes the character-wise road.

#if defined(__SSE2__)

constexpr size_t kGroup = 8;  // bytes, from 16 digits

inline bool ReadGroup(const char* digits, uint8_t* out, unsigned& sum) {
  __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(digits));
  // Signed compares: characters from 0x80 up are negative and match nothing.
  __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(chars, _mm_set1_epi8('0' - 1)),
                                _mm_cmplt_epi8(chars, _mm_set1_epi8('9' + 1)));
  __m128i folded = _mm_or_si128(chars, _mm_set1_epi8(0x20));
  __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(folded, _mm_set1_epi8('a' - 1)),
                                 _mm_cmplt_epi8(folded, _mm_set1_epi8('f' + 1)));
  if (_mm_movemask_epi8(_mm_or_si128(digit, letter)) != 0xFFFF) return false;
  __m128i values = _mm_add_epi8(_mm_and_si128(chars, _mm_set1_epi8(0x0F)), _mm_and_si128(letter, _mm_set1_epi8(9)));
  // Each 16-bit lane holds the high digit then the low digit.
  __m128i bytes = _mm_or_si128(_mm_and_si128(_mm_slli_epi16(values, 4), _mm_set1_epi16(0xF0)),
                               _mm_srli_epi16(values, 8));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(bytes, bytes));
  __m128i sums = _mm_sad_epu8(bytes, _mm_setzero_si128());
  sum += static_cast<unsigned>(_mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4));
  return true;
}

#else

// Without a vector unit every pair takes the character-wise road.
constexpr size_t kGroup = 1;

inline bool ReadGroup(const char*, uint8_t*, unsigned&) { return false; }

#endif

}  // namespace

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

unsigned ReadHexBytes(const char* digits, size_t count, uint8_t* out) {
  unsigned sum = 0;
  size_t i = 0;
  for (; i + kGroup <= count; i += kGroup) {
    if (ReadGroup(digits + 2 * i, out + i, sum)) continue;
    for (size_t j = i; j < i + kGroup; ++j) sum += out[j] = ReadHexByte(digits + 2 * j);
  }
  for (; i < count; ++i) sum += out[i] = ReadHexByte(digits + 2 * i);
  return sum;
}

}  // namespace tavrin
