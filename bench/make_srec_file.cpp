// Writes an S-record file of a header, `lines` S3 records of 32 bytes in
// address order from 0x10000, and an S7 line: the reader benchmark's input.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "image/srecord.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_srec_file PATH LINES\n");
    return 2;
  }
  long lines = std::atol(argv[2]);
  std::ofstream out(argv[1], std::ios::binary);
  out << "S00600004844521B\n";
  auto record = tavrin::TSRecord::Create();
  record->SetRectype(tavrin::TSRecord::S3);
  tavrin::TBytes data(32);
  std::string text;
  for (long i = 0; i < lines; ++i) {
    for (size_t j = 0; j < data.size(); ++j) data[j] = static_cast<uint8_t>(i * 7 + j);
    record->SetAddress(static_cast<int32_t>(0x10000 + i * 32));
    record->SetData(data);
    text += record->ToString();
    text += '\n';
    if (text.size() > (1 << 20)) {
      out << text;
      text.clear();
    }
  }
  out << text << "S70500010000F9\n";
  return out ? 0 : 1;
}
