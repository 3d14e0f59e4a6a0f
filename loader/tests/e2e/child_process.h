// Runs a program as a separate process and captures exactly what it wrote and
// how it ended.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavrin::e2e {

struct TChildRun {
  // argv[0] is the program; found through PATH when it holds no "/".
  std::vector<std::string> argv;
  // Changes to this process's environment: a value sets the variable, none
  // removes it.
  std::vector<std::pair<std::string, std::optional<std::string>>> environment;
  // The child's working directory; empty keeps this process's.
  std::string workingDirectory;
  // A child still running after this long is killed and reported as such.
  int timeoutSeconds = 120;
};

struct TChildResult {
  // The exit status (0 to 255) of a child that ended by itself; -1 when it
  // was killed by a signal or could not be started.
  int exitStatus = -1;
  std::string out;
  std::string err;
  // Why the child has no exit status, for the test's message.
  std::string failure;
};

TChildResult RunChild(const TChildRun& run);

}  // namespace tavrin::e2e
