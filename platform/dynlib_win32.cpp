#include <windows.h>

#include <string>

#include "platform/dynlib.h"

namespace tavrin::platform {

TModule OpenLibrary(const std::string& name) {
  // The name is 8-bit text, one character per byte; each byte becomes the
  // 16-bit character of the same code.
  std::wstring wide;
  wide.reserve(name.size());
  for (char c : name) wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
  return reinterpret_cast<TModule>(LoadLibraryW(wide.c_str()));
}

TProcAddress FindSymbol(TModule module, const std::string& name) {
  if (module == nullptr) return nullptr;
  return reinterpret_cast<TProcAddress>(GetProcAddress(static_cast<HMODULE>(module), name.c_str()));
}

}  // namespace tavrin::platform
