#include "loader/tests/e2e/program.h"

#include <cstdlib>
#include <sstream>

namespace tavrin::e2e {
namespace {

std::string FromEnvironment(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : fallback;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

}  // namespace

const TProgram& TProgram::Get() {
  static const TProgram program;
  return program;
}

TProgram::TProgram()
    : _path(FromEnvironment("TAVRINLOAD_E2E_PROGRAM", TAVRIN_E2E_PROGRAM)),
      _runner(Words(FromEnvironment("TAVRINLOAD_E2E_RUNNER", ""))),
      _simDir(FromEnvironment("TAVRINLOAD_E2E_SIM_DIR", TAVRIN_E2E_SIM_DIR)),
      _partialSimDir(
          FromEnvironment("TAVRINLOAD_E2E_PARTIAL_SIM_DIR", TAVRIN_E2E_PARTIAL_SIM_DIR)),
      _libraryPathVariable(
          FromEnvironment("TAVRINLOAD_E2E_LIBRARY_PATH_VARIABLE", "LD_LIBRARY_PATH")) {}

TChildResult TProgram::Run(const TProgramRun& run) const {
  TChildRun child;
  child.argv = _runner;
  child.argv.push_back(run.programOverride.empty() ? _path : run.programOverride.string());
  child.argv.insert(child.argv.end(), run.arguments.begin(), run.arguments.end());
  child.environment = {
      {_libraryPathVariable, run.libraryFolder.empty() ? _simDir : run.libraryFolder.string()},
      {kScenarioVariable, run.scenarioFile.string()},
  };
  child.workingDirectory = run.workingDirectory.string();
  return RunChild(child);
}

}  // namespace tavrin::e2e
