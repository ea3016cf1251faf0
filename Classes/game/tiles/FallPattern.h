#pragma once

#include <cstdint>
#include <vector>

// One refill of a column: each entry is a position in the shuffled colour
// slots, or -1 for the special choice (butterfly and item on fill levels).
using FallPattern = std::vector<int32_t>;
