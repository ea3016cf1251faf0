#pragma once

#include <string>
#include <vector>

// The sharing garden's natives of the Java class XMessenger. Each copies its
// arguments and posts the work to the engine thread, where it reaches the
// open garden (and is dropped when none is open).
namespace SharingGardenNatives {

void updatePeersInfo(const std::string& json);
void reenableFlowers(bool ok);
void queueIncomingGift(const std::string& senderName);
void initiateReceiveFlow(bool supported);
void errorCppCallbackFunction();
void updatePeersList(const std::vector<std::string>& names);
void updateWifiDirectStatus(const std::string& status);
void updateStateToGame(const std::string& state);
void updateInstallIncentivization();
void resetInstallIncentivizationFlag();

void registerNatives();

}  // namespace SharingGardenNatives
