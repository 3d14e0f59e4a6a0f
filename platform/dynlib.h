// Run-time loading of shared libraries. A loaded library stays loaded until
// the process ends: there is deliberately no way to unload one.
#pragma once

#include <string>

namespace tavrin::platform {

// An opaque loaded library; null means none.
using TModule = void*;
// The address of an exported function, as a generic function pointer; cast
// it to the function's own pointer type before calling.
using TProcAddress = void (*)();

// Loads a library by file name; where a bare name is looked for is the
// system loader's rule. Answers null when it cannot be loaded.
TModule OpenLibrary(const std::string& name);

// The address of the function that the library exports under the name, or
// null when it exports none.
TProcAddress FindSymbol(TModule module, const std::string& name);

}  // namespace tavrin::platform
