#pragma once

#include <string>
#include <vector>

#include "game/model/MasterSwirlet.h"

// Reads "master_swirlets/master_swirlets.json", a JSON array of patterns.
class MasterSwirletReader {
public:
    // The patterns in file order; empty for text of one character or less,
    // unparsable text or a root that is not an array. A pattern with fewer
    // milestones than pieces keeps only as many pieces as it has milestones.
    static std::vector<MasterSwirlet> read(const std::string& text, const std::string& file);
};
