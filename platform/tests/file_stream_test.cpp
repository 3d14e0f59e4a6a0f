/*
 * Tests TFileStream on real files in a fresh temporary folder for each test. It covers the refusal
 * of what is no readable regular file, raw bytes, reads over several blocks, the empty file, and a
 * length fixed at opening whether the file grows or shrinks.
 */
#include "platform/file_stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/runtime_exception.h"

namespace tavrin {
namespace {

namespace fs = std::filesystem;

class FileStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random seed and the test's name give each test and run a folder of its own, so they
    // share no files.
    _dir = fs::temp_directory_path() /
           ("tavrin_file_stream_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(_dir);
  }
  void TearDown() override { fs::remove_all(_dir); }

  std::string Write(const std::string& name, const std::string& bytes) {
    std::string path = (_dir / name).string();
    // Binary mode, so the file holds the bytes exactly as given.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // Pulls one byte at a time until ReadByte answers false, so the read crosses every block
  // boundary that NextBlock makes.
  static std::string ReadAll(TByteStream& stream) {
    std::string bytes;
    uint8_t byte;
    while (stream.ReadByte(byte)) bytes.push_back(static_cast<char>(byte));
    return bytes;
  }

  fs::path _dir;
};

TEST_F(FileStreamTest, OpenAnswersNothingForWhatIsNoReadableRegularFile) {
  std::string file = Write("present.srec", "S0");
  struct Case {
    const char* what;
    std::string path;
  } cases[] = {
      {"missing", (_dir / "missing.srec").string()},
      {"empty name", ""},
      {"directory", _dir.string()},
      {"NUL inside the name", file + std::string(1, '\0') + "x"},
  };
  for (const Case& c : cases) EXPECT_EQ(TFileStream::Open(c.path), nullptr) << c.what;
  EXPECT_NE(TFileStream::Open(file), nullptr);
}

TEST_F(FileStreamTest, YieldsTheRawBytesWithoutLineEndTranslation) {
  // The explicit length keeps the embedded NUL. CR, LF, 0x1A and bytes above 0x7F are bytes that a
  // text-mode read could change or stop at.
  const std::string bytes("S0\r\n\0\x1A\x80\xFF\n\r", 10);
  auto stream = TFileStream::Open(Write("raw.srec", bytes));
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->Size(), 10);
  EXPECT_EQ(ReadAll(*stream), bytes);
  EXPECT_EQ(stream->Position(), stream->Size());
}

TEST_F(FileStreamTest, ReadsAFileOfSeveralBlocks) {
  std::string bytes;
  // Two full blocks plus 12345 bytes take three reads, the last one short. The pattern repeats
  // every 251 bytes, which does not divide the block size (262144 % 251 is 100), so a repeated or
  // swapped block would not compare equal.
  for (size_t i = 0; i < TFileStream::kBlockSize * 2 + 12345; ++i) bytes.push_back(static_cast<char>(i * 7 % 251));
  auto stream = TFileStream::Open(Write("big.srec", bytes));
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(ReadAll(*stream), bytes);
}

TEST_F(FileStreamTest, EmptyFileIsAtItsEnd) {
  auto stream = TFileStream::Open(Write("empty.srec", ""));
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->Size(), 0);
  EXPECT_EQ(ReadAll(*stream), "");
}

TEST_F(FileStreamTest, NeverYieldsMoreThanTheLengthAtOpening) {
  std::string path = Write("growing.srec", "S0030000FC\n");
  auto stream = TFileStream::Open(path);
  ASSERT_NE(stream, nullptr);
  // The file held 11 bytes at opening, so the appended line must not be read.
  std::ofstream(path, std::ios::binary | std::ios::app) << "S9030000FC\n";
  EXPECT_EQ(stream->Size(), 11);
  EXPECT_EQ(ReadAll(*stream), "S0030000FC\n");
}

TEST_F(FileStreamTest, FileCutShortWhileReadingRaisesInsteadOfEndingEarly) {
  std::string path = Write("shrinking.srec", std::string(TFileStream::kBlockSize + 100, 'S'));
  auto stream = TFileStream::Open(path);
  ASSERT_NE(stream, nullptr);
  uint8_t byte;
  // This read has loaded the first kBlockSize bytes. After the cut, the next read gets 0 bytes
  // while 100 still remain.
  ASSERT_TRUE(stream->ReadByte(byte));  // the first block is in
  fs::resize_file(path, 10);
  try {
    ReadAll(*stream);
    FAIL() << "nothing raised";
  } catch (const TRuntimeException& error) {
    EXPECT_EQ(error.ToString(), "Unable to read: \"" + path + "\"");
  }
}

}  // namespace
}  // namespace tavrin
