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
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "loader/tests/e2e/child_process.h"

namespace tavrin::e2e {

// The simulator reads its scenario from the file this variable names.
inline constexpr const char* kScenarioVariable = "TAVRIN_SIM_SCENARIO";

struct TProgramRun {
  std::vector<std::string> arguments;
  std::filesystem::path scenarioFile;
  // Where the program's loader looks for the driver library; by default the
  // simulator's folder.
  std::filesystem::path libraryFolder;
  std::filesystem::path workingDirectory;
  // Runs this copy of the program instead of the one under test.
  std::filesystem::path programOverride;
};

class TProgram {
 public:
  static const TProgram& Get();

  const std::string& Path() const { return _path; }
  const std::string& PartialSimFolder() const { return _partialSimDir; }
  TChildResult Run(const TProgramRun& run) const;

 private:
  TProgram();

  std::string _path;
  std::vector<std::string> _runner;
  std::string _simDir;
  std::string _partialSimDir;
  std::string _libraryPathVariable;
};

}  // namespace tavrin::e2e
