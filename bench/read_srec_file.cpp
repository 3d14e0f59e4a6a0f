// Reads one S-record file through the loader's own file stream and reports
// the time taken and the process's peak resident size.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include "image/srecord_reader.h"
#include "platform/file_stream.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: read_srec_file PATH\n");
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  auto stream = tavrin::TFileStream::Open(argv[1]);
  if (stream == nullptr) {
    std::fprintf(stderr, "cannot open %s\n", argv[1]);
    return 1;
  }
  try {
    auto image = tavrin::ReadSRecordImage(*stream);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    std::printf("image_bytes %d\nseconds %.4f\nmax_rss_kib %ld\n", image->Size(), seconds, usage.ru_maxrss);
  } catch (const tavrin::TObject& error) {
    std::fprintf(stderr, "%s\n", error.ToString().c_str());
    return 1;
  }
  return 0;
}
