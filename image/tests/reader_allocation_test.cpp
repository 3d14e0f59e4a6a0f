// What the reader asks of memory, watched through this executable's own
// operator new: a small file that names a huge span must be refused without
// allocating that span, a good file's image is allocated once whatever the
// order of its records, and a shortage of memory for the image reads the same
// in any order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/byte_stream.h"
#include "common/tests/allocation_watch.h"
#include "image/srecord_reader.h"
#include "image/tests/s3_line.h"

namespace tavrin {
namespace {

constexpr size_t kLarge = TAllocationWatch::kLarge;

const std::string kS0 = "S00600004844521B\n";
const std::string kS7 = "S70500000000FA\n";

std::string S3(uint32_t address, const TBytes& data) { return S3Line(address, data) + "\n"; }

struct TReading {
  std::shared_ptr<TImage> image;
  std::string error;
  // The sizes of the allocations of kLarge and more, in order.
  std::vector<size_t> large;
};

TReading Read(const std::string& file, size_t limit = SIZE_MAX) {
  TReading reading;
  TMemoryStream stream(file);
  {
    TAllocationWatch watch(limit);
    try {
      reading.image = ReadSRecordImage(stream);
    } catch (const TObject& error) {
      reading.error = error.ClassName() + ": " + error.ToString();
    }
    reading.large = watch.Large();
  }
  return reading;
}

TEST(ReaderAllocationTest, RefusesASmallFileWithoutAllocatingItsSpan) {
  struct Case {
    const char* what;
    std::string file;
    const char* error;
  } cases[] = {
      {"a bad line after a gap of 1 GiB", kS0 + S3(0x100, {1}) + S3(0x40000100, {2}) + "S30500000000FF\n" + kS7,
       "TSRecordException: Bad Checksum"},
      {"the same out of order", kS0 + S3(0x40000100, {2}) + S3(0x100, {1}) + "S30500000000FF\n" + kS7,
       "TSRecordException: Bad Checksum"},
      {"another type after a gap of 1 GiB", kS0 + S3(0x100, {1}) + S3(0x40000100, {2}) + "S104010001F9\n" + kS7,
       "TRuntimeException: Unsupported record type"},
      {"records on both sides of 0x80000000",
       kS0 + S3(0x80000100, {1}) + S3(0, {2}) + S3(0x80000000, {3}) + kS7,
       "TRuntimeException: Address range too large"},
      {"a span beyond an Int in order", kS0 + S3(0, {1}) + S3(0x7FFFFFFF, {2}) + kS7,
       "TRuntimeException: Address range too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TReading reading = Read(c.file);
    EXPECT_EQ(reading.error, c.error);
    EXPECT_TRUE(reading.large.empty()) << "allocated " << reading.large.front() << " bytes";
  }
}

// Records at 0, 16 MiB and one byte above, in each order.
const std::string kAtZero = S3(0, {0xA0, 0xA1});
const std::string kHigh = S3(0x01000000, {0xB0});
const std::string kHighPlusOne = S3(0x01000001, {0xC0});
constexpr size_t kSpan = 0x01000002;
const std::string kOrders[] = {
    kS0 + kAtZero + kHigh + kHighPlusOne + kS7,
    kS0 + kHighPlusOne + kHigh + kAtZero + kS7,
    kS0 + kHigh + kAtZero + kHighPlusOne + kS7,
};

TEST(ReaderAllocationTest, AllocatesTheImageOnceWhateverTheOrder) {
  for (const std::string& file : kOrders) {
    SCOPED_TRACE(file);
    const TReading reading = Read(file);
    ASSERT_EQ(reading.error, "");
    EXPECT_EQ(reading.large, std::vector<size_t>{kSpan});
    TImage& image = *reading.image;
    EXPECT_EQ(image.Size(), static_cast<int32_t>(kSpan));
    EXPECT_EQ(image.Get(0), 0xA0);
    EXPECT_EQ(image.Get(1), 0xA1);
    EXPECT_EQ(image.Get(2), 0xFF);
    EXPECT_EQ(image.Get(0x00FFFFFF), 0xFF);
    EXPECT_EQ(image.Get(0x01000000), 0xB0);
    EXPECT_EQ(image.Get(0x01000001), 0xC0);
  }
}

TEST(ReaderAllocationTest, AShortageOfMemoryForTheImageReadsTheSameInAnyOrder) {
  for (const std::string& file : kOrders) {
    EXPECT_EQ(Read(file, kLarge).error, "TRuntimeException: Unable to allocate an image of 16777218 bytes") << file;
  }
}

TEST(ReaderAllocationTest, AFileInOrderWithoutGapsBecomesTheImageWithoutACopy) {
  std::string file = kS0;
  TBytes line(32);
  constexpr uint32_t kLines = 65536;  // 2 MiB
  for (uint32_t i = 0; i < kLines; ++i) {
    for (size_t j = 0; j < line.size(); ++j) line[j] = static_cast<uint8_t>(i + j);
    file += S3(0x10000 + i * 32, line);
  }
  file += S3(0x10000 + kLines * 32, {1, 2, 3}) + kS7;

  const TReading reading = Read(file);
  ASSERT_EQ(reading.error, "");
  EXPECT_EQ(reading.image->Size(), static_cast<int32_t>(kLines * 32 + 3));
  // The one large allocation holds the records' bytes, and then the image.
  EXPECT_EQ(reading.large.size(), 1u);
  EXPECT_EQ(reading.image->Get(0x10000 + 5 * 32 + 1), static_cast<uint8_t>(5 + 1));
}

}  // namespace
}  // namespace tavrin
