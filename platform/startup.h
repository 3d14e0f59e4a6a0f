// The program's start-up steps, run before anything reads the command line.
#pragma once

namespace tavrin {

// Opens the null device on each of descriptors 0, 1 and 2 that is closed.
// A file opened later, by the program or by the driver library, would take
// the lowest free number, and the error text written to descriptor 2 would
// land in it. Runs first, before anything is opened. Does nothing on
// Windows, whose standard streams are handles of their own.
void OpenClosedStandardStreams();

// The folder that holds the running executable becomes the current
// directory, so a relative path argument names a file beside the program,
// not one in the folder the program was started from. A failure to find or
// enter the folder is ignored: the current directory then stays as it was.
void EnterExecutableFolder();

}  // namespace tavrin
