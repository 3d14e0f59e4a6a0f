// The operating system's side of reading a file: open read-only as raw bytes,
// read blocks, close. One implementation per system, chosen by CMake.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace tavrin {

struct TOsFile;

struct TOsFileCloser {
  void operator()(TOsFile* file) const;
};

using TOsFilePtr = std::unique_ptr<TOsFile, TOsFileCloser>;

// Opens a regular file for reading and gives its length in bytes; nullptr
// when the path is empty, holds a NUL, or names nothing that can be opened
// so: a directory, a pipe or a device, refused without waiting for a writer.
// Each character of the path is one byte (Latin-1).
TOsFilePtr OsOpenForReading(const std::string& path, int64_t& size);

// Reads up to capacity bytes: answers how many, 0 at the end of the file and
// -1 when the system reports a read error.
int64_t OsRead(TOsFile& file, uint8_t* buffer, size_t capacity);

}  // namespace tavrin
