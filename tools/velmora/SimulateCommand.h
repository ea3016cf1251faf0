#pragma once

#include <cstdint>

// `velmora --simulate LEVEL`: plays a sample level headless with random legal
// moves, the way the level simulator does, and prints one line per play.
// More plays than this are a mistake, not a measurement.
constexpr int kMaxPlays = 1000000;

struct SimulateOptions {
    int level = 24;
    int plays = 3;
    uint32_t seed = 1;
};

// Answers the process exit code: 0 when every play ran, 1 when the level
// cannot be simulated, 2 when the level list has no such level.
int runSimulation(const SimulateOptions& options);
