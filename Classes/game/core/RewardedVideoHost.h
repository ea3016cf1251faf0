#pragma once

#include <string>

// A scene that pays a finished rewarded video (the map, tag 1, and the game
// scene, tag 2). The video bridge finds it on the running scene.
class RewardedVideoHost {
public:
    virtual ~RewardedVideoHost() = default;
    virtual void rewardPlayer(const std::string& placementId) = 0;
};
