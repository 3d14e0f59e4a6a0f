// The simulation that the exported functions act on. Made on first use from
// the scenario file that TAVRIN_SIM_SCENARIO names (none: no devices) unless
// a test configured one first.
#pragma once

#include "sim/simulator.h"

namespace tavrin::sim {

TSimulator& Current();

}  // namespace tavrin::sim
