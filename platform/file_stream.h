// A file read as a byte stream: opened read-only as raw bytes, read in large
// blocks, sized at its length when it was opened.
#pragma once

#include <memory>
#include <string>

#include "common/bytes.h"
#include "common/byte_stream.h"
#include "platform/file_open.h"

namespace tavrin {

class TFileStream : public TByteStream {
 public:
  TAVRIN_CLASS_NAME(TFileStream)

  // The open file, or nullptr when it cannot be opened for reading or is not
  // a regular file.
  static std::shared_ptr<TFileStream> Open(const std::string& path);

  TFileStream(std::string path, TOsFilePtr file, int64_t size);

  static constexpr size_t kBlockSize = 1 << 18;

 protected:
  // Never yields more than the file's length at opening. A read error, or a
  // file that has shrunk since, raises TRuntimeException: a flasher must never
  // load a silently cut image.
  std::span<const uint8_t> NextBlock() override;

 private:
  std::string _path;
  TOsFilePtr _file;
  int64_t _remaining;
  TBytes _block;
};

}  // namespace tavrin
