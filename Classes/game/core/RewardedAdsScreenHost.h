#pragma once

// A scene that can show the rewarded-video reward pop-up (the map and the game
// scene). The economy rules find it on the running scene.
class RewardedAdsScreenHost {
public:
    virtual ~RewardedAdsScreenHost() = default;
    virtual void showFinalRewardedAdsScreen(int coins) = 0;
};
