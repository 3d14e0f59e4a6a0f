/*
 * Finds line breaks in blocks and joins blocks into lines. FindLineBreak tests sixteen bytes at a
 * time, then eight, then one, for the first NUL, line feed or carriage return. ReadLine runs it
 * over the stream's buffered block and hands the line straight from the block when it ends there
 * with a line feed or NUL. A line that reaches the block's end, or holds a carriage return, is
 * gathered in _joined and returned from there.
 */
#include "image/line_reader.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavrin {
namespace {

constexpr char kLineFeed = 10;
constexpr char kCarriageReturn = 13;

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighs = 0x8080808080808080ull;

// Marks the zero bytes of a word; the lowest mark is always a true one.
inline uint64_t ZeroBytes(uint64_t word) { return (word - kOnes) & ~word & kHighs; }

}  // namespace

size_t FindLineBreak(std::string_view bytes) {
  size_t i = 0;
#if defined(__SSE2__)
  // Sixteen bytes at a time: the lines are long and the breaks are few.
  const __m128i lineFeed = _mm_set1_epi8(kLineFeed);
  const __m128i carriageReturn = _mm_set1_epi8(kCarriageReturn);
  for (; i + 16 <= bytes.size(); i += 16) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i));
    __m128i breaks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_setzero_si128()),
                                               _mm_cmpeq_epi8(chunk, lineFeed)),
                                  _mm_cmpeq_epi8(chunk, carriageReturn));
    int marks = _mm_movemask_epi8(breaks);
    // Mask bit i stands for byte i of the chunk, so its trailing zero count is the break's offset.
    if (marks != 0) return i + static_cast<size_t>(std::countr_zero(static_cast<unsigned>(marks)));
  }
#endif
  // On a little-endian machine the lowest mark belongs to the first byte in memory, which the word
  // scan relies on.
  if constexpr (std::endian::native == std::endian::little) {
    // Eight bytes at a time: what the wider compare left, or all without it.
    for (; i + 8 <= bytes.size(); i += 8) {
      uint64_t word;
      std::memcpy(&word, bytes.data() + i, 8);
      uint64_t marks = ZeroBytes(word) | ZeroBytes(word ^ (kOnes * kLineFeed)) |
                       ZeroBytes(word ^ (kOnes * kCarriageReturn));
      // The mark is a byte's high bit, so its bit index divided by 8 gives the byte.
      if (marks != 0) return i + static_cast<size_t>(std::countr_zero(marks)) / 8;
    }
  }
  for (; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c == 0 || c == kLineFeed || c == kCarriageReturn) return i;
  }
  return bytes.size();
}

std::string_view TLineReader::ReadLine() {
  _joined.clear();
  bool joining = false;
  for (;;) {
    std::span<const uint8_t> block = _stream.Buffered();
    if (block.empty()) return _joined;
    std::string_view bytes(reinterpret_cast<const char*>(block.data()), block.size());
    size_t at = FindLineBreak(bytes);
    if (at == bytes.size()) {
      _joined.append(bytes);
      joining = true;
      // The whole block is taken and the loop fetches the next one.
      _stream.Skip(at);
      continue;
    }
    char ending = bytes[at];
    _stream.Skip(at + 1);
    // Example: "AB\r\nCD" gathers "AB" here, then the line feed ends it with nothing more added,
    // giving "AB".
    if (ending == kCarriageReturn) {
      _joined.append(bytes.substr(0, at));
      joining = true;
      continue;
    }
    // Nothing was gathered, so the line is handed out without a copy.
    if (!joining) return bytes.substr(0, at);
    _joined.append(bytes.substr(0, at));
    return _joined;
  }
}

}  // namespace tavrin
