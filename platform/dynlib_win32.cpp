/*
 * Opens a shared library and finds its exported functions through the Windows loader, which is
 * given the library name as UTF-16 made from Latin-1.
 */
#include <windows.h>

#include <string>

#include "platform/dynlib.h"
#include "platform/wide_text.h"

namespace tavrin::platform {

TModule OpenLibrary(const std::string& name) {
  return reinterpret_cast<TModule>(LoadLibraryW(WideFromLatin1(name).c_str()));
}

TProcAddress FindSymbol(TModule module, const std::string& name) {
  if (module == nullptr) return nullptr;
  return reinterpret_cast<TProcAddress>(GetProcAddress(static_cast<HMODULE>(module), name.c_str()));
}

}  // namespace tavrin::platform
