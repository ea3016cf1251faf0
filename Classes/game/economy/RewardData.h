#pragma once

#include <vector>

class Reward;

// One entry of a loot table: its rewards (owned by the loot-table manager),
// in file order, and its weight.
struct RewardData {
    std::vector<Reward*> rewards;
    int weight = 1;
};
