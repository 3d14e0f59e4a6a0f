// Whole files from disk, through the stream the loader itself opens.
#include <gtest/gtest.h>

#include <string>

#include "image/srecord_reader.h"
#include "platform/file_stream.h"

namespace tavrin {
namespace {

// Joins the fixture folder from the build's TAVRIN_FIXTURES macro with a file name.
std::string FixturePath(const char* name) { return std::string(TAVRIN_FIXTURES) + "/" + name; }

TEST(SRecordFileTest, FixtureFilesReadIntoTheirImage) {
  const TBytes expected{0xA0, 0xA1, 0xA2, 0xA3, 255, 255, 255, 255};
  // Both files must give the same eight bytes from 0x100: four of data, then four of 255.
  for (const char* name : {"crlf.srec", "nul_in_line.srec"}) {
    SCOPED_TRACE(name);
    auto stream = TFileStream::Open(FixturePath(name));
    ASSERT_NE(stream, nullptr);
    auto image = ReadSRecordImage(*stream);
    EXPECT_EQ(image->Base(), 0x100);
    TBytes bytes;
    for (int32_t i = 0; i < image->Size(); ++i) bytes.push_back(image->GetNext());
    EXPECT_EQ(bytes, expected);
  }
}

TEST(SRecordFileTest, FileCutInsideItsLastLineIsRefused) {
  auto stream = TFileStream::Open(FixturePath("cut_short.srec"));
  ASSERT_NE(stream, nullptr);
  try {
    ReadSRecordImage(*stream);
    FAIL() << "nothing raised";
  } catch (const TObject& error) {
    // Only an odd-length line raises Invalid Length, so the cut line's own error surfaces and not
    // a missing record.
    EXPECT_EQ(error.ToString(), "Invalid Length");
  }
}

}  // namespace
}  // namespace tavrin
