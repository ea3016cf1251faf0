#pragma once

#include <string>

// The share-the-game natives of the Java class XMessenger.
namespace ShareItNatives {

// A friend's install reported back: the reward road runs on the engine thread.
void incentivizePlayer(const std::string& senderDeviceId, const std::string& pin);
// The road itself (engine thread); answers whether it rewarded.
bool rewardSharingFriend(const std::string& senderDeviceId, const std::string& pin);
// Key-value store only, on the calling thread.
void setIncentivizedInstallerInfo(bool incentivized);
bool checkIncentivizedInstall();

// The reward table of the n-th reward.
std::string tableForRewardCount(int n);

void registerNatives();

}  // namespace ShareItNatives
