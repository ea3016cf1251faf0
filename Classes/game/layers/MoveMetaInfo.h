#pragma once

#include <cstdint>

// What a trial swap of two tiles would do: the board's answer to the level
// simulator and the objective-minded hint.
struct MoveMetaInfo {
    bool makesPowerup = false;   // either tile's group has four or more tiles
    bool makesMatch = false;     // either tile's group would match at all
    int32_t sparkleTiles = 0;    // butterflies among the matched tiles
    int32_t frostedCells = 0;    // matched tiles on a frost overlay
    int32_t blockersHit = 0;     // blockers with a colour under them inside the groups, and blockers next to them
    int32_t hazardsHit = 0;      // hazards next to the matched tiles
    int32_t objectiveWeight = 0; // the objective's weight of the matched tiles
};

// What the board holds that a trial swap's summary may count, read once for a
// whole move choice: a summary skips what the board cannot give it. The
// default counts everything.
struct MoveMetaScope {
    bool sparkleOrFrost = true;     // a butterfly tile or a frosted cell somewhere
    bool blockersOrHazards = true;  // a blocker or a hazard somewhere
};
