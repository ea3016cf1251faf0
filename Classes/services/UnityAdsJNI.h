#pragma once

#include <string>

// The rewarded-video service behind the Java class
// "com/quorvex/swirlet/UnityAdsJNI". A method the Java side lacks writes
// "Failed to find static method of <name>" to the Android log under
// "UnityAdsJNI" and answers false, an empty text or nothing.
void UnityAdsInit(const std::string& gameId, bool testMode);
bool UnityAdsIsReady(const std::string& placement);
void UnityAdsShow(const std::string& placement);
bool UnityAdsGetDebugMode();
bool UnityAdsIsInitialized();
bool UnityAdsIsSupported();
std::string UnityAdsGetPlacementState(const std::string& placement);
std::string UnityAdsGetVersion();
void UnityAdsSetDebugMode(bool on);

// The native "reward" of the same class: a video watched to the end.
class UnityAdsJNI {
public:
    static constexpr const char* kJavaClass = "com/quorvex/swirlet/UnityAdsJNI";
    static constexpr const char* kLogTag = "UnityAdsJNI";

    // Copies the placement and hands the reward to the engine thread, where
    // the running map or game scene gets it.
    static void reward(const std::string& placementId);
    // The engine-thread half: by the running scene's tag (1 map, 2 game).
    static void rewardRunningScene(const std::string& placementId);
    static void registerNatives();
};
