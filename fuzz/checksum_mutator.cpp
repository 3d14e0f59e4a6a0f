// A changed line almost always has a wrong checksum, and a wrong checksum ends
// the reading at that line. So after libFuzzer's own change, most runs mend the
// checksum of every line that is a record in hexadecimal, and changed
// addresses, data and types reach what lies behind the line check.
#include <cstddef>
#include <cstdint>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

int DigitValue(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Rewrites the last pair of data[first, last) as the checksum of the pairs
// before it, when the text is 'S', a digit and whole hexadecimal pairs.
void MendLine(uint8_t* data, size_t first, size_t last) {
  while (first < last && data[first] <= 32) ++first;
  while (last > first && data[last - 1] <= 32) --last;
  if (last - first < 4 || (last - first) % 2 != 0) return;
  if ((data[first] != 'S' && data[first] != 's') || data[first + 1] < '0' || data[first + 1] > '9') return;
  unsigned sum = 0;
  for (size_t i = first + 2; i < last; i += 2) {
    int high = DigitValue(data[i]);
    int low = DigitValue(data[i + 1]);
    if (high < 0 || low < 0) return;
    if (i + 2 < last) sum += static_cast<unsigned>(high * 16 + low);
  }
  unsigned checksum = 255 - sum % 256;
  data[last - 2] = static_cast<uint8_t>(kDigits[checksum >> 4]);
  data[last - 1] = static_cast<uint8_t>(kDigits[checksum & 15]);
}

void MendChecksums(uint8_t* data, size_t size) {
  size_t start = 0;
  for (size_t i = 0; i <= size; ++i) {
    if (i < size && data[i] != '\n' && data[i] != '\0') continue;
    MendLine(data, start, i);
    start = i + 1;
  }
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  size = LLVMFuzzerMutate(data, size, maxSize);
  // One run in four keeps the change as it is, so that broken lines stay in
  // the mix.
  if (seed % 4 != 0) MendChecksums(data, size);
  return size;
}
