/*
 * Checks the record directive: without it nothing is logged or written. With it, each raw call is
 * logged with milliseconds since the first logged call, and the bytes that reached the target are
 * kept. With a directory argument, the same record goes to calls.txt and received.bin in that
 * directory and is complete even when the process ends without cleanup. Each test gets its own
 * temporary directory, named by the test and a random number, and TearDown removes it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "sim_fixture.h"

namespace tavrin::sim {
namespace {

std::string FileText(const std::filesystem::path& path) {
  // Binary mode, so that the received bytes and the line ends compare exactly.
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class RecordTest : public SimulatorTest {
 protected:
  void SetUp() override {
    SimulatorTest::SetUp();
    const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
    // The random suffix keeps repeated or parallel runs of the same test from sharing a directory.
    _directory = std::filesystem::path(testing::TempDir()) /
                 ("tavrin-sim-" + test + "-" + std::to_string(std::random_device()()));
  }
  void TearDown() override { std::filesystem::remove_all(_directory); }

  std::string RecordLine() const { return "record \"" + _directory.generic_string() + "\"\n"; }

  // A short run: open, boot, two echoed bytes.
  void Run() {
    d2xx::FT_HANDLE handle = OpenFirst();
    Drive(handle, kBootSequence);
    Exchange(handle, {0xAB, 0x00});
  }

  std::filesystem::path _directory;
};

// The handle for index 0 without a handle-base, the 500 ms time-outs set by OpenFirst, the three
// pin settings of the boot sequence, then one write and one read for each of the two bytes.
constexpr const char* kRunCalls =
    "FT_Open 0 -> 0 handle=$00010000\n"
    "FT_SetTimeouts $00010000 500 500 -> 0\n"
    "FT_SetBitMode $00010000 196 32 -> 0\n"
    "FT_SetBitMode $00010000 76 32 -> 0\n"
    "FT_SetBitMode $00010000 64 32 -> 0\n"
    "FT_Write $00010000 1 -> 0 written=1\n"
    "FT_Read $00010000 1 -> 0 received=1\n"
    "FT_Write $00010000 1 -> 0 written=1\n"
    "FT_Read $00010000 1 -> 0 received=1\n";

TEST_F(RecordTest, NothingIsRecordedUnlessAsked) {
  Use(kBoard);
  Run();
  EXPECT_EQ(Client().TimedCalls(), "");
  EXPECT_EQ(Client().Received(), TBytes());
  EXPECT_FALSE(std::filesystem::exists(_directory));
}

TEST_F(RecordTest, CallsAreStampedWithMillisecondsSinceTheFirst) {
  Use(std::string(kBoard) + "record\n");
  Run();
  EXPECT_EQ(Client().Calls(), kRunCalls);
  EXPECT_EQ(Client().Received(), (TBytes{0xAB, 0x00}));
  std::istringstream lines(Client().TimedCalls());
  std::vector<double> stamps;
  std::string line;
  while (std::getline(lines, line)) stamps.push_back(std::stod(line.substr(0, line.find(' '))));
  ASSERT_EQ(stamps.size(), 9u);
  EXPECT_EQ(Client().TimedCalls().substr(0, 6), "0.000 ");
  for (size_t i = 1; i < stamps.size(); ++i) EXPECT_LE(stamps[i - 1], stamps[i]);
  // The waits of the boot sequence show between the pin settings.
  EXPECT_GE(stamps[3] - stamps[2], 20.0);
  EXPECT_GE(stamps[4] - stamps[3], 10.0);
}

TEST_F(RecordTest, TheFilesHoldTheSameRecord) {
  Use(std::string(kBoard) + RecordLine());
  Run();
  EXPECT_EQ(FileText(_directory / "calls.txt"), Client().TimedCalls());
  EXPECT_EQ(FileText(_directory / "received.bin"), std::string("\xAB\x00", 2));
  // A new scenario starts the files afresh.
  Use(std::string(kBoard) + RecordLine());
  EXPECT_EQ(FileText(_directory / "calls.txt"), "");
}

TEST_F(RecordTest, AProcessThatEndsAbruptlyLeavesItsRecordComplete) {
  const std::string scenario = std::string(kBoard) + RecordLine();
  // The block runs in a child process, and std::_Exit skips destructors and exit handlers, so the
  // files can only be complete if each line is written as it is logged.
  EXPECT_EXIT(
      {
        Use(scenario);
        Run();
        std::_Exit(3);
      },
      testing::ExitedWithCode(3), "");
  EXPECT_EQ(WithoutTimestamps(FileText(_directory / "calls.txt")), kRunCalls);
  EXPECT_EQ(FileText(_directory / "received.bin"), std::string("\xAB\x00", 2));
}

TEST_F(RecordTest, ARecordThatCannotBeWrittenIsRefused) {
  std::filesystem::create_directories(_directory);
  std::ofstream(_directory / "file") << "x";
  // The path names a regular file, so no record can be written there; Configure answers -1 rather
  // than a line number.
  EXPECT_EQ(Client().Configure("record \"" + (_directory / "file").generic_string() + "\"\n"), -1);
  EXPECT_NE(Client().LastError().find("cannot write the record"), std::string::npos);
}

}  // namespace
}  // namespace tavrin::sim
