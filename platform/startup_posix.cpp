#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/path_folder.h"
#include "platform/startup.h"

namespace tavrin {
namespace {

// The resolved path of the running executable; empty when it cannot be read.
std::string ExecutablePath() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n < 0) return {};
    if (static_cast<size_t>(n) < path.size()) {
      path.resize(static_cast<size_t>(n));
      return path;
    }
    // readlink cuts a long path without saying so: try again with more room.
    path.resize(path.size() * 2);
  }
}

}  // namespace

void OpenClosedStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open takes the lowest free number, fd itself: those below it are open
    // by now. Where even the null device cannot be opened nothing is left to
    // do.
    if (open("/dev/null", O_RDWR) < 0) return;
  }
}

void EnterExecutableFolder() {
  const std::string folder = PosixFolderOfPath(ExecutablePath());
  if (folder.empty()) return;
  if (chdir(folder.c_str()) != 0) {
    // Ignored: the current directory stays as it was.
  }
}

}  // namespace tavrin
