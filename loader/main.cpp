/*
 * Prepares the standard streams, then runs Main on the program's arguments inside RunReported,
 * which hands failures to WriteErrorText and gives the exit status.
 */
#include "loader/command_line.h"
#include "loader/top_level.h"
#include "platform/arguments.h"
#include "platform/error_output.h"
#include "platform/startup.h"

int main(int argc, char** argv) {
  tavrin::OpenClosedStandardStreams();
  return tavrin::RunReported(
      [&] {
        tavrin::EnterExecutableFolder();
        tavrin::Main(tavrin::ProgramArguments(argc, argv));
      },
      tavrin::WriteErrorText);
}
