/*
 * Copies main's argc argv texts unchanged, program path first.
 */
#include "platform/arguments.h"

namespace tavrin {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

}  // namespace tavrin
