// How a fuzz target reports a broken property: the reason on stderr, then an
// abort, which libFuzzer records with the input as a crash.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tavrin::fuzz {

[[noreturn]] inline void Fail(const std::string& reason) {
  std::fprintf(stderr, "property failed: %s\n", reason.c_str());
  std::abort();
}

}  // namespace tavrin::fuzz
