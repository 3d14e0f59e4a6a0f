/*
 * Parses one S-record line: trims blanks, checks the even length and the type prefix, then sums
 * the count, address and data bytes while appending the data to the caller's array, and compares
 * the sum's complement with the last byte before reading the address.
 */
#include "image/srecord_line.h"

#include <algorithm>

#include "image/hex_field.h"
#include "image/srecord_exception.h"
#include "image/srecord_types.h"

namespace tavrin {
namespace {

bool IsTrimmed(char c) { return static_cast<uint8_t>(c) <= 32; }

}  // namespace

TSRecordLine ParseSRecordLine(std::string_view line, TBytes& data) {
  TSRecordLine record{srecord_type::S0, 0};
  if (line.empty()) return record;

  size_t first = 0;
  size_t last = line.size();
  while (first < last && IsTrimmed(line[first])) ++first;
  while (last > first && IsTrimmed(line[last - 1])) --last;
  std::string_view text = line.substr(first, last - first);

  // Checked before the prefix, so a line cut to odd length reads as Invalid Length whatever its
  // type.
  if (text.size() % 2 != 0) RaiseSRecord("Invalid Length");
  const TSRecordType* type = nullptr;
  if (text.size() >= 2 && (text[0] == 'S' || text[0] == 's')) type = FindSRecordTypeByDigit(text[1]);
  if (type == nullptr) RaiseSRecord("Unsupported RecType");

  // Bytes from the count on: count, address bytes, data, checksum. The count
  // is not checked against the line; it only enters the checksum.
  const char* pairs = text.data() + 2;
  size_t byteCount = (text.size() - 2) / 2;
  if (byteCount == 0) RaiseSRecord("Bad Checksum");
  size_t checksumIndex = byteCount - 1;
  size_t dataStart = static_cast<size_t>(type->addressBytes) + 1;

  unsigned sum = 0;
  // For an S3 line dataStart is 5, so the count and four address bytes are summed; a shorter line
  // stops at the checksum.
  for (size_t i = 0; i < std::min(dataStart, checksumIndex); ++i) sum += ReadHexByte(pairs + 2 * i);
  size_t oldSize = data.size();
  if (checksumIndex > dataStart) {
    data.resize(oldSize + (checksumIndex - dataStart));
    sum += ReadHexBytes(pairs + 2 * dataStart, checksumIndex - dataStart, data.data() + oldSize);
  }
  // Worked: count 05 and address 00000000 sum to 5, and 255 - 5 = 250, so the checksum must be FA.
  if (ReadHexByte(pairs + 2 * checksumIndex) != static_cast<uint8_t>(255 - (sum & 0xFF))) {
    // Undoes the append so the shared array keeps only the data of lines that passed.
    data.resize(oldSize);
    RaiseSRecord("Bad Checksum");
  }

  record.rectype = type->code;
  record.address = ReadHexField(text, 4, 2 * static_cast<size_t>(type->addressBytes));
  return record;
}

}  // namespace tavrin
