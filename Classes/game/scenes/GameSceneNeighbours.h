#pragma once

#include <string>

struct Item;

namespace engine {
class Layer;
class Scene;
}  // namespace engine

// The game scene's call-outs to other screens and services, each named after
// the real call, in one place: the pop-ups are built and named as the scene
// finds them, the map and launch scenes are the real ones, the banner and the
// forced analytics send are the real services; the performance counters only
// log one "GameSceneNeighbours: " line, so a simulated play pays nothing for
// them.
namespace GameSceneNeighbours {

// Names the pop-up layers carry.
extern const char* const kSettingsLayer;      // "LayerSettings"
extern const char* const kPurchaseMove;       // "LayerPurchaseMove"
extern const char* const kPurchaseLife;       // "LayerPurchaseLife"
extern const char* const kPurchaseCoin;       // "LayerPurchaseCoin"
extern const char* const kPurchasePowerup;    // "LayerPurchasePowerup"
extern const char* const kOutOfLives;         // "LayerOutOfLives"
extern const char* const kLevelLoseTip;       // "LayerLevelLoseTip"
extern const char* const kRewardedAdsIntro;   // "LayerRewardedAdsIntro"
extern const char* const kRewardedAdsReward;  // "LayerRewardedAdsReward"
extern const char* const kPurchaseStatus;     // "LayerPurchaseStatus"
extern const char* const kMapScene;           // "SceneMap", tag 1

// QadeManager::hideBannerAd.
void hideBannerAd();
// PerformanceCounters: start and stop a named counter, the graphics-memory
// sample, and the frame-rate tracker.
void startPerformanceCounter(const std::string& name, const std::string& kingdom);
void stopPerformanceCounter(const std::string& name);
void logGraphicsMemory(const std::string& name, const std::string& text);
void stopFpsTrackingIfKingdom(const std::string& kingdom);
void startFpsTracking(const std::string& name, const std::string& kingdom);
// StatsManager::forceSyncStats.
void forceSyncStats(bool force);

// SceneMap::create (the level start's map stand-in) and the launch scene
// SceneLoading.
engine::Scene* createSceneMap();
engine::Scene* createSceneLoading();

// LayerSettings::create, with its opened-from-a-level flag set.
engine::Layer* createLayerSettings(bool inGame);
// The store pop-ups, built (their typed init run where they have one), so an
// opener's init() adds nothing.
engine::Layer* createLayerPurchaseMove();
engine::Layer* createLayerPurchaseLife();
engine::Layer* createLayerPurchaseCoin();
engine::Layer* createLayerPurchasePowerup(Item* item);
engine::Layer* createLayerOutOfLives(bool fromLevel);
engine::Layer* createLayerRewardedAdsIntro();
engine::Layer* createLayerRewardedAdsReward(int coins);
engine::Layer* createLayerPurchaseStatus(int status);

}  // namespace GameSceneNeighbours
