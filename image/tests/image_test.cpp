/*
 * Checks the image's cursor rules: an image has a size, a base and a cursor that starts on the
 * base; reads and writes move it on by one, and any address outside the image is clamped onto the
 * first or last byte. Bulk writes must match single writes, an empty image reads 0 and keeps its
 * base, and a negative size raises a run-time error.
 */
#include "image/image.h"

#include <gtest/gtest.h>

#include "common/bytes.h"
#include "common/runtime_exception.h"

namespace tavrin {
namespace {

TEST(ImageTest, CreateFillsEveryByteAndStartsOnTheFirst) {
  auto image = TImage::Create(4, 0x1000, 255);
  EXPECT_EQ(image->Size(), 4);
  EXPECT_EQ(image->Base(), 0x1000);
  EXPECT_EQ(image->Address(), 0x1000);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(image->GetNext(), 255);
  EXPECT_EQ(image->ClassName(), "TImage");
}

TEST(ImageTest, CursorIsClampedIntoTheImage) {
  auto image = TImage::Create(4, 0x1000, 255);
  image->Set(0x1000, 1);
  // Set writes at an address and leaves the cursor one past it.
  EXPECT_EQ(image->Address(), 0x1001);
  // Below the base: the first byte, and the cursor one after it.
  EXPECT_EQ(image->Get(0x0FFF), 1);
  EXPECT_EQ(image->Address(), 0x1001);

  struct Case {
    int32_t address;
    int32_t cursor;
  } cases[] = {
      {0x0FFF, 0x1000}, {-2147483647 - 1, 0x1000}, {0x1002, 0x1002},
      {0x1003, 0x1003}, {0x1004, 0x1003},          {0x7FFFFFFF, 0x1003},
  };
  // Addresses below the base clamp to 0x1000 and addresses past the end to the last byte, 0x1003,
  // even at the Int extremes.
  for (const Case& c : cases) {
    image->SetAddress(c.address);
    EXPECT_EQ(image->Address(), c.cursor) << std::hex << c.address;
  }
}

TEST(ImageTest, WritesPastTheEndAllLandOnTheLastByte) {
  auto image = TImage::Create(3, 0x40, 0);
  image->SetAddress(0x40);
  // The fourth write is clamped onto 0x42, the last byte, so it overwrites the 3.
  for (uint8_t value : {1, 2, 3, 4}) image->SetNext(value);
  EXPECT_EQ(image->Address(), 0x42);
  image->SetAddress(0x40);
  EXPECT_EQ(image->GetNext(), 1);
  EXPECT_EQ(image->GetNext(), 2);
  for (int i = 0; i < 3; ++i) {
    // Reads at the end also stay on the last byte and answer its value each time.
    EXPECT_EQ(image->GetNext(), 4);
    EXPECT_EQ(image->Address(), 0x42);
  }
  image->SetAddress(0x40 + 100);
  EXPECT_EQ(image->Address(), 0x42);
}

TEST(ImageTest, AddressesAreSignedAndTheCursorAddressWraps) {
  auto low = TImage::Create(512, static_cast<int32_t>(0xFFFFFF00u), 0);
  low->SetAddress(0x10);
  // The base 0xFFFFFF00 is -256, so 0x10 lies 16 + 256 = 272 bytes in.
  EXPECT_EQ(low->Address() - low->Base(), 272);

  auto high = TImage::Create(32, 0x7FFFFFF0, 0);
  for (int i = 0; i < 32; ++i) high->SetNext(static_cast<uint8_t>(i));
  // After 32 writes from 0x7FFFFFF0 the cursor is on the last byte, 0x8000000F, which as a signed
  // Int has wrapped past 0x7FFFFFFF.
  EXPECT_EQ(high->Address(), static_cast<int32_t>(0x8000000Fu));
  high->SetAddress(high->Base());
  for (int i = 0; i < 32; ++i) EXPECT_EQ(high->GetNext(), i);
}

TEST(ImageTest, SetNextBytesActsAsSetNextOfEachByte) {
  struct Case {
    int32_t size;
    int32_t start;
    size_t count;
  } cases[] = {{8, 0, 0}, {8, 0, 3}, {8, 0, 8}, {8, 5, 3}, {8, 5, 4}, {8, 5, 20}, {8, 7, 1}, {8, 7, 2}, {1, 0, 3}, {0, 0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.size << " from " << c.start << " count " << c.count);
    TBytes bytes;
    for (size_t i = 0; i < c.count; ++i) bytes.push_back(static_cast<uint8_t>(0x10 + i));
    auto bulk = TImage::Create(c.size, 0x100, 255);
    auto single = TImage::Create(c.size, 0x100, 255);
    bulk->SetAddress(0x100 + c.start);
    single->SetAddress(0x100 + c.start);
    // SetNextBytes answers 0 in every case here.
    EXPECT_EQ(bulk->SetNextBytes(bytes), 0);
    for (uint8_t byte : bytes) single->SetNext(byte);
    EXPECT_EQ(bulk->Address(), single->Address());
    for (int32_t i = 0; i < c.size; ++i) EXPECT_EQ(bulk->Get(0x100 + i), single->Get(0x100 + i)) << i;
  }
}

TEST(ImageTest, CreateFromBytesTakesTheBytesAsTheStore) {
  auto image = TImage::CreateFromBytes({1, 2, 3}, -2);
  EXPECT_EQ(image->Size(), 3);
  EXPECT_EQ(image->Base(), -2);
  EXPECT_EQ(image->Address(), -2);
  EXPECT_EQ(image->GetNext(), 1);
  EXPECT_EQ(image->GetNext(), 2);
  EXPECT_EQ(image->GetNext(), 3);
  // After three reads the cursor is clamped onto the last byte, at -2 + 2 = 0.
  EXPECT_EQ(image->Address(), 0);
  EXPECT_EQ(TImage::CreateFromBytes({}, 7)->Size(), 0);
}

TEST(ImageTest, EmptyImageNeverTouchesAByte) {
  auto image = TImage::Create(0, 0x100, 255);
  EXPECT_EQ(image->Size(), 0);
  EXPECT_EQ(image->Base(), 0x100);
  image->SetNext(1);
  image->Set(0x100, 2);
  image->SetAddress(0x200);
  EXPECT_EQ(image->Address(), 0x100);
  // With no byte to hold, reads answer 0 and the cursor stays on the base.
  EXPECT_EQ(image->GetNext(), 0);
  EXPECT_EQ(image->Get(0x100), 0);
  EXPECT_EQ(image->Address(), 0x100);
}

TEST(ImageTest, NegativeSizeIsARunTimeError) {
  try {
    TImage::Create(-1, 0, 255);
    FAIL() << "nothing raised";
  } catch (const TRuntimeException& error) {
    EXPECT_EQ(error.ToString(), "Invalid image size: -1");
  }
}

TEST(ImageTest, PlainlyConstructedImageIsEmpty) {
  TImage image;
  EXPECT_EQ(image.Size(), 0);
  EXPECT_EQ(image.Base(), 0);
  EXPECT_EQ(image.GetNext(), 0);
}

}  // namespace
}  // namespace tavrin
