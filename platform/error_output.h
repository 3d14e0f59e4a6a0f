// The one place where the program writes: its failure text on the standard
// error stream.
#pragma once

#include <string_view>

namespace tavrin {

// Writes the text's bytes as they are, one byte per character, with nothing
// added (no line end) and nothing translated, and flushes them before it
// returns. Allocates nothing, so it still works when memory has run out.
void WriteErrorText(std::string_view text);

}  // namespace tavrin
