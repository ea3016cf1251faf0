#include "game/scenes/GameSceneNeighbours.h"

#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/layers/IntroOutroNeighbours.h"
#include "game/scenes/SceneLoading.h"
#include "game/utils/ESceneTags.h"
#include "services/QadeManager.h"
#include "services/StatsManager.h"

namespace GameSceneNeighbours {

const char* const kSettingsLayer = "LayerSettings";
const char* const kPurchaseMove = "LayerPurchaseMove";
const char* const kPurchaseLife = "LayerPurchaseLife";
const char* const kPurchaseCoin = "LayerPurchaseCoin";
const char* const kPurchasePowerup = "LayerPurchasePowerup";
const char* const kOutOfLives = "LayerOutOfLives";
const char* const kLevelLoseTip = "LayerLevelLoseTip";
const char* const kRewardedAdsIntro = "LayerRewardedAdsIntro";
const char* const kRewardedAdsReward = "LayerRewardedAdsReward";
const char* const kPurchaseStatus = "LayerPurchaseStatus";
const char* const kMapScene = "SceneMap";
const char* const kLaunchScene = "SceneLoading";

namespace {

engine::Layer* bareLayer(const char* name) {
    engine::log("GameSceneNeighbours: %s::create (a bare layer)", name);
    auto* layer = engine::Layer::create();
    layer->setName(name);
    return layer;
}

}  // namespace

void hideBannerAd() { QadeManager::getInstance()->hideBannerAd(); }

void startPerformanceCounter(const std::string& name, const std::string& kingdom) {
    engine::log("GameSceneNeighbours: PerformanceCounters start %s|%s", name.c_str(), kingdom.c_str());
}

void stopPerformanceCounter(const std::string& name) {
    engine::log("GameSceneNeighbours: PerformanceCounters stop %s", name.c_str());
}

void logGraphicsMemory(const std::string& name, const std::string& text) {
    engine::log("GameSceneNeighbours: PerformanceCounters graphics memory %s|%s", name.c_str(), text.c_str());
}

void stopFpsTrackingIfKingdom(const std::string& kingdom) {
    engine::log("GameSceneNeighbours: PerformanceCounters stop frame rate if %s", kingdom.c_str());
}

void startFpsTracking(const std::string& name, const std::string& kingdom) {
    engine::log("GameSceneNeighbours: PerformanceCounters frame rate %s|%s", name.c_str(), kingdom.c_str());
}

void forceSyncStats(bool force) { StatsManager::getInstance()->forceSyncStats(force); }

engine::Scene* createSceneMap() { return IntroOutroNeighbours::createSceneMap(); }
engine::Scene* createSceneLoading() {
    SceneLoading* launch = SceneLoading::build();
    launch->init();
    return launch;
}

engine::Layer* createLayerSettings(bool) { return bareLayer(kSettingsLayer); }
engine::Layer* createLayerPurchaseMove() { return bareLayer(kPurchaseMove); }
engine::Layer* createLayerPurchaseLife() { return bareLayer(kPurchaseLife); }
engine::Layer* createLayerPurchaseCoin() { return bareLayer(kPurchaseCoin); }
engine::Layer* createLayerPurchasePowerup(Item*) { return bareLayer(kPurchasePowerup); }
engine::Layer* createLayerOutOfLives(bool) { return bareLayer(kOutOfLives); }
engine::Layer* createLayerRewardedAdsIntro() { return bareLayer(kRewardedAdsIntro); }
engine::Layer* createLayerRewardedAdsReward(int) { return bareLayer(kRewardedAdsReward); }
engine::Layer* createLayerPurchaseStatus(int) { return bareLayer(kPurchaseStatus); }

}  // namespace GameSceneNeighbours
