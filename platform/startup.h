// The program's start-up step, run before anything reads the command line:
// the folder that holds the running executable becomes the current
// directory, so a relative path argument names a file beside the program,
// not one in the folder the program was started from.
#pragma once

namespace tavrin {

// A failure to find or enter the folder is ignored: the current directory
// then stays as it was.
void EnterExecutableFolder();

}  // namespace tavrin
