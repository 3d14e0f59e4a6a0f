/*
 * Builds each run of the program under test. TProgram::Get makes one instance on first use and
 * reads paths, runner words and the system from environment variables, with the build's defines as
 * fallbacks. Run turns a TProgramRun into a TChildRun for RunChild. For a Windows program it
 * rewrites paths to drive Z:, converts arguments from Latin-1 to UTF-8 and places the driver
 * library beside the program by copying files. For a native program it points the loader's path
 * variable at the library folder instead.
 */
#include "loader/tests/e2e/program.h"

#include <cstdlib>
#include <optional>
#include <sstream>

#include "loader/tests/e2e/e2e_fixture.h"

namespace tavrin::e2e {
namespace {

std::string FromEnvironment(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  // A variable that is set but empty counts as unset, so an empty export falls back to the build's
  // value.
  return value != nullptr && *value != '\0' ? value : fallback;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  // The runner text is split on whitespace. An empty runner gives no words, so argv then starts
  // with the program itself.
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string Utf8FromLatin1(const std::string& text) {
  std::string utf8;
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x80) {
      utf8.push_back(c);
    } else {
      // Every Latin-1 byte from 0x80 up takes two UTF-8 bytes: for example 0xE9 becomes C3 A9, and
      // 0xFF becomes C3 BF.
      utf8.push_back(static_cast<char>(0xC0 | (code >> 6)));
      utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  return utf8;
}

// Places every file of from beside the program in to, unless one of that
// name is there already.
void CopyFiles(const std::filesystem::path& from, const std::filesystem::path& to) {
  for (const auto& entry : std::filesystem::directory_iterator(from)) {
    if (entry.is_regular_file()) {
      // skip_existing leaves any file already beside the program as it is, so repeated runs can
      // copy into the same folder.
      std::filesystem::copy_file(entry.path(), to / entry.path().filename(),
                                 std::filesystem::copy_options::skip_existing);
    }
  }
}

}  // namespace

const TProgram& TProgram::Get() {
  // A function-local static is built once, on the first call, so the environment is read only once
  // per test process.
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
          FromEnvironment("TAVRINLOAD_E2E_LIBRARY_PATH_VARIABLE", "LD_LIBRARY_PATH")),
      _windows(FromEnvironment("TAVRINLOAD_E2E_SYSTEM", "") == "windows") {}

std::string TProgram::ProgramPath(const std::filesystem::path& hostPath) const {
  std::string path = hostPath.string();
  // A native program sees host paths unchanged. For Windows, "/tmp/a" becomes "Z:\tmp\a".
  if (!_windows) return path;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return "Z:" + path;
}

std::filesystem::path TProgram::HostName(const std::string& name) const {
  return _windows ? Utf8FromLatin1(name) : name;
}

TChildResult TProgram::Run(const TProgramRun& run) const {
  std::filesystem::path program = _path;
  if (!run.programOverride.empty()) program = run.programOverride;
  TChildRun child;
  child.workingDirectory = run.workingDirectory.string();
  child.streams = run.streams;
  child.timeoutSeconds = run.timeoutSeconds;
  // The copy folder is made only when it is needed. It lives until Run returns, after RunChild has
  // finished with the copied program.
  std::optional<TScratchFolder> copy;
  if (_windows) {
    if (!run.programOverride.empty()) {
      // An override is given the library beside it in place: the requested folder's files, or by
      // default the simulator's.
      CopyFiles(run.libraryFolder.empty() ? std::filesystem::path(_simDir) : run.libraryFolder,
                program.parent_path());
    } else if (!run.libraryFolder.empty()) {
      // With another library folder, the program under test is copied into a fresh folder together
      // with that folder's files. This leaves the original program's own neighbouring library
      // untouched for other cases.
      copy.emplace();
      std::filesystem::copy_file(program, copy->Path() / program.filename());
      CopyFiles(run.libraryFolder, copy->Path());
      program = copy->Path() / program.filename();
    }
    // The runner reads its command line in the locale's character set.
    child.environment = {{"LC_ALL", "C.UTF-8"}, {kScenarioVariable, ProgramPath(run.scenarioFile)}};
  } else {
    // The library path variable is set to the single folder, replacing any value this process had.
    child.environment = {
        {_libraryPathVariable, run.libraryFolder.empty() ? _simDir : run.libraryFolder.string()},
        {kScenarioVariable, run.scenarioFile.string()},
    };
  }
  // Runner words such as the wine command come first, then the program, then its arguments.
  child.argv = _runner;
  child.argv.push_back(program.string());
  for (const std::string& argument : run.arguments) {
    // rawArguments skips the conversion, so a case can hand wine bytes that no Latin-1 text would
    // produce.
    child.argv.push_back(_windows && !run.rawArguments ? Utf8FromLatin1(argument) : argument);
  }
  return RunChild(child);
}

}  // namespace tavrin::e2e
