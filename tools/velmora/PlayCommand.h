#pragma once

#include <cstdint>

// `velmora --play LEVEL [--seed S]`: starts the level from the map as a
// level node does (startNewGame, the intro, Play pressed), plays it in its
// game scene on the virtual clock with random legal moves through the
// board's input, printing the HUD's score and moves after each move, the
// level-end sequence and the outcome; then takes the won or lost screen on
// to the next level (" Next ", the map, its intro) or a retry (the close
// button, the intro's Retry) and plays that too, printing each screen.
struct PlayOptions {
    int level = 2;
    uint32_t seed = 1;
    int maxMoves = 400;
};

// Answers the process exit code: 0 when the level was played to its end,
// 1 when it cannot be played or stalled.
int runPlay(const PlayOptions& options);
