/*
 * Checks FolderOfPath through its POSIX and Windows forms, one table each, including roots, paths
 * without a separator and the empty path.
 */
#include <gtest/gtest.h>

#include "platform/path_folder.h"

namespace tavrin {
namespace {

TEST(PathFolderTest, PosixPaths) {
  const struct {
    const char* path;
    const char* folder;
  } cases[] = {
      {"/opt/tavrin/bin/tavrinload", "/opt/tavrin/bin"},
      {"/tavrinload", "/"},
      {"/", "/"},
      {"bin/tavrinload", "bin"},
      {"tavrinload", ""},
      {"", ""},
      // Only "/" separates on POSIX, and there are no drive names.
      {"/opt/a\\b/tavrinload", "/opt/a\\b"},
      {"C:/tavrinload", "C:"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PosixFolderOfPath(c.path), c.folder) << "path: " << c.path;
  }
}

// On Windows both slashes separate, and the separator right after a drive name stays as the root.
// "C:tavrinload.exe" has no separator, so it has no folder, and a path starting with two
// backslashes is cut like any other.
TEST(PathFolderTest, WindowsPaths) {
  const struct {
    const wchar_t* path;
    const wchar_t* folder;
  } cases[] = {
      {L"C:\\Tools\\Tavrin\\tavrinload.exe", L"C:\\Tools\\Tavrin"},
      {L"C:\\tavrinload.exe", L"C:\\"},
      {L"C:/tavrinload.exe", L"C:/"},
      {L"D:\\Tools/bin\\tavrinload.exe", L"D:\\Tools/bin"},
      {L"\\\\server\\share\\tavrinload.exe", L"\\\\server\\share"},
      {L"\\tavrinload.exe", L"\\"},
      {L"tavrinload.exe", L""},
      {L"C:tavrinload.exe", L""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WindowsFolderOfPath(c.path), c.folder);
  }
}

}  // namespace
}  // namespace tavrin
