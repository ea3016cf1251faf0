#pragma once

#include <string>

// The optional skeletal-animation tutorial of a level; an empty file path
// means the level has none.
struct AnimatedFtue {
    std::string filePath;   // skeleton path without extension
    std::string animation;  // animation name
    float delayBeforeShowing = 0.0f;
    float runTime = 0.0f;
    float scale = 0.0f;
    float normalizedPosition[2] = {0.0f, 0.0f};  // x, y
};
