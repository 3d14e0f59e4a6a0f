/*
 * Tests TFTDIGetAttached's enumeration against simulator scenarios written one board per line.
 * DeviceNodes builds entries from the driver's list, and Devices and FirstDeviceByType build
 * adapters from those entries without opening any. The tests check that an empty or failing list
 * yields nothing and that one failed detail call empties the whole result. They also check that
 * entries keep their index order, that bad flags or a 34th entry raise, and that text bytes come
 * through unchanged.
 */
#include "ftdi/get_attached.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim_fixture.h"

namespace tavrin {
namespace {

using GetAttachedTest = SimTest;

// Device(5, 0, "A") gives the line device 5 0 "A" "Board" followed by a newline.
std::string Device(int32_t type, int32_t flags, const std::string& serial) {
  return "device " + std::to_string(type) + " " + std::to_string(flags) + " \"" + serial +
         "\" \"Board\"\n";
}

// All three queries must come back empty or null.
void ExpectNothingFound() {
  EXPECT_TRUE(TFTDIGetAttached::DeviceNodes().empty());
  EXPECT_TRUE(TFTDIGetAttached::Devices().empty());
  EXPECT_EQ(TFTDIGetAttached::FirstDeviceByType(TFTDI232RDevice::kClassName), nullptr);
}

// A "count" line overrides the number of devices the list call reports, so 0 or -1 hides the
// listed board.
TEST_F(GetAttachedTest, AnEmptyOrUnreadableListFindsNothing) {
  // Each of the three enumerations asks the driver for its list afresh.
  const std::string listFailsEachTime =
      "fail FT_CreateDeviceInfoList 1 18\n"
      "fail FT_CreateDeviceInfoList 2 4\n"
      "fail FT_CreateDeviceInfoList 3 19\n";
  const std::vector<std::string> scenarios = {
      "",
      Device(5, 0, "A") + "count 0\n",
      Device(5, 0, "A") + "count -1\n",
      Device(5, 0, "A") + listFailsEachTime,
  };
  for (const std::string& scenario : scenarios) {
    SCOPED_TRACE(scenario);
    Use(scenario);
    ExpectNothingFound();
  }
}

TEST_F(GetAttachedTest, AFailedDetailCallEmptiesTheWholeList) {
  // The "fail-index" rule fails the detail call for index 0 with status 4, however many calls came
  // before it.
  Use(Device(5, 0, "A") + Device(5, 0, "B") + Device(5, 0, "C") +
      "fail-index FT_GetDeviceInfoDetail 0 4\n");
  EXPECT_TRUE(TFTDIGetAttached::DeviceNodes().empty());
  // Visited from the highest index down, so the failure comes last.
  EXPECT_EQ(Calls(),
            "FT_CreateDeviceInfoList -> 0 count=3\n"
            "FT_GetDeviceInfoDetail 2 -> 0 flags=0 type=5\n"
            "FT_GetDeviceInfoDetail 1 -> 0 flags=0 type=5\n"
            "FT_GetDeviceInfoDetail 0 -> 4\n");
  ExpectNothingFound();
}

// Failing the first detail call (index 2) stops the visit, so no later detail call appears in the
// log.
TEST_F(GetAttachedTest, AFailedDetailCallStopsTheVisit) {
  Use(Device(5, 0, "A") + Device(5, 0, "B") + Device(5, 0, "C") +
      "fail FT_GetDeviceInfoDetail 1 18\n");
  EXPECT_TRUE(TFTDIGetAttached::DeviceNodes().empty());
  EXPECT_EQ(Calls(),
            "FT_CreateDeviceInfoList -> 0 count=3\n"
            "FT_GetDeviceInfoDetail 2 -> 18\n");
}

// In these scenarios type 5 yields TFTDI232RNode and type 4 yields TFTDIUnknownNode. Flag 1 shows
// as IsOpen and flag 2 as IsHighSpeed, and results sit at their list index even though the visit
// runs downwards.
TEST_F(GetAttachedTest, EntriesStandAtTheirIndexWithTheirClass) {
  Use(Device(5, 1, "OPEN") + Device(4, 2, "OTHER") + Device(5, 0, "FREE"));
  auto nodes = TFTDIGetAttached::DeviceNodes();
  ASSERT_EQ(nodes.size(), 3u);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"TFTDI232RNode", "OPEN"}, {"TFTDIUnknownNode", "OTHER"}, {"TFTDI232RNode", "FREE"}};
  for (size_t i = 0; i < nodes.size(); ++i) {
    EXPECT_EQ(nodes[i]->ClassName(), expected[i].first);
    EXPECT_EQ(nodes[i]->SerialNumber(), expected[i].second);
    EXPECT_EQ(nodes[i]->Description(), "Board");
  }
  EXPECT_EQ(nodes[0]->IsOpen(), 1);
  EXPECT_EQ(nodes[1]->IsHighSpeed(), 1);
}

