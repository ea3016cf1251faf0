#pragma once

#include <string>

// One queued score submission; the custom data comes back with its answer.
struct LBAddMetadata {
    std::string boardName;
    int score = 0;
    std::string customData;
};
