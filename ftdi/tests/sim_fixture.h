// What the FTDI tests share: a scenario for the simulated driver per test,
// its record, and the text of whatever a call raises.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "common/object.h"
#include "ftdi/device.h"
#include "ftdi/get_attached.h"
#include "sim/client/sim_client.h"

namespace tavrin {

// The class name and text of what the action raises; "(nothing raised)"
// for both when it raises nothing.
struct TRaised {
  std::string className;
  std::string text;
};

inline TRaised Raised(const std::function<void()>& action) {
  try {
    action();
  } catch (const TObject& error) {
    return {error.ClassName(), error.ToString()};
  }
  return {"(nothing raised)", "(nothing raised)"};
}

inline std::string RaisedText(const std::function<void()>& action) { return Raised(action).text; }

inline std::string RaisedClass(const std::function<void()>& action) {
  return Raised(action).className;
}

class SimTest : public testing::Test {
 protected:
  // Replaces the simulation; recording is always on.
  void Use(const std::string& scenario) {
    const sim::TSimClient& client = sim::TSimClient::Get();
    ASSERT_TRUE(client.Loaded()) << "the simulated D2XX library was not found";
    ASSERT_EQ(client.Configure("record\n" + scenario), 0) << client.LastError();
  }

  std::string Calls() const { return sim::TSimClient::Get().Calls(); }

  // The list entry of driver index 0 of a fresh enumeration.
  std::shared_ptr<IFTDIDeviceNode> FirstNode() {
    auto nodes = TFTDIGetAttached::DeviceNodes();
    EXPECT_FALSE(nodes.empty());
    return nodes.empty() ? nullptr : nodes[0];
  }
};

// One free FT232R; its handle once open is $00010000.
constexpr const char* kOneBoard = "device 5 0 \"SN1\" \"Board\"\n";

// Drives the CBUS pins through the target's boot sequence.
inline void BootTarget(TFTDI232RDevice& device) {
  device.SetBitMode(196, 32);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  device.SetBitMode(76, 32);
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  device.SetBitMode(64, 32);
}

}  // namespace tavrin
