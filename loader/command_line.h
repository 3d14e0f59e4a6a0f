// The road of one run, from the command line to the download.
#pragma once

#include <string>
#include <vector>

namespace tavrin {

// arguments[0] is the program's path, each further element one command-line
// argument, byte for byte. Checks for exactly one argument, reads the S-record
// file it names (a relative path is taken from the current directory), only
// then looks for the first free FT232R, and boots and loads the target behind
// it, closing the adapter at the end. Returns on success having written
// nothing; every failure is raised, and nothing is closed or undone on that
// road.
void Main(const std::vector<std::string>& arguments);

}  // namespace tavrin
