// Run with TAVRIN_SIM_SCENARIO naming a scenario with a bad line: the
// simulator must not carry on as if it had been set up.
#include <gtest/gtest.h>

#include "sim_fixture.h"

namespace tavrin::sim {
namespace {

using BadEnvironmentTest = SimulatorTest;

TEST_F(BadEnvironmentTest, AnUnusableScenarioStopsTheProcessOnFirstUse) {
  int32_t count = 0;
  EXPECT_DEATH(
      Dll().FT_CreateDeviceInfoList(&count),
      "TAVRIN_SIM_SCENARIO: .*bad_environment_scenario.txt: line 2: unknown directive \"devcie\"");
}

}  // namespace
}  // namespace tavrin::sim
