/*
 * Rebuilds the arguments from the UTF-16 command line, split by CommandLineToArgvW and narrowed
 * per unit by Latin1FromWide; main's argc and argv go unused.
 */
#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <new>

#include "platform/arguments.h"
#include "platform/wide_text.h"

namespace tavrin {

std::vector<std::string> ProgramArguments(int, char**) {
  int count = 0;
  // LocalFree frees the list on each exit, a throw included.
  const std::unique_ptr<LPWSTR, decltype(&LocalFree)> list(
      CommandLineToArgvW(GetCommandLineW(), &count), &LocalFree);
  // It fails only for want of memory.
  if (!list) throw std::bad_alloc();
  std::vector<std::string> arguments;
  arguments.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) arguments.push_back(Latin1FromWide(list.get()[i]));
  return arguments;
}

}  // namespace tavrin
