/*
 * Opens a file read-only on POSIX, refuses anything but a regular file, and reads it, retrying
 * calls that a signal interrupts. Each open file is a heap TOsFile holding its descriptor, owned
 * by TOsFilePtr, whose closer closes the descriptor and frees the holder.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_open.h"

namespace tavrin {

struct TOsFile {
  int fd;
};

void TOsFileCloser::operator()(TOsFile* file) const {
  ::close(file->fd);
  delete file;
}

TOsFilePtr OsOpenForReading(const std::string& path, int64_t& size) {
  if (path.empty() || path.find('\0') != std::string::npos) return nullptr;
  // Without O_NONBLOCK, opening a named pipe waits for a writer, maybe for
  // ever, before it can be refused.
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return nullptr;
  // Owned from here on, so each refusal below closes the descriptor through TOsFileCloser.
  TOsFilePtr file(new TOsFile{fd});
  struct stat status;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return nullptr;
  const int flags = ::fcntl(fd, F_GETFL);
  // Only the open needed O_NONBLOCK; the reads that follow run in blocking mode again.
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return nullptr;
  size = static_cast<int64_t>(status.st_size);
  return file;
}

int64_t OsRead(TOsFile& file, uint8_t* buffer, size_t capacity) {
  for (;;) {
    ssize_t count = ::read(file.fd, buffer, capacity);
    if (count >= 0) return static_cast<int64_t>(count);
    if (errno != EINTR) return -1;
  }
}

}  // namespace tavrin
