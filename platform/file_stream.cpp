/*
 * Reads a file as a byte stream of the length it had when opened. It reads in blocks of up to
 * kBlockSize bytes, reusing one buffer.
 */
#include "platform/file_stream.h"

#include <algorithm>

#include "common/runtime_exception.h"

namespace tavrin {

std::shared_ptr<TFileStream> TFileStream::Open(const std::string& path) {
  int64_t size = 0;
  TOsFilePtr file = OsOpenForReading(path, size);
  if (file == nullptr) return nullptr;
  return std::make_shared<TFileStream>(path, std::move(file), size);
}

TFileStream::TFileStream(std::string path, TOsFilePtr file, int64_t size)
    : TByteStream(size), _path(std::move(path)), _file(std::move(file)), _remaining(size) {}

std::span<const uint8_t> TFileStream::NextBlock() {
  if (_remaining <= 0) return {};
  // Sized once, on the first read: a 100-byte file gets a 100-byte buffer, and a larger file gets
  // kBlockSize.
  if (_block.empty()) _block.resize(static_cast<size_t>(std::min<int64_t>(_remaining, kBlockSize)));
  size_t wanted = static_cast<size_t>(std::min<int64_t>(_remaining, static_cast<int64_t>(_block.size())));
  int64_t count = OsRead(*_file, _block.data(), wanted);
  // A count of 0 while _remaining is still above 0 means the file has shrunk since it was opened.
  if (count <= 0) RaiseRuntime("Unable to read: \"" + _path + "\"");
  _remaining -= count;
  return {_block.data(), static_cast<size_t>(count)};
}

}  // namespace tavrin
