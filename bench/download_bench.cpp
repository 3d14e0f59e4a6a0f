// The software cost of the download: a 4 MiB image loaded through the
// simulated driver (no echo delay, no record) by TavrinDevice::LoadImage over
// the FT232R adapter that enumeration finds, against a bare loop making the
// same single-byte FT_Write and FT_Read calls on the same loaded library.
// Only the download is timed, on the thread's CPU clock so that other work on
// the machine weighs less on the figures; opening and the boot sequence are
// set-up.
// Needs the simulated libftd2xx.so on the library path.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <memory>
#include <thread>

#include "common/bytes.h"
#include "ftdi/d2xx.h"
#include "ftdi/device.h"
#include "ftdi/dll.h"
#include "ftdi/get_attached.h"
#include "image/image.h"
#include "loader/boot_password.h"
#include "loader/tavrin_device.h"
#include "platform/dynlib.h"
#include "sim/control.h"

namespace {

using namespace tavrin;

// The calling thread's CPU time in seconds: both downloads run without a
// wait, so this is their cost without the time other processes took.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

constexpr int32_t kImageSize = 4 * 1024 * 1024;
constexpr int32_t kBase = 0x00010000;
constexpr const char* kScenario = "device 5 0 \"BENCH1\" \"FT232R USB UART\"\n";

// The simulator's control function, and the driver binding of the loader,
// whose fields are the library's entry points as dlsym found them: the bare
// loop calls those directly.
struct TSim {
  PTavrinSim_Configure configure = nullptr;
  std::shared_ptr<TFTDIDLL> dll;
};

const TSim& Sim() {
  static const TSim sim = [] {
    TSim found;
    found.configure = reinterpret_cast<PTavrinSim_Configure>(
        platform::FindSymbol(platform::OpenLibrary("ftd2xx.dll"), "TavrinSim_Configure"));
    found.dll = TFTDIDLL::Load("ftd2xx.dll");
    return found;
  }();
  return sim;
}

TBytes ImageBytes() {
  TBytes bytes(kImageSize);
  uint32_t state = 1;
  for (uint8_t& byte : bytes) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<uint8_t>(state >> 16);
  }
  return bytes;
}

// What goes out on the line: password, base and size most significant byte
// first, then the image.
TBytes Download(const TBytes& image) {
  TBytes bytes(kBootPassword.begin(), kBootPassword.end());
  for (const uint32_t value : {static_cast<uint32_t>(kBase), static_cast<uint32_t>(image.size())}) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
  }
  bytes.insert(bytes.end(), image.begin(), image.end());
  return bytes;
}

bool Ready(benchmark::State& state) {
  if (!Sim().configure || !Sim().dll) {
    state.SkipWithError("the simulated D2XX library is not on the library path");
    return false;
  }
  if (Sim().configure(kScenario) != 0) {
    state.SkipWithError("the scenario was refused");
    return false;
  }
  return true;
}

void BM_ProgramDownload(benchmark::State& state) {
  const TBytes bytes = ImageBytes();
  for (auto _ : state) {
    if (!Ready(state)) return;
    auto image = TImage::CreateFromBytes(bytes, kBase);
    auto adapter = std::dynamic_pointer_cast<TFTDI232RDevice>(
        TFTDIGetAttached::FirstDeviceByType(TFTDI232RDevice::kClassName));
    if (!adapter) {
      state.SkipWithError("no adapter found");
      return;
    }
    auto target = TavrinDevice::Create(adapter);
    target->Open();
    target->StartSerialBootloader();
    const double start = ThreadSeconds();
    try {
      target->LoadImage(*image);
    } catch (const TObject& error) {
      state.SkipWithError(error.ToString().c_str());
      return;
    }
    state.SetIterationTime(ThreadSeconds() - start);
    target->Close();
  }
  state.SetBytesProcessed(state.iterations() * kImageSize);
}

void BM_BareLoop(benchmark::State& state) {
  const TBytes bytes = Download(ImageBytes());
  const TFTDIDLL& dll = *Sim().dll;
  for (auto _ : state) {
    if (!Ready(state)) return;
    d2xx::FT_HANDLE handle = nullptr;
    dll.FT_Open(0, &handle);
    // The target's boot sequence on CBUS3 and CBUS2.
    dll.FT_SetBitMode(handle, 0xC4, 0x20);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    dll.FT_SetBitMode(handle, 0x4C, 0x20);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    dll.FT_SetBitMode(handle, 0x40, 0x20);
    bool echoed = true;
    const double start = ThreadSeconds();
    for (const uint8_t byte : bytes) {
      uint8_t echo = 0;
      int32_t written = 0;
      int32_t received = 0;
      dll.FT_Write(handle, &byte, 1, &written);
      dll.FT_Read(handle, &echo, written, &received);
      if (received != 1 || echo != byte) {
        echoed = false;
        break;
      }
    }
    state.SetIterationTime(ThreadSeconds() - start);
    dll.FT_Close(handle);
    if (!echoed) {
      state.SkipWithError("an echo was missing or wrong");
      return;
    }
  }
  state.SetBytesProcessed(state.iterations() * kImageSize);
}

}  // namespace

BENCHMARK(BM_ProgramDownload)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(0.5);
BENCHMARK(BM_BareLoop)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(0.5);

BENCHMARK_MAIN();
