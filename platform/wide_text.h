// The program's texts are Latin-1, one byte per character; the Windows
// interfaces take and give UTF-16. Kept free of system headers so that the
// mapping is tested on every system.
#pragma once

#include <string>
#include <string_view>

namespace tavrin {

// Each byte becomes the UTF-16 unit of the same value.
std::wstring WideFromLatin1(std::string_view text);

// Each unit up to 255 becomes the byte of the same value. A unit above 255
// has no Latin-1 character and becomes '?', as Windows' own conversion to an
// 8-bit code page writes a character it cannot map; '?' is no character of
// a Windows file name, so a path that held one names no file.
std::string Latin1FromWide(std::wstring_view text);

}  // namespace tavrin
