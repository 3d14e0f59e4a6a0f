// The download sends the image's bytes from the image itself: however large
// the image, loading it allocates nothing of its size. Runs in-process against
// the simulated driver, with the allocations watched through this
// executable's own operator new.
#include <gtest/gtest.h>

#include "common/tests/allocation_watch.h"
#include "ftdi/get_attached.h"
#include "image/image.h"
#include "loader/tavrin_device.h"
#include "sim/client/sim_client.h"

namespace tavrin {
namespace {

TEST(DownloadAllocationTest, LoadingAnImageAllocatesNothingOfItsSize) {
  const sim::TSimClient& sim = sim::TSimClient::Get();
  ASSERT_TRUE(sim.Loaded()) << "the simulated D2XX library was not found";
  // No record: it would keep every byte received.
  ASSERT_EQ(sim.Configure("device 5 0 \"SN1\" \"Board\"\n"), 0) << sim.LastError();

  constexpr int32_t kSize = 4 * TAllocationWatch::kLarge;
  auto image = TImage::Create(kSize, 0x10000, 0x5A);
  auto adapter = std::dynamic_pointer_cast<TFTDI232RDevice>(
      TFTDIGetAttached::FirstDeviceByType(TFTDI232RDevice::kClassName));
  ASSERT_NE(adapter, nullptr);
  auto target = TavrinDevice::Create(adapter);
  target->Open();
  target->StartSerialBootloader();

  TAllocationWatch watch;
  EXPECT_EQ(target->LoadImage(*image), 0);
  EXPECT_EQ(watch.Large(), std::vector<size_t>{});
  // Every byte was read through the cursor, which rests on the last.
  EXPECT_EQ(image->Address(), 0x10000 + kSize - 1);
}

}  // namespace
}  // namespace tavrin
