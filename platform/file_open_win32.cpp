/*
 * Opens a file read-only on Windows through its UTF-16 path and accepts only disk files. It reads
 * in pieces whose size fits a DWORD. The handle lives in a heap TOsFile owned by TOsFilePtr, whose
 * closer closes the handle.
 */
#include <windows.h>

#include <algorithm>

#include "platform/file_open.h"
#include "platform/wide_text.h"

namespace tavrin {

struct TOsFile {
  HANDLE handle;
};

void TOsFileCloser::operator()(TOsFile* file) const {
  CloseHandle(file->handle);
  delete file;
}

TOsFilePtr OsOpenForReading(const std::string& path, int64_t& size) {
  if (path.empty() || path.find('\0') != std::string::npos) return nullptr;
  const std::wstring wide = WideFromLatin1(path);
  // A directory does not open without FILE_FLAG_BACKUP_SEMANTICS.
  HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  TOsFilePtr file(new TOsFile{handle});
  LARGE_INTEGER length;
  // GetFileType refuses pipes and character devices. Returning nullptr closes the handle through
  // the owning pointer.
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &length)) return nullptr;
  size = static_cast<int64_t>(length.QuadPart);
  return file;
}

int64_t OsRead(TOsFile& file, uint8_t* buffer, size_t capacity) {
  // ReadFile takes a DWORD count, so one call asks for at most 1 GiB, and the caller reads again
  // for the rest.
  DWORD wanted = static_cast<DWORD>(std::min<size_t>(capacity, 1u << 30));
  DWORD count = 0;
  if (!ReadFile(file.handle, buffer, wanted, &count, nullptr)) return -1;
  return static_cast<int64_t>(count);
}

}  // namespace tavrin
