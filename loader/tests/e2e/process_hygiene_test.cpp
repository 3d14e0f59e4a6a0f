// What the program is started with, beyond its argument: a path naming a
// pipe or a device, and an error stream that nobody reads any more. The pipe
// is a POSIX fact; under wine that case is skipped.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "loader/tests/e2e/e2e_fixture.h"

namespace tavrin::e2e {
namespace {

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

}  // namespace
}  // namespace tavrin::e2e
