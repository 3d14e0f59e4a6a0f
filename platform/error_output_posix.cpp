#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/error_output.h"

namespace tavrin {

void WriteErrorText(std::string_view text) {
  // An error stream whose reader has gone would raise SIGPIPE and end the
  // process before it gives its exit status; ignored, the write fails with
  // EPIPE instead.
  signal(SIGPIPE, SIG_IGN);
  const char* next = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t n = write(STDERR_FILENO, next, left);
    if (n < 0 && errno == EINTR) continue;
    // Nowhere is left to report a failing error stream.
    if (n <= 0) return;
    next += n;
    left -= static_cast<size_t>(n);
  }
}

}  // namespace tavrin
