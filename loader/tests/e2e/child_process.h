// Runs a program as a separate process and captures exactly what it wrote and
// how it ended.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavrin::e2e {

inline constexpr int kChildTimeoutSeconds = 120;

// How one of the child's descriptors 0, 1 and 2 starts.
enum class TStreamSetUp {
  // stdin: /dev/null; stdout and stderr: a pipe read to its end into out and
  // err.
  kUsual,
  // Not open at all.
  kClosed,
  // The writing end of a pipe whose reading end is closed before the child
  // starts: a write gets EPIPE, or SIGPIPE ends the child.
  kReaderGone,
};

struct TChildRun {
  // argv[0] is the program; found through PATH when it holds no "/".
  std::vector<std::string> argv;
  // Changes to this process's environment: a value sets the variable, none
  // removes it.
  std::vector<std::pair<std::string, std::optional<std::string>>> environment;
  // The child's working directory; empty keeps this process's.
  std::string workingDirectory;
  // stdin, stdout and stderr in that order.
  std::array<TStreamSetUp, 3> streams{};
  // A child still running after this long is killed and reported as such.
  int timeoutSeconds = kChildTimeoutSeconds;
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

// The child starts with SIGPIPE at its default action whatever this process
// does with it.
TChildResult RunChild(const TChildRun& run);

}  // namespace tavrin::e2e
