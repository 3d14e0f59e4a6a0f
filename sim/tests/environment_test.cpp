// Run with TAVRIN_SIM_SCENARIO naming data/environment_scenario.txt: the
// simulator takes its scenario from there on first use.
#include <gtest/gtest.h>

#include "sim_fixture.h"

namespace tavrin::sim {
namespace {

using EnvironmentTest = SimulatorTest;

TEST_F(EnvironmentTest, TheNamedScenarioIsInForceFromTheFirstCall) {
  int32_t count = 0;
  ASSERT_EQ(Dll().FT_CreateDeviceInfoList(&count), 0);
  EXPECT_EQ(count, 2);
  d2xx::FT_HANDLE handle = nullptr;
  EXPECT_EQ(Dll().FT_Open(0, &handle), 4);
  EXPECT_EQ(Client().Calls(),
            "FT_CreateDeviceInfoList -> 0 count=2\n"
            "FT_Open 0 -> 4\n");
}

}  // namespace
}  // namespace tavrin::sim
