// Splits a byte stream into lines: a line ends at a line feed, at a NUL byte
// or at the end of the stream; the ending byte is consumed. Carriage returns
// are dropped wherever they stand. Each byte is one character of the same
// code; a line has no length limit.
#pragma once

#include <string>
#include <string_view>

#include "common/byte_stream.h"

namespace tavrin {

class TLineReader {
 public:
  explicit TLineReader(TByteStream& stream) : _stream(stream) {}

  // The next line, valid until the next call.
  std::string_view ReadLine();
  // Whether every byte of the stream has been taken.
  bool AtEnd() const { return _stream.Position() == _stream.Size(); }

 private:
  TByteStream& _stream;
  // Holds a line only when it spans blocks or held a carriage return; other
  // lines are handed out straight from the stream's block.
  std::string _joined;
};

// The index of the first line feed, NUL or carriage return in bytes, or
// bytes.size() when there is none.
size_t FindLineBreak(std::string_view bytes);

}  // namespace tavrin
