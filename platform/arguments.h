// The command line as the program's texts.
#pragma once

#include <string>
#include <vector>

namespace tavrin {

// Element 0 is the program's path, then each argument in order, one
// character per byte as the argument stood: on POSIX the bytes of argv; on
// Windows the UTF-16 command line, each unit mapped as Latin1FromWide does
// (the 8-bit argv that Windows hands to main is in the ANSI code page, which
// would turn, say, U+20AC into byte 128). argc and argv are main's.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace tavrin
