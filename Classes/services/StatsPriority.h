#pragma once

// An analytics event's priority, 1 to 6: stored events go out lowest number
// first. Every caller in the game passes 1.
using StatsPriority = int;

namespace stats_priority {
constexpr StatsPriority kHighest = 1;
constexpr StatsPriority kLowest = 6;
}  // namespace stats_priority
