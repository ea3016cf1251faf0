#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One master pattern of the sketchbook ("master_swirlets/master_swirlets.json").
class MasterSwirlet {
public:
    int32_t swirlet_count = 0;  // pieces of the pattern
    int32_t start_lvl = 0;      // the page is locked below this level
    int32_t end_lvl = 0;
    std::vector<int32_t> milestones;  // per piece, the level whose win colours it
    std::string title;
    std::string desc;
};
