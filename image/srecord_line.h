// The grammar of one S-record line, shared by TSRecord::CreateFromString and
// the file reader, which keeps the data of many lines in one array.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/bytes.h"

namespace tavrin {

struct TSRecordLine {
  int32_t rectype;
  int32_t address;
};

// Reads one line: the empty line is an S0 record at address 0; otherwise the
// line, trimmed of characters of code 32 and below at both ends, must have an
// even length, a known type prefix and a right checksum. The record's data
// bytes are appended to data. Raises TSRecordException, leaving data as it
// was.
TSRecordLine ParseSRecordLine(std::string_view line, TBytes& data);

}  // namespace tavrin
