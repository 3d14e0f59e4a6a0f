// What the program is started with, beyond its argument: a path naming a
// pipe or a device, an error stream that nobody reads any more, and no
// standard streams at all. The pipe and the closed descriptors are POSIX
// facts; under wine those cases are skipped.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <regex>
#include <sstream>

#include "loader/boot_password.h"
#include "loader/tests/e2e/e2e_fixture.h"

namespace tavrin::e2e {
namespace {

constexpr std::array kAllClosed = {TStreamSetUp::kClosed, TStreamSetUp::kClosed,
                                   TStreamSetUp::kClosed};
const TBytes kSmallImage = {0xC3, 0x00, 0x7E};

class ProcessHygieneTest : public testing::Test {
 protected:
  // Runs the program against a free FT232R, and scenario's lines after it.
  TChildResult Run(TProgramRun run, const std::string& scenario = "") {
    WriteFile(Dir() / "scenario.txt", BaseScenario(Dir() / "record") + kOneFreeFT232R + scenario);
    run.scenarioFile = Dir() / "scenario.txt";
    return TProgram::Get().Run(run);
  }

  const std::filesystem::path& Dir() const { return _scratch.Path(); }
  TRunRecord Record() const { return ReadRunRecord(Dir() / "record"); }

  // A file of kSmallImage at 0x1000, as the program names it.
  std::string SmallImageFile() const {
    const std::filesystem::path path = Dir() / "small.srec";
    WriteFile(path, SRecordLine("S0", 2, 0, {}) + SRecordLine("S3", 4, 0x1000, kSmallImage) +
                        SRecordLine("S7", 4, 0x1000, {}));
    return TProgram::Get().ProgramPath(path);
  }

  TScratchFolder _scratch;
};

// Opening a pipe for reading waits for a writer, which a pipe made for the
// case never gets: the bound turns a program that waits into a failure.
TEST_F(ProcessHygieneTest, PipeOrDeviceIsRefusedWithoutWaiting) {
  if (TProgram::Get().IsWindows()) GTEST_SKIP() << "a named pipe in a folder is a POSIX fact";
  const std::filesystem::path fifo = Dir() / "image.srec";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo.string(), std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    TProgramRun run;
    run.arguments = {path};
    run.timeoutSeconds = 10;
    const TChildResult result = Run(run);

    ASSERT_EQ(result.failure, "");
    EXPECT_EQ(result.exitStatus, 255);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "Unable to open: \"" + path + "\"");
    EXPECT_FALSE(Record().touched) << "the driver was asked after a refused file";
  }
}

// Nobody reads the error text, which must not end the program before it
// gives its status.
TEST_F(ProcessHygieneTest, ErrorStreamWithoutReaderStillEndsWithStatus255) {
  // No argument: "Invalid argument".
  TProgramRun run;
  run.streams[2] = TStreamSetUp::kReaderGone;
  const TChildResult result = Run(run);

  ASSERT_EQ(result.failure, "");
  EXPECT_EQ(result.exitStatus, 255);
  EXPECT_EQ(result.out, "");
  EXPECT_FALSE(Record().touched);
}

// With 0, 1 and 2 closed, the files that the driver opens would take their
// numbers, and the error text written to 2 would land in one of them.
TEST_F(ProcessHygieneTest, ClosedStandardStreamsKeepTheErrorTextOutOfOtherFiles) {
  if (TProgram::Get().IsWindows()) GTEST_SKIP() << "descriptors 0 to 2 are a POSIX fact";
  TProgramRun run;
  run.arguments = {SmallImageFile()};
  run.streams = kAllClosed;
  // The target stays silent: the first password byte is the only one sent.
  const TChildResult result = Run(run, "echo-stop 0\n");

  ASSERT_EQ(result.failure, "");
  EXPECT_EQ(result.exitStatus, 255);
  // Read as they are: a text among the call lines would not parse.
  EXPECT_EQ(ReadFile(Dir() / "record" / "received.bin"),
            std::string(1, static_cast<char>(kBootPassword[0])));
  const std::string calls = ReadFile(Dir() / "record" / "calls.txt");
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), '\n') << "something follows the last call line";
  const std::regex callLine(R"([0-9]+\.[0-9]{3} FT_[A-Za-z]+( [^ ]+)* -> -?[0-9]+( [a-z]+=[^ ]+)*)");
  std::istringstream lines(calls);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_TRUE(std::regex_match(line, callLine)) << "not a call line: \"" << line << "\"";
  }
}

TEST_F(ProcessHygieneTest, ClosedStandardStreamsStillLoad) {
  if (TProgram::Get().IsWindows()) GTEST_SKIP() << "descriptors 0 to 2 are a POSIX fact";
  TProgramRun run;
  run.arguments = {SmallImageFile()};
  run.streams = kAllClosed;
  const TChildResult result = Run(run);

  ASSERT_EQ(result.failure, "");
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(Record().received, ExpectedDownload(0x1000, kSmallImage));
}

}  // namespace
}  // namespace tavrin::e2e
