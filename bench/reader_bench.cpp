// The S-record reader against objcopy on one file, side by side. The file is
// named by TAVRINLOAD_BENCH_SREC (scripts/bench-reader makes one).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "image/srecord_reader.h"
#include "platform/file_stream.h"

namespace {

std::string BenchFile() {
  const char* path = std::getenv("TAVRINLOAD_BENCH_SREC");
  return path != nullptr ? path : "";
}

void BM_ReadSRecordImage(benchmark::State& state) {
  std::string path = BenchFile();
  for (auto _ : state) {
    auto stream = tavrin::TFileStream::Open(path);
    if (stream == nullptr) {
      state.SkipWithError("no input file");
      return;
    }
    auto image = tavrin::ReadSRecordImage(*stream);
    benchmark::DoNotOptimize(image->Size());
  }
}

void BM_Objcopy(benchmark::State& state) {
  std::string command = "objcopy -I srec -O binary '" + BenchFile() + "' '" + BenchFile() + ".bin'";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("objcopy failed");
      return;
    }
  }
}

}  // namespace

BENCHMARK(BM_ReadSRecordImage)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Objcopy)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

BENCHMARK_MAIN();
