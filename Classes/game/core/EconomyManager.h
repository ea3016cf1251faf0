#pragma once

// How many coins a rewarded video pays, and the reward itself. No state.
class EconomyManager {
public:
    EconomyManager() = delete;

    // Coins of the next rewarded video, from the hours since the player's last
    // rewarded video and the videos already paid in this session.
    static int getNextCoinReward();
    // The table behind it: hours since the last incentive, videos paid so far.
    static int coinRewardFor(double hoursSinceLast, int paidThisSession);

    // Grants the next reward's coins and shows the reward pop-up on the
    // running map or game scene.
    static void rewardPlayerVideoAds();
    // Nothing for the zone "coin"; any other zone grants the video reward.
    static void rewardPlayer(const char* type);
};
