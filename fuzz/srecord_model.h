// A second, plain reading of S-record lines and files, written to be obviously
// right rather than fast. The fuzz targets hold the real readers against it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavrin::fuzz {

struct TModelRecord {
  int32_t rectype = 1;  // the type digit plus one, as the records count it
  int32_t address = 0;
  std::vector<uint8_t> data;
};

// What reading one line gives: its record, or the message it is refused with.
struct TModelLine {
  std::string error;  // "" when the line is accepted
  TModelRecord record;
};

TModelLine ModelReadLine(const std::string& line);

// What reading a whole file gives: "class: text" of the error, or the image.
// The bytes are laid out only when the image has at most maxBytes of them.
struct TModelImage {
  std::string error;  // "" when the file reads
  int32_t base = 0;
  int64_t size = 0;
  bool laidOut = false;
  std::vector<uint8_t> bytes;
};

TModelImage ModelReadFile(const std::string& file, int64_t maxBytes);

}  // namespace tavrin::fuzz
