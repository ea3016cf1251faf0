#pragma once

#include <cstdint>

// `velmora --play LEVEL [--seed S]`: plays a sample level in its game scene
// on the virtual clock, with random legal moves through the board's input,
// and prints the HUD's score and moves after each move, the level-end
// sequence and the outcome.
struct PlayOptions {
    int level = 2;
    uint32_t seed = 1;
    int maxMoves = 400;
};

// Answers the process exit code: 0 when the level was played to its end,
// 1 when it cannot be played or stalled.
int runPlay(const PlayOptions& options);
