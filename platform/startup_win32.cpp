#include <windows.h>

#include <string>

#include "platform/path_folder.h"
#include "platform/startup.h"

namespace tavrin {
namespace {

// The longest path that the wide file functions take.
constexpr size_t kMaxWidePath = 32768;

// The full path of the running executable; empty when it cannot be read.
std::wstring ExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    // A path that filled the buffer was cut: try again with more room.
    if (path.size() >= kMaxWidePath) return {};
    path.resize(path.size() * 2);
  }
}

}  // namespace

void OpenClosedStandardStreams() {}

void EnterExecutableFolder() {
  const std::wstring folder = WindowsFolderOfPath(ExecutablePath());
  if (folder.empty()) return;
  // A failure is ignored: the current directory stays as it was.
  SetCurrentDirectoryW(folder.c_str());
}

}  // namespace tavrin
