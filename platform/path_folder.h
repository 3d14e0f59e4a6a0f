// The folder part of a file path, shared by the start-up code of every
// platform: the path cut before its last separator.
#pragma once

#include <string>

namespace tavrin {

// A separator that names a root stays: a lone leading one ("/tavrinload"
// lives in "/") and, where paths have drive names, the one right after the
// drive ("C:\tavrinload.exe" lives in "C:\"). A path without a separator has
// no folder: the empty text.
template <class Char>
std::basic_string<Char> FolderOfPath(const std::basic_string<Char>& path, const Char* separators,
                                     bool driveNames) {
  const size_t cut = path.find_last_of(separators);
  if (cut == std::basic_string<Char>::npos) return {};
  const bool root = cut == 0 || (driveNames && cut == 2 && path[1] == Char(':'));
  return path.substr(0, root ? cut + 1 : cut);
}

inline std::string PosixFolderOfPath(const std::string& path) {
  return FolderOfPath(path, "/", false);
}

inline std::wstring WindowsFolderOfPath(const std::wstring& path) {
  return FolderOfPath(path, L"\\/", true);
}

}  // namespace tavrin
