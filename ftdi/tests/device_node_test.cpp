/*
 * Tests the device-list entries through their public and friend members. Each creation case builds
 * both entry classes with the same inputs and compares the raised text, or its absence, so the two
 * Create paths are held to one behaviour. The other tests cover the class names, the three-line
 * ToString for all four flag combinations, and that the friend setters touch only the open bit.
 */
#include "ftdi/device_node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim_fixture.h"

namespace tavrin {
namespace {

// One creation input and the full text it must raise.
struct TNodeCase {
  int32_t index;
  int32_t flags;
  std::string raised;  // empty: the entry is made
};

TEST(DeviceNodeTest, FlagsAreCheckedBeforeTheIndex) {
  // Valid flags are 0 to 3, and indexes up to 32 pass, negatives included. The last case is bad in
  // both and expects the flag error, which pins the order of the checks.
  const std::vector<TNodeCase> cases = {
      {0, 0, ""},
      {0, 1, ""},
      {0, 2, ""},
      {0, 3, ""},
      {32, 0, ""},
      {-5, 0, ""},
      {INT32_MIN, 3, ""},
      {0, 4, "TFTDIBadFlagsException : $00000004"},
      {0, -1, "TFTDIBadFlagsException : $FFFFFFFF"},
      {0, INT32_MIN, "TFTDIBadFlagsException : $80000000"},
      {33, 0, "TFTDIBadIndexException : 33"},
      {INT32_MAX, 1, "TFTDIBadIndexException : 2147483647"},
      {40, 4, "TFTDIBadFlagsException : $00000004"},
  };
  for (const TNodeCase& c : cases) {
    for (bool ft232r : {false, true}) {
      std::shared_ptr<TFTDIUnknownNode> node;
      // node is assigned only if Create returns, so after a raise it must stay null.
      const std::string raised = RaisedText([&] {
        node = ft232r ? TFTDI232RNode::Create(c.index, "SN", "D", c.flags)
                      : TFTDIUnknownNode::Create(c.index, "SN", "D", c.flags);
      });
      if (c.raised.empty()) {
        // RaisedText answers this text when the call raised nothing.
        EXPECT_EQ(raised, "(nothing raised)") << c.index << " " << c.flags;
        ASSERT_TRUE(node);
        EXPECT_EQ(node->_friendGetIndex(), c.index);
      } else {
        EXPECT_EQ(raised, c.raised) << c.index << " " << c.flags;
        EXPECT_FALSE(node);
      }
    }
  }
}

TEST(DeviceNodeTest, EachClassAnswersItsOwnName) {
  std::shared_ptr<IFTDIDeviceNode> unknown = TFTDIUnknownNode::Create(1, "", "", 0);
  std::shared_ptr<IFTDIDeviceNode> ft232r = TFTDI232RNode::Create(3, "", "", 0);
  EXPECT_EQ(unknown->ClassName(), "TFTDIUnknownNode");
  EXPECT_EQ(ft232r->ClassName(), "TFTDI232RNode");
}

TEST(DeviceNodeTest, ToStringShowsTextsAndBothStates) {
  const std::vector<std::pair<int32_t, std::string>> cases = {
      {0, "Not Open, Not High Speed"},
      {1, "Open, Not High Speed"},
      {2, "Not Open, High Speed"},
      {3, "Open, High Speed"},
  };
  for (const auto& [flags, state] : cases) {
    auto node = TFTDI232RNode::Create(0, "FT1234", "Tavrin board", flags);
    EXPECT_EQ(node->ToString(),
              "Serial Number : \"FT1234\"\n"
              "Description   : \"Tavrin board\"\n"
              "Is            : " +
                  state);
  }
  EXPECT_EQ(TFTDIUnknownNode::Create(0, "", "", 0)->ToString(),
            "Serial Number : \"\"\nDescription   : \"\"\nIs            : Not Open, Not High Speed");
}

TEST(DeviceNodeTest, FriendOperationsChangeOnlyTheOpenBit) {
  auto node = TFTDIUnknownNode::Create(0, "SN", "D", TFTDIUnknownNode::FLAG_HISPEED);
  EXPECT_EQ(node->IsOpen(), 0);
  EXPECT_EQ(node->IsHighSpeed(), 1);
  // Each setter is called twice to show that repeating it changes nothing.
  for (int repeat = 0; repeat < 2; ++repeat) {
    node->_friendSetOpen();
    EXPECT_EQ(node->IsOpen(), 1);
    EXPECT_EQ(node->IsHighSpeed(), 1);
  }
  for (int repeat = 0; repeat < 2; ++repeat) {
    node->_friendSetClosed();
    EXPECT_EQ(node->IsOpen(), 0);
    EXPECT_EQ(node->IsHighSpeed(), 1);
  }
  EXPECT_EQ(node->SerialNumber(), "SN");
  EXPECT_EQ(node->Description(), "D");
}

}  // namespace
}  // namespace tavrin
