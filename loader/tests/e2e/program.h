// Where the program under test and the simulated driver are, and how to run
// the one against the other. Each can be overridden from the environment, so
// the same cases can run another build of the program, for example a Windows
// build under a runner such as wine:
//   TAVRINLOAD_E2E_PROGRAM   the program to run
//   TAVRINLOAD_E2E_RUNNER    words put before it on the command line
//   TAVRINLOAD_E2E_SIM_DIR   the folder holding the simulated driver library
//   TAVRINLOAD_E2E_PARTIAL_SIM_DIR
//                            the folder holding the library that exports only
//                            some entry points
//   TAVRINLOAD_E2E_LIBRARY_PATH_VARIABLE
//                            the variable through which the program's loader
//                            finds that folder (LD_LIBRARY_PATH here)
//   TAVRINLOAD_E2E_SYSTEM    "windows" for a Windows program run under wine;
//                            see TProgram
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "loader/tests/e2e/child_process.h"

namespace tavrin::e2e {

// The simulator reads its scenario from the file this variable names.
inline constexpr const char* kScenarioVariable = "TAVRIN_SIM_SCENARIO";

struct TProgramRun {
  // Texts of one byte per character, reaching the program byte for byte.
  std::vector<std::string> arguments;
  // Hands the arguments to the runner as they are instead, for a case about
  // what the program makes of a command line that no such text gives.
  bool rawArguments = false;
  std::filesystem::path scenarioFile;
  // Where the program's loader looks for the driver library; by default the
  // simulator's folder.
  std::filesystem::path libraryFolder;
  std::filesystem::path workingDirectory;
  // Runs this copy of the program instead of the one under test.
  std::filesystem::path programOverride;
  // stdin, stdout and stderr in that order.
  std::array<TStreamSetUp, 3> streams{};
  int timeoutSeconds = kChildTimeoutSeconds;
};

// A Windows program (TAVRINLOAD_E2E_SYSTEM=windows) differs from a native
// one in four ways, all handled here so that the cases stay the same:
// - it names host files by wine's drive Z: ("/tmp/a" is "Z:\tmp\a");
// - its file names are UTF-16, which wine keeps on the host as UTF-8, so the
//   program's "caf\xE9" is the host's "caf\xC3\xA9";
// - its arguments reach it through wine's UTF-8 command line, each Latin-1
//   character as the UTF-16 unit of the same value;
// - its loader finds ftd2xx.dll beside the program, not through a variable:
//   the program under test must have the simulator's library beside it, a
//   run with another library folder runs a copy of the program placed with
//   that folder's files, and a program override gets the library beside it.
class TProgram {
 public:
  static const TProgram& Get();

  const std::string& Path() const { return _path; }
  const std::string& PartialSimFolder() const { return _partialSimDir; }
  bool IsWindows() const { return _windows; }
  TChildResult Run(const TProgramRun& run) const;

  // The text by which the program names a host file or folder.
  std::string ProgramPath(const std::filesystem::path& hostPath) const;
  // What the program puts between a folder and a name.
  char Separator() const { return _windows ? '\\' : '/'; }
  // The host's name of the file that the program calls name.
  std::filesystem::path HostName(const std::string& name) const;

 private:
  TProgram();

  std::string _path;
  std::vector<std::string> _runner;
  std::string _simDir;
  std::string _partialSimDir;
  std::string _libraryPathVariable;
  bool _windows;
};

}  // namespace tavrin::e2e
