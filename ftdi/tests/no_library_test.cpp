// With no driver library anywhere the system loader looks.
#include <gtest/gtest.h>

#include "ftdi/dll.h"
#include "ftdi/get_attached.h"
#include "sim_fixture.h"

namespace tavrin {
namespace {

// Repeating the load shows each attempt fails again and none is kept.
TEST(NoLibraryTest, LoadAnswersNothingEachTime) {
  EXPECT_EQ(TFTDIDLL::Load("ftd2xx.dll"), nullptr);
  EXPECT_EQ(TFTDIDLL::Load("ftd2xx.dll"), nullptr);
}

// Enumeration returns empty results instead of raising.
TEST(NoLibraryTest, EnumerationAnswersEmptyResults) {
  EXPECT_TRUE(TFTDIGetAttached::DeviceNodes().empty());
  EXPECT_TRUE(TFTDIGetAttached::Devices().empty());
  EXPECT_EQ(TFTDIGetAttached::FirstDeviceByType(TFTDI232RDevice::kClassName), nullptr);
}

// The load failure names the adapter class and comes before the open-flag check.
// TFTDIDevice::Create names TFTDI232RDevice, the class it picks for a 232R entry.
TEST(NoLibraryTest, AdapterCreationNamesTheClassAskedForEvenForAnOpenEntry) {
  auto freeEntry = TFTDI232RNode::Create(0, "SN1", "Board", 0);
  auto openEntry = TFTDI232RNode::Create(1, "SN2", "Board", TFTDIUnknownNode::FLAG_OPEN);
  for (const auto& entry : {freeEntry, openEntry}) {
    EXPECT_EQ(RaisedText([&] { TFTDI232RDevice::Create(entry, 0); }),
              "TFTDILibraryLoadFailException : TFTDI232RDevice");
    EXPECT_EQ(RaisedText([&] { TFTDIUnknownDevice::Create(entry, 0); }),
              "TFTDILibraryLoadFailException : TFTDIUnknownDevice");
    EXPECT_EQ(RaisedText([&] { TFTDIDevice::Create(entry, 1); }),
              "TFTDILibraryLoadFailException : TFTDI232RDevice");
  }
  // The failed creation leaves the free entry unmarked.
  EXPECT_EQ(freeEntry->IsOpen(), 0);
}

class TFTDIOtherNode : public TFTDIUnknownNode {
 public:
  TAVRIN_CLASS_NAME(TFTDIOtherNode)
};

// An entry of an unknown class gets null without raising, so the library load is never tried.
TEST(NoLibraryTest, TheFactoryRefusesAnEntryOfAnotherClassWithoutTryingTheLibrary) {
  std::shared_ptr<IFTDIDevice> device;
  EXPECT_EQ(
      RaisedText([&] { device = TFTDIDevice::Create(std::make_shared<TFTDIOtherNode>(), 0); }),
      "(nothing raised)");
  EXPECT_EQ(device, nullptr);
}

}  // namespace
}  // namespace tavrin
