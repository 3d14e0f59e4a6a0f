#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/error_output.h"

namespace tavrin {

void WriteErrorText(std::string_view text) {
  // In text mode the C runtime would turn a line feed inside a text into
  // CR LF; the text must reach the stream byte for byte.
  // A process started without an error stream has no descriptor for it;
  // the runtime's parameter check would end the process on one.
  const int descriptor = _fileno(stderr);
  if (descriptor >= 0) _setmode(descriptor, _O_BINARY);
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace tavrin
