#include "loader/tavrin_device.h"

#include "common/runtime_exception.h"
#include "ftdi/dll.h"
#include "loader/boot_password.h"
#include "platform/sleep.h"

namespace tavrin {
namespace {

// The target's boot mode listens at 9600 baud, 8 data bits, no parity, one
// stop bit, with no flow control. A 1 ms latency timer hands each echo over
// at once instead of after the adapter's default 16 ms, which would dominate
// a download that waits for every byte's echo.
struct TSerialLine {
  int32_t baudRate;
  int32_t wordLength;
  uint8_t parity;
  uint8_t stopBits;
  uint8_t latencyMs;
  uint16_t flowControl;
  uint8_t xon;
  uint8_t xoff;
  int32_t readTimeoutMs;
  int32_t writeTimeoutMs;
};

constexpr TSerialLine kBootSerialLine = {
    .baudRate = 9600,
    .wordLength = TFTDIDLL::FT_BITS_8,
    .parity = TFTDIDLL::FT_PARITY_NONE,
    .stopBits = TFTDIDLL::FT_STOP_BITS_1,
    .latencyMs = 1,
    .flowControl = TFTDIDLL::FT_FLOW_NONE,
    // Unused without XON/XOFF flow control, but the driver takes them anyway.
    .xon = 0x11,
    .xoff = 0x13,
    // Also how long a target that stops echoing holds up the failing step.
    .readTimeoutMs = 500,
    .writeTimeoutMs = 500,
};

// One setting of the CBUS pins and how long it must hold before the next.
struct TCbusStep {
  uint8_t mask;
  int32_t holdMs;
};

using D = TFTDI232RDevice;

// CBUS2 high with CBUS3 driven low, then CBUS3 released, then CBUS2 low. The
// last setting stays for the whole download, and the first password byte goes
// out straight after it.
constexpr TCbusStep kBootModeSequence[] = {
    {D::CB3_OUT | D::CB2_OUT | D::CB2_HI, 20},
    {D::CB2_OUT | D::CB3_HI | D::CB2_HI, 10},
    {D::CB2_OUT, 0},
};

// The four bytes of a 32-bit value, most significant first; a negative value
// goes out in its two's-complement form.
TBytes BigEndianBytes(int32_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  return {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
          static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
}

// Sends count bytes one at a time, each taken from next() as it goes out, and
// answers 1 when every one came back as its own echo, 0 at the first that did
// not, sending none after it.
template <class TNextByte>
int32_t ExchangeEach(TFTDI232RDevice& adapter, size_t count, TNextByte next) {
  // One array of one byte carries every byte in turn: the driver does not
  // keep it past the write, and a download of megabytes then costs no
  // allocation per byte on the way out.
  TBytes single(1);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t byte = next();
    single[0] = byte;
    const int32_t written = adapter.Write(single);
    // A byte the driver did not take asks for no echo: a read of 0 answers
    // empty at once.
    const TBytes echo = adapter.Read(written);
    if (echo.empty() || echo[0] != byte) return 0;
  }
  return 1;
}

}  // namespace

std::shared_ptr<TavrinDevice> TavrinDevice::Create(std::shared_ptr<TFTDI232RDevice> adapter) {
  auto device = std::make_shared<TavrinDevice>();
  device->_d = std::move(adapter);
  return device;
}

int32_t TavrinDevice::Open() {
  const TSerialLine& line = kBootSerialLine;
  _d->Open();
  _d->Reset();
  _d->SetBaudRate(line.baudRate);
  _d->SetDataCharacteristics(line.wordLength, line.parity, line.stopBits);
  _d->SetLatencyTimer(line.latencyMs);
  _d->SetFlowControl(line.flowControl, line.xon, line.xoff);
  _d->SetTimeouts(line.readTimeoutMs, line.writeTimeoutMs);
  return 0;
}

int32_t TavrinDevice::StartSerialBootloader() {
  for (const TCbusStep& step : kBootModeSequence) {
    _d->SetBitMode(step.mask, D::BITMODE_BIT_BANG);
    SleepMilliseconds(step.holdMs);
  }
  return 0;
}

int32_t TavrinDevice::LoadImage(TImage& image) {
  // The target echoes an item in full and, when it refuses it, stops
  // echoing: a refusal shows while the next item goes out, so each step's
  // message names the item before it.
  if (!_prvExchange(TBytes(kBootPassword.begin(), kBootPassword.end()))) {
    RaiseRuntime("echo incorrect");
  }
  if (!_prvExchange(BigEndianBytes(image.Base()))) RaiseRuntime("password not accepted");
  if (!_prvExchange(BigEndianBytes(image.Size()))) RaiseRuntime("address not accepted");
  // The data goes out straight from the image, byte by byte as GetNext
  // yields it, so an image of any size is never held twice.
  const auto size = static_cast<size_t>(image.Size());
  if (!ExchangeEach(*_d, size, [&image] { return image.GetNext(); })) RaiseRuntime("data load failure");
  return 0;
}

int32_t TavrinDevice::Close() {
  _d->Close();
  return 0;
}

int32_t TavrinDevice::_prvExchange(const TBytes& bytes) {
  return ExchangeEach(*_d, bytes.size(), [&bytes, i = size_t{0}]() mutable { return bytes[i++]; });
}

}  // namespace tavrin
