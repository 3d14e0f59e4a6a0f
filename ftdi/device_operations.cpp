// The driver calls of the adapter objects. A failing call is raised with the
// call written out; the success path builds no text.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "common/text.h"
#include "ftdi/device.h"
#include "ftdi/exceptions.h"

namespace tavrin {

namespace {

// Addresses in call texts: upper-case hexadecimal, at least 8 digits.
std::string AddressText(const void* address) {
  return HexText(reinterpret_cast<uintptr_t>(address), 8);
}

std::string HandleText(d2xx::FT_HANDLE handle) { return "$" + AddressText(handle); }

std::string CallText(const char* entryPoint, std::initializer_list<std::string> arguments,
                     const char* closing = " ) : ") {
  std::string text = entryPoint;
  text += "( ";
  bool first = true;
  for (const std::string& argument : arguments) {
    if (!first) text += ", ";
    text += argument;
    first = false;
  }
  return text + closing;
}

// Out of line, so that the text building does not weigh on the calls that
// succeed: a download makes two of them per byte.
template <class CallTextOf>
[[noreturn, gnu::noinline, gnu::cold]] void RaiseCallFailure(d2xx::FT_STATUS status,
                                                            const CallTextOf& callText) {
  Raise(TFTDILibraryCallFailException::Create(callText() + TFTDIDLL::ErrToString(status)));
}

// callText is asked for only when the status is a failure.
template <class CallTextOf>
void Check(d2xx::FT_STATUS status, const CallTextOf& callText) {
  if (status != TFTDIDLL::FT_OK) [[unlikely]] RaiseCallFailure(status, callText);
}

}  // namespace

int32_t TFTDIUnknownDevice::Open() {
  if (_node->IsOpen() != 0) return 0;
  const int32_t index = _node->_friendGetIndex();
  // The open's text alone has no blank before its closing parenthesis.
  Check(_dll->FT_Open(index, &_hnd), [&] {
    return CallText("FT_Open", {DecimalText(index), HandleText(_hnd)}, ") : ");
  });
  _node->_friendSetOpen();
  return 0;
}

int32_t TFTDIUnknownDevice::Close() {
  if (_node->IsOpen() == 0) return 0;
  Check(_dll->FT_Close(_hnd), [&] { return CallText("FT_Close", {HandleText(_hnd)}); });
  _node->_friendSetClosed();
  _hnd = nullptr;
  return 0;
}

int32_t TFTDIUnknownDevice::SetBaudRate(int32_t baudRate) {
  Check(_dll->FT_SetBaudRate(_hnd, baudRate), [&] {
    return CallText("FT_SetBaudRate", {HandleText(_hnd), DecimalText(baudRate)});
  });
  return 0;
}

int32_t TFTDIUnknownDevice::SetDataCharacteristics(int32_t wordLength, uint8_t parity,
                                                   uint8_t stopBits) {
  // The driver takes stop bits before parity, and only a byte of word length.
  Check(_dll->FT_SetDataCharacteristics(_hnd, static_cast<uint8_t>(wordLength), stopBits, parity),
        [&] {
          return CallText("FT_SetDataCharacteristics",
                          {HandleText(_hnd), DecimalText(wordLength), DecimalText(stopBits),
                           DecimalText(parity)});
        });
  return 0;
}

int32_t TFTDIUnknownDevice::SetLatencyTimer(uint8_t milliseconds) {
  Check(_dll->FT_SetLatencyTimer(_hnd, milliseconds), [&] {
    return CallText("FT_SetLatencyTimer", {HandleText(_hnd), DecimalText(milliseconds)});
  });
  return 0;
}

int32_t TFTDIUnknownDevice::SetFlowControl(uint16_t flow, uint8_t xon, uint8_t xoff) {
  Check(_dll->FT_SetFlowControl(_hnd, flow, xon, xoff), [&] {
    return CallText("FT_SetFlowControl",
                    {HandleText(_hnd), DecimalText(flow), DecimalText(xon), DecimalText(xoff)});
  });
  return 0;
}

int32_t TFTDIUnknownDevice::SetTimeouts(int32_t readTimeout, int32_t writeTimeout) {
  Check(_dll->FT_SetTimeouts(_hnd, readTimeout, writeTimeout), [&] {
    return CallText("FT_SetTimeouts",
                    {HandleText(_hnd), DecimalText(readTimeout), DecimalText(writeTimeout)});
  });
  return 0;
}

int32_t TFTDIUnknownDevice::Reset() {
  Check(_dll->FT_ResetDevice(_hnd), [&] { return CallText("FT_ResetDevice", {HandleText(_hnd)}); });
  return 0;
}

int32_t TFTDIUnknownDevice::Write(const TBytes& data) {
  const int32_t length = static_cast<int32_t>(data.size());
  int32_t written = 0;
  Check(_dll->FT_Write(_hnd, data.data(), length, &written), [&] {
    return CallText("FT_Write", {HandleText(_hnd), "$" + AddressText(data.data()),
                                 DecimalText(length), DecimalText(written)});
  });
  return written;
}

TBytes TFTDIUnknownDevice::Read(int32_t count) {
  // A negative count asks for nothing, like 0: the driver is never handed a
  // length its buffer does not have. The one array, answered on every path,
  // is built in the caller's place.
  TBytes buffer(count > 0 ? static_cast<size_t>(count) : 0);
  if (buffer.empty()) return buffer;
  int32_t received = 0;
  Check(_dll->FT_Read(_hnd, buffer.data(), count, &received), [&] {
    return CallText("FT_Read", {HandleText(_hnd), AddressText(buffer.data()), DecimalText(count),
                                DecimalText(received)});
  });
  if (received != count) buffer = TBytes();
  return buffer;
}

int32_t TFTDI232RDevice::SetBitMode(uint8_t mask, uint8_t mode) {
  Check(_dll->FT_SetBitMode(_hnd, mask, mode), [&] {
    return CallText("FT_SetBitMode", {HandleText(_hnd), DecimalText(mask), DecimalText(mode)});
  });
  return 0;
}

}  // namespace tavrin
