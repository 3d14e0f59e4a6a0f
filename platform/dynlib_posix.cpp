#include <dlfcn.h>

#include "platform/dynlib.h"

namespace tavrin::platform {

namespace {

// The vendor ships its library for other systems as lib<name>.so, so a bare
// Windows name such as "ftd2xx.dll" is asked for as "libftd2xx.so".
std::string SystemFileName(const std::string& name) {
  static const std::string kWindowsSuffix = ".dll";
  const bool bare = name.find('/') == std::string::npos;
  const bool windows =
      name.size() > kWindowsSuffix.size() &&
      name.compare(name.size() - kWindowsSuffix.size(), kWindowsSuffix.size(), kWindowsSuffix) == 0;
  if (!bare || !windows) return name;
  return "lib" + name.substr(0, name.size() - kWindowsSuffix.size()) + ".so";
}

}  // namespace

TModule OpenLibrary(const std::string& name) {
  return dlopen(SystemFileName(name).c_str(), RTLD_NOW | RTLD_LOCAL);
}

TProcAddress FindSymbol(TModule module, const std::string& name) {
  if (module == nullptr) return nullptr;
  return reinterpret_cast<TProcAddress>(dlsym(module, name.c_str()));
}

}  // namespace tavrin::platform
