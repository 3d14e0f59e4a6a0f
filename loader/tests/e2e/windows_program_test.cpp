// Roads that only a Windows build of the program has: a command line whose
// UTF-16 units have no Latin-1 character, and a program at a drive's root.
// Run under wine; elsewhere they are skipped.
#include <gtest/gtest.h>

#include <cstdlib>

#include "loader/tests/e2e/e2e_fixture.h"

namespace tavrin::e2e {
namespace {

class WindowsProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!TProgram::Get().IsWindows()) GTEST_SKIP() << "only a Windows program has this road";
    WriteFile(_scratch.Path() / "scenario.txt",
              BaseScenario(_scratch.Path() / "record") + kOneFreeFT232R);
  }

  TChildResult Run(TProgramRun run) {
    run.scenarioFile = _scratch.Path() / "scenario.txt";
    return TProgram::Get().Run(run);
  }

  TScratchFolder _scratch;
};

// U+20AC has no Latin-1 character, so the argument's text holds '?' there,
// which no Windows file name holds: neither the host file named with the
// euro sign nor one named with '?' is opened.
TEST_F(WindowsProgramTest, UnitAboveLatin1NamesNoFile) {
  const std::filesystem::path& dir = _scratch.Path();
  const std::string euroUtf8 = "\xE2\x82\xAC";
  WriteFile(dir / ("price" + euroUtf8 + ".srec"), ReadFile(TAVRIN_E2E_EXAMPLES_DIR "/demo.srec"));
  WriteFile(dir / "price?.srec", ReadFile(TAVRIN_E2E_EXAMPLES_DIR "/demo.srec"));
  const std::string folder = TProgram::Get().ProgramPath(dir) + "\\";

  TProgramRun run;
  run.arguments = {folder + "price" + euroUtf8 + ".srec"};
  run.rawArguments = true;
  const TChildResult result = Run(run);

  ASSERT_EQ(result.failure, "");
  EXPECT_EQ(result.exitStatus, 255);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "Unable to open: \"" + folder + "price?.srec\"");
  EXPECT_FALSE(ReadRunRecord(dir / "record").touched);
}

// wine's drive C: is the folder drive_c of its prefix.
std::filesystem::path DriveC() {
  const char* prefix = std::getenv("WINEPREFIX");
  if (prefix != nullptr && *prefix != '\0') return std::filesystem::path(prefix) / "drive_c";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr ? home : "") / ".wine" / "drive_c";
}

// The program at "C:\name.exe" enters "C:\", the root itself: entering "C:"
// would keep the current folder on C:, here C:\<name>, which holds a bad file
// of the same name.
TEST_F(WindowsProgramTest, ProgramAtADriveRootTakesRelativePathsFromTheRoot) {
  const std::filesystem::path root = DriveC();
  ASSERT_TRUE(std::filesystem::is_directory(root)) << root;
  const std::string name = _scratch.Path().filename().string();
  const std::filesystem::path program = root / (name + ".exe");
  const std::filesystem::path library = root / "ftd2xx.dll";
  const std::filesystem::path start = root / name;
  ASSERT_FALSE(std::filesystem::exists(library)) << "a driver library lies in C:\\ already";
  struct TCleanUp {
    std::vector<std::filesystem::path> paths;
    ~TCleanUp() {
      std::error_code ignored;
      for (const auto& path : paths) std::filesystem::remove_all(path, ignored);
    }
  } cleanUp{{program, library, root / (name + ".srec"), start}};
  std::filesystem::copy_file(TProgram::Get().Path(), program);
  std::filesystem::copy_file(TAVRIN_E2E_EXAMPLES_DIR "/demo.srec", root / (name + ".srec"));
  std::filesystem::create_directory(start);
  WriteFile(start / (name + ".srec"), "not an S-record file\n");

  TProgramRun run;
  run.arguments = {name + ".srec"};
  run.programOverride = program;
  run.workingDirectory = start;
  const TChildResult result = Run(run);

  ASSERT_EQ(result.failure, "");
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(ReadRunRecord(_scratch.Path() / "record").received.size(), 16u + 5096u);
}

}  // namespace
}  // namespace tavrin::e2e
