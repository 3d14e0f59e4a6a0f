#include "fuzz/srecord_model.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace tavrin::fuzz {
namespace {

constexpr int32_t kS0 = 1;
constexpr int32_t kS3 = 4;
constexpr int32_t kS7 = 8;
constexpr int64_t kMaxSpan = std::numeric_limits<int32_t>::max();

struct TModelType {
  char digit;
  int32_t rectype;
  size_t addressBytes;
};

constexpr TModelType kModelTypes[] = {{'0', 1, 2}, {'1', 2, 2}, {'2', 3, 3}, {'3', 4, 4},
                                      {'7', 8, 4}, {'8', 9, 3}, {'9', 10, 2}};

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The field of width characters from start: its leading digits, in 32-bit
// arithmetic; the first other character, or the end of the text, ends it.
uint32_t Field(const std::string& text, size_t start, size_t width) {
  uint32_t value = 0;
  for (size_t i = start; i < start + width && i < text.size(); ++i) {
    int digit = DigitValue(text[i]);
    if (digit < 0) break;
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  return value;
}

// The errors as "class: text".
std::string LineError(const std::string& message) { return "TSRecordException: " + message; }
std::string RuntimeError(const char* text) { return std::string("TRuntimeException: ") + text; }

TModelImage Refused(std::string error) {
  TModelImage image;
  image.error = std::move(error);
  return image;
}

// Splits a file into lines: a line ends at a line feed, a NUL or the end of
// the file, and carriage returns are left out wherever they stand.
class TModelLines {
 public:
  explicit TModelLines(const std::string& file) : _file(file) {}

  // The next line; atEnd tells whether reading it took the file's last byte.
  std::string Next(bool& atEnd) {
    std::string line;
    while (_pos < _file.size()) {
      char c = _file[_pos++];
      if (c == '\n' || c == '\0') break;
      if (c != '\r') line += c;
    }
    atEnd = _pos == _file.size();
    return line;
  }

 private:
  const std::string& _file;
  size_t _pos = 0;
};

}  // namespace

TModelLine ModelReadLine(const std::string& line) {
  TModelLine result;
  if (line.empty()) return result;

  std::string text = line;
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  size_t first = 0;
  size_t last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  text = text.substr(first, last - first);

  if (text.size() % 2 == 1) return {"Invalid Length", {}};
  const TModelType* type = nullptr;
  for (const TModelType& candidate : kModelTypes)
    if (text.size() >= 2 && text[0] == 'S' && text[1] == candidate.digit) type = &candidate;
  if (type == nullptr) return {"Unsupported RecType", {}};

  std::vector<uint8_t> bytes;  // count, address, data, checksum
  for (size_t i = 2; i < text.size(); i += 2) bytes.push_back(static_cast<uint8_t>(Field(text, i, 2)));
  if (bytes.empty()) return {"Bad Checksum", {}};
  unsigned sum = 0;
  for (size_t i = 0; i + 1 < bytes.size(); ++i) sum += bytes[i];
  if (static_cast<unsigned>(bytes.back()) != 255 - sum % 256) return {"Bad Checksum", {}};

  result.record.rectype = type->rectype;
  result.record.address = static_cast<int32_t>(Field(text, 4, 2 * type->addressBytes));
  for (size_t i = type->addressBytes + 1; i + 1 < bytes.size(); ++i) result.record.data.push_back(bytes[i]);
  return result;
}

TModelImage ModelReadFile(const std::string& file, int64_t maxBytes) {
  TModelLines lines(file);
  bool atEnd = false;
  for (;;) {
    std::string line = lines.Next(atEnd);
    if (atEnd) return Refused(RuntimeError("No S0 record found"));
    TModelLine read = ModelReadLine(line);
    if (!read.error.empty()) return Refused(LineError(read.error));
    if (read.record.rectype == kS0) break;
  }

  TModelImage image;
  std::vector<TModelRecord> records;
  int64_t low = std::numeric_limits<int64_t>::max();
  int64_t high = std::numeric_limits<int64_t>::min();
  for (;;) {
    std::string line = lines.Next(atEnd);
    if (atEnd && std::all_of(line.begin(), line.end(), IsBlank)) break;
    TModelLine read = ModelReadLine(line);
    if (!read.error.empty()) image.error = LineError(read.error);
    else if (read.record.rectype == kS7) break;
    else if (read.record.rectype != kS3) image.error = RuntimeError("Unsupported record type");
    if (!image.error.empty()) return image;

    records.push_back(read.record);
    low = std::min<int64_t>(low, read.record.address);
    high = std::max<int64_t>(high, read.record.address + static_cast<int64_t>(read.record.data.size()));
    if (atEnd) break;
  }
  if (records.empty()) return Refused(RuntimeError("No S3 record found"));
  if (high - low > kMaxSpan) {
    image.error = RuntimeError("Address range too large");
    return image;
  }

  image.base = static_cast<int32_t>(low);
  image.size = high - low;
  if (image.size > maxBytes) return image;
  // Writing in order of address, and of file position for equal addresses,
  // lets the higher record win an overlap, and the later one of equals.
  std::vector<std::pair<int32_t, size_t>> order;
  for (size_t i = 0; i < records.size(); ++i) order.push_back({records[i].address, i});
  std::sort(order.begin(), order.end());
  image.bytes.assign(static_cast<size_t>(image.size), 255);
  for (const auto& [address, index] : order) {
    const std::vector<uint8_t>& data = records[index].data;
    std::copy(data.begin(), data.end(), image.bytes.begin() + (address - low));
  }
  image.laidOut = true;
  return image;
}

}  // namespace tavrin::fuzz