// The open entry is skipped. FirstDeviceByType returns the first free 232R entry, still closed,
// without any open call.
TEST_F(GetAttachedTest, DevicesSkipOpenEntriesAndRunByIndex) {
  Use(Device(5, 1, "OPEN") + Device(4, 0, "OTHER") + Device(5, 0, "FREE"));
  auto devices = TFTDIGetAttached::Devices();
  ASSERT_EQ(devices.size(), 2u);
  EXPECT_EQ(devices[0]->ClassName(), "TFTDIUnknownDevice");
  EXPECT_EQ(devices[0]->SerialNumber(), "OTHER");
  EXPECT_EQ(devices[1]->ClassName(), "TFTDI232RDevice");
  EXPECT_EQ(devices[1]->SerialNumber(), "FREE");

  auto first = TFTDIGetAttached::FirstDeviceByType(TFTDI232RDevice::kClassName);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->SerialNumber(), "FREE");
  EXPECT_EQ(first->IsOpen(), 0);
  EXPECT_EQ(Calls().find("FT_Open"), std::string::npos);
}

// Matching is exact and case-sensitive on the adapter class name, so the interface name and a
// lower-case name both find nothing.
TEST_F(GetAttachedTest, TheFirstDeviceIsOfExactlyTheClassAsked) {
  struct TCase {
    std::string scenario;
    std::string identity;
    std::string serial;  // empty: nothing found
  };
  const std::vector<TCase> cases = {
      {Device(5, 0, "A") + Device(5, 0, "B"), "TFTDI232RDevice", "A"},
      {Device(4, 0, "A") + Device(6, 2, "B"), "TFTDI232RDevice", ""},
      {Device(5, 0, "A") + Device(4, 0, "B"), "TFTDIUnknownDevice", "B"},
      {Device(5, 0, "A"), "TFTDIUnknownDevice", ""},
      {Device(5, 0, "A") + Device(4, 0, "B"), "IFTDIDevice", ""},
      {Device(5, 0, "A"), "tftdi232rdevice", ""},
  };
  for (const TCase& c : cases) {
    Use(c.scenario);
    auto device = TFTDIGetAttached::FirstDeviceByType(c.identity);
    if (c.serial.empty()) {
      EXPECT_EQ(device, nullptr) << c.identity << "\n" << c.scenario;
    } else {
      ASSERT_TRUE(device) << c.identity << "\n" << c.scenario;
      EXPECT_EQ(device->ClassName(), c.identity);
      EXPECT_EQ(device->SerialNumber(), c.serial);
    }
  }
}

// Flag word 4 on the middle entry fails the whole query, and the message is the flag word as '$'
// and eight hex digits.
TEST_F(GetAttachedTest, ABadFlagWordAnywhereFailsTheEnumeration) {
  Use(Device(5, 0, "A") + Device(5, 4, "B") + Device(5, 0, "C"));
  EXPECT_EQ(RaisedText([] { TFTDIGetAttached::FirstDeviceByType(TFTDI232RDevice::kClassName); }),
            "TFTDIBadFlagsException : $00000004");
}

// The visit starts at index 33, which raises once its detail has been read; with the count cut to
// 33, indices 0 to 32 all succeed.
TEST_F(GetAttachedTest, ThirtyFourEntriesFailOnTheFirstEntryMade) {
  std::string scenario;
  for (int i = 0; i < 34; ++i) scenario += Device(5, 0, "SN" + std::to_string(i));
  Use(scenario);
  EXPECT_EQ(RaisedText([] { TFTDIGetAttached::DeviceNodes(); }), "TFTDIBadIndexException : 33");
  EXPECT_EQ(Calls(),
            "FT_CreateDeviceInfoList -> 0 count=34\n"
            "FT_GetDeviceInfoDetail 33 -> 0 flags=0 type=5\n");

  Use(scenario + "count 33\n");
  EXPECT_EQ(TFTDIGetAttached::DeviceNodes().size(), 33u);
}

TEST_F(GetAttachedTest, TextBytesBecomeCharactersOfTheSameCode) {
  std::string description, escaped;
  for (int i = 0; i < 64; ++i) {
    // Codes run 0x80, 0x82 and on up to 0xFE at i = 63, so every byte has its top bit set.
    const int code = 0x80 + i * 2;
    description.push_back(static_cast<char>(code));
    escaped +=
        "\\x" + std::string(1, "0123456789ABCDEF"[code >> 4]) + "0123456789ABCDEF"[code & 15];
  }
  // A serial number of 64 bytes fills its buffer with no zero after it.
  const std::string serial(64, 'S');
  Use("device 5 0 \"" + serial + "\" \"" + escaped + "\"\n");
  auto nodes = TFTDIGetAttached::DeviceNodes();
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(nodes[0]->Description(), description);
  EXPECT_EQ(nodes[0]->Description().size(), 64u);
  EXPECT_EQ(nodes[0]->SerialNumber(), serial);
}

// An empty serial gives an empty string, and the description stops at the first zero byte, leaving
// "ab".
TEST_F(GetAttachedTest, EmptyTextsAndTextsEndingAtAZeroByte) {
  Use("device 5 0 \"\" \"ab\\x00cd\"\n");
  auto nodes = TFTDIGetAttached::DeviceNodes();
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(nodes[0]->SerialNumber(), "");
  EXPECT_EQ(nodes[0]->Description(), "ab");
}

}  // namespace
}  // namespace tavrin
