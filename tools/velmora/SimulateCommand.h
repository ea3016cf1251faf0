#pragma once

#include <cstdint>
#include <string>

// `velmora --simulate LEVEL|all [--plays N] [--seed S] [--out DIR]`: plays
// levels headless with the level simulator's move choice, writes one CSV per
// level into the folder, prints the simulator's progress lines to stderr and
// a summary table to stdout.
// The most runs a level may be asked for on the command line.
constexpr long long kMaxPlays = 1000000;

struct SimulateOptions {
    int level = 24;       // 0: every level of the level list
    int plays = 3;        // 1 .. kMaxPlays
    uint32_t seed = 1;    // 0 .. 2^32 - 1
    std::string outDir;   // empty: the system's temporary directory
};

// Answers the process exit code: 0 when every level ran, 1 when a level
// cannot be simulated or its file cannot be written, 2 for a level beyond
// the level list.
int runSimulation(const SimulateOptions& options);
