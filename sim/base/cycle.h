// The host's clock: the simulator runs its gauges 18 times a second.
#pragma once

namespace sim {

constexpr int CYCLES_PER_SECOND = 18;
// One cycle of simulated time, in seconds.
constexpr double CYCLE_SECONDS = 1.0 / CYCLES_PER_SECOND;

}  // namespace sim
