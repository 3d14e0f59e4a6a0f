/*
 * Checks how adapters are made from device-list entries. TFTDIDevice::Create picks the adapter
 * class from the entry's exact class. An entry flagged open is refused. Adapters made from one
 * entry share that entry's open state. The two derived node classes change only the class name
 * they report, so they show that a subclass of a known node class gets no adapter. TForeignNode
 * implements the node interface without being one of this layer's node classes and is refused as
 * well. The last test runs TFTDIUnknownDevice's static validators over every byte value.
 */
#include "ftdi/device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim_fixture.h"

namespace tavrin {
namespace {

class TFTDIDerived232RNode : public TFTDI232RNode {
 public:
  TAVRIN_CLASS_NAME(TFTDIDerived232RNode)
};

class TFTDIDerivedUnknownNode : public TFTDIUnknownNode {
 public:
  TAVRIN_CLASS_NAME(TFTDIDerivedUnknownNode)
};

using DeviceTest = SimTest;

// Create with openAtOnce 0 gives a closed adapter that carries the entry's serial and description.
// Derived entries and a null entry give null without raising, and nothing tries to open.
TEST_F(DeviceTest, TheFactoryChoosesByTheEntrysExactClass) {
  Use(kOneBoard);
  const std::vector<std::pair<std::shared_ptr<IFTDIDeviceNode>, std::string>> cases = {
      {TFTDI232RNode::Create(0, "SN1", "Board", 0), "TFTDI232RDevice"},
      {TFTDIUnknownNode::Create(0, "SN1", "Board", 0), "TFTDIUnknownDevice"},
      {std::make_shared<TFTDIDerived232RNode>(), ""},
      {std::make_shared<TFTDIDerivedUnknownNode>(), ""},
      {nullptr, ""},
  };
  for (const auto& [node, expected] : cases) {
    std::shared_ptr<IFTDIDevice> device = TFTDIDevice::Create(node, 0);
    // "none" labels the null case in failure messages.
    const std::string name = node ? node->ClassName() : "none";
    if (expected.empty()) {
      EXPECT_EQ(device, nullptr) << name;
      continue;
    }
    ASSERT_TRUE(device) << name;
    EXPECT_EQ(device->ClassName(), expected);
    EXPECT_EQ(device->IsOpen(), 0);
    EXPECT_EQ(device->SerialNumber(), "SN1");
    EXPECT_EQ(device->Description(), "Board");
  }
  EXPECT_EQ(Calls().find("FT_Open"), std::string::npos);
}

// The message is the entry's serial number, so an entry with an empty serial leaves nothing after
// " : ". The refusal comes before any open, whichever openAtOnce is passed.
TEST_F(DeviceTest, AnEntryMarkedOpenIsRefusedWhateverTheOpenFlag) {
  Use(kOneBoard);
  auto entry = TFTDI232RNode::Create(0, "SN1", "Board", TFTDIUnknownNode::FLAG_OPEN);
  auto unnamed = TFTDIUnknownNode::Create(0, "", "", TFTDIUnknownNode::FLAG_OPEN);
  for (int32_t openAtOnce : {0, 1}) {
    EXPECT_EQ(RaisedText([&] { TFTDI232RDevice::Create(entry, openAtOnce); }),
              "TFTDIOpenNodeException : SN1");
    EXPECT_EQ(RaisedText([&] { TFTDIUnknownDevice::Create(unnamed, openAtOnce); }),
              "TFTDIOpenNodeException : ");
  }
  EXPECT_EQ(Calls().find("FT_Open"), std::string::npos);
}

// The adapter's open marks the entry it came from, and a later Create on that entry is then
// refused.
TEST_F(DeviceTest, OpeningAtOnceMarksTheEntrySoASecondAdapterIsRefused) {
  Use(kOneBoard);
  std::shared_ptr<IFTDIDeviceNode> entry = FirstNode();
  auto device = TFTDI232RDevice::Create(entry, 1);
  EXPECT_EQ(device->IsOpen(), 1);
  EXPECT_EQ(entry->IsOpen(), 1);
  EXPECT_EQ(RaisedText([&] { TFTDI232RDevice::Create(entry, 0); }), "TFTDIOpenNodeException : SN1");
}

// The failing FT_Open inside Create propagates out of Create and leaves the entry unmarked.
TEST_F(DeviceTest, AFailedOpenAtOnceLeavesTheEntryUnmarked) {
  Use(std::string(kOneBoard) + "fail FT_Open 1 4\n");
  std::shared_ptr<IFTDIDeviceNode> entry = FirstNode();
  EXPECT_EQ(RaisedText([&] { TFTDI232RDevice::Create(entry, 1); }),
            "TFTDILibraryCallFailException : FT_Open( 0, $00000000) : FT_IO_ERROR");
  EXPECT_EQ(entry->IsOpen(), 0);
}

// Open and close through either adapter show in both, with one FT_Open and one FT_Close in the
// log.
TEST_F(DeviceTest, TwoAdaptersOfOneEntryShareItsOpenState) {
  Use(kOneBoard);
  std::shared_ptr<IFTDIDeviceNode> entry = FirstNode();
  auto first = TFTDI232RDevice::Create(entry, 0);
  auto second = TFTDI232RDevice::Create(entry, 0);
  first->Open();
  EXPECT_EQ(first->IsOpen(), 1);
  EXPECT_EQ(second->IsOpen(), 1);
  first->Close();
  EXPECT_EQ(first->IsOpen(), 0);
  EXPECT_EQ(second->IsOpen(), 0);
  EXPECT_EQ(Calls(),
            "FT_CreateDeviceInfoList -> 0 count=1\n"
            "FT_GetDeviceInfoDetail 0 -> 0 flags=0 type=5\n"
            "FT_Open 0 -> 0 handle=$00010000\n"
            "FT_Close $00010000 -> 0\n");
}

// Releasing the last reference neither closes the device nor clears the entry's open mark.
TEST_F(DeviceTest, DroppingAnOpenAdapterLeavesItOpen) {
  Use(kOneBoard);
  std::shared_ptr<IFTDIDeviceNode> entry = FirstNode();
  TFTDI232RDevice::Create(entry, 1).reset();
  EXPECT_EQ(entry->IsOpen(), 1);
  EXPECT_EQ(Calls().find("FT_Close"), std::string::npos);
}

class TForeignNode : public IFTDIDeviceNode {
 public:
  TAVRIN_CLASS_NAME(TForeignNode)
  std::string SerialNumber() const override { return "F"; }
  std::string Description() const override { return ""; }
  int32_t IsOpen() const override { return 0; }
  int32_t IsHighSpeed() const override { return 0; }
};

// A null entry and a foreign entry raise the same text in both adapter classes, whatever
// openAtOnce is.
TEST_F(DeviceTest, AnAdapterNeedsAnEntryOfThisLayer) {
  Use(kOneBoard);
  for (const std::shared_ptr<IFTDIDeviceNode>& entry :
       {std::shared_ptr<IFTDIDeviceNode>(),
        std::shared_ptr<IFTDIDeviceNode>(std::make_shared<TForeignNode>())}) {
    EXPECT_EQ(RaisedText([&] { TFTDI232RDevice::Create(entry, 1); }), "Invalid device list entry");
    EXPECT_EQ(RaisedText([&] { TFTDIUnknownDevice::Create(entry, 0); }),
              "Invalid device list entry");
  }
}

// Checks all 256 byte values. Bits accept only 7 and 8, stop bits only 0 and 2, and parity only 0
// to 4; each validator returns 1 or 0.
TEST(DeviceValidationTest, AcceptsTheDriversCodesOnly) {
  for (int v = 0; v <= 255; ++v) {
    const auto b = static_cast<uint8_t>(v);
    EXPECT_EQ(TFTDIUnknownDevice::_isBits(b), v == 7 || v == 8 ? 1 : 0) << v;
    EXPECT_EQ(TFTDIUnknownDevice::_isStopBits(b), v == 0 || v == 2 ? 1 : 0) << v;
    EXPECT_EQ(TFTDIUnknownDevice::_isParity(b), v <= 4 ? 1 : 0) << v;
  }
  // Only single values are accepted: 768 is 256 + 512 and 1280 is 256 + 1024, and both are
  // rejected.
  const std::vector<std::pair<uint16_t, int32_t>> flows = {
      {0, 1}, {256, 1}, {512, 1}, {1024, 1}, {1, 0}, {768, 0}, {1280, 0}, {0xFFFF, 0}};
  for (const auto& [flow, accepted] : flows) {
    EXPECT_EQ(TFTDIUnknownDevice::_isFlow(flow), accepted) << flow;
  }
}

}  // namespace
}  // namespace tavrin
