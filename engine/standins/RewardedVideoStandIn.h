#pragma once

#include <string>
#include <vector>

namespace engine {

// The rewarded-video service behind the Java side (class
// "com/quorvex/swirlet/UnityAdsJNI"): "UnityAdsInitialize", "UnityAdsIsReady",
// "UnityAdsShow", "UnityAdsGetDebugMode", "UnityAdsSetDebugMode",
// "UnityAdsIsInitialized", "UnityAdsIsSupported", "UnityAdsGetPlacementState",
// "UnityAdsGetVersion". A video shown to the end comes back as the native
// "reward" of the same class with the placement id, on a later frame.
class RewardedVideoStandIn {
public:
    static constexpr const char* kJavaClass = "com/quorvex/swirlet/UnityAdsJNI";

    static void install();
    static void reset();

    // Placements are ready once the service is initialised unless a test
    // says otherwise.
    static void setReady(const std::string& placement, bool ready);
    // When false, a shown video is skipped and no reward native is called.
    static void setWatchToEnd(bool watch);

    static bool isInitialized();
    static std::string gameId();
    static bool testMode();
    static std::vector<std::string> shownPlacements();
};

}  // namespace engine
