/*
 * Builds the pop-up layers and scenes that the game scene opens, and passes its banner and
 * statistics calls on to their services. Each pop-up takes the same path: create it, hand over its
 * argument if it has one, then let named() initialise it and give it the name it is later found
 * by. Nothing here adds the layer to a parent, so showing it is left to the caller. The
 * performance calls write one log line each and keep no state.
 */
#include "game/scenes/GameSceneNeighbours.h"

#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/layers/IntroOutroNeighbours.h"
#include "game/layers/LayerOutOfLives.h"
#include "game/layers/LayerPurchaseCoin.h"
#include "game/layers/LayerPurchaseLife.h"
#include "game/layers/LayerPurchaseMove.h"
#include "game/layers/LayerPurchasePowerup.h"
#include "game/layers/LayerPurchaseStatus.h"
#include "game/layers/LayerRewardedAdsIntro.h"
#include "game/layers/LayerRewardedAdsReward.h"
#include "game/layers/LayerSettings.h"
#include "game/scenes/SceneLoading.h"
#include "game/utils/ESceneTags.h"
#include "services/QadeManager.h"
#include "services/StatsManager.h"

namespace GameSceneNeighbours {

// A const pointer at namespace scope is normally private to its source file. The extern
// declarations in the included header give these names external linkage, so other files can link
// to them.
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

namespace {

// Built (a later init() adds nothing) and named as the callers find them.
engine::Layer* named(engine::Layer* layer, const char* name) {
    // The name is set after init(), so it is the one that stays even if init() sets a name itself.
    layer->init();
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

// Nothing is compared here: the kingdom only goes into the log text.
void stopFpsTrackingIfKingdom(const std::string& kingdom) {
    engine::log("GameSceneNeighbours: PerformanceCounters stop frame rate if %s", kingdom.c_str());
}

void startFpsTracking(const std::string& name, const std::string& kingdom) {
    engine::log("GameSceneNeighbours: PerformanceCounters frame rate %s|%s", name.c_str(), kingdom.c_str());
}

void forceSyncStats(bool force) { StatsManager::getInstance()->forceSyncStats(force); }

// Goes through the level intro and outro's factory, so both places get their map scene from one
// function.
engine::Scene* createSceneMap() { return IntroOutroNeighbours::createSceneMap(); }
engine::Scene* createSceneLoading() {
    SceneLoading* launch = SceneLoading::build();
    launch->init();
    return launch;
}

engine::Layer* createLayerSettings(bool inLevel) {
    LayerSettings* settings = LayerSettings::create();
    // Set before named() runs init(), so the flag is already in place when the layer is built.
    settings->setInLevel(inLevel);
    return named(settings, kSettingsLayer);
}
// The store pop-ups.
engine::Layer* createLayerPurchaseMove() { return named(LayerPurchaseMove::create(), kPurchaseMove); }
engine::Layer* createLayerPurchaseLife() { return named(LayerPurchaseLife::create(), kPurchaseLife); }
engine::Layer* createLayerPurchaseCoin() { return named(LayerPurchaseCoin::create(), kPurchaseCoin); }
engine::Layer* createLayerPurchasePowerup(Item* item) {
    LayerPurchasePowerup* popup = LayerPurchasePowerup::create();
    // Two initialisations run, and their order matters: the typed one with the item first, then
    // the plain init() inside named(). Swapped, the plain one would run before the pop-up knows
    // its item.
    popup->init(item);
    return named(popup, kPurchasePowerup);
}
engine::Layer* createLayerOutOfLives(bool fromLevel) {
    LayerOutOfLives* popup = LayerOutOfLives::create();
    popup->setFromLevel(fromLevel);
    return named(popup, kOutOfLives);
}
engine::Layer* createLayerRewardedAdsIntro() { return named(LayerRewardedAdsIntro::create(), kRewardedAdsIntro); }
engine::Layer* createLayerRewardedAdsReward(int coins) {
    LayerRewardedAdsReward* popup = LayerRewardedAdsReward::create();
    // The coin amount has to be handed over before named() calls the plain init().
    popup->init(coins);
    return named(popup, kRewardedAdsReward);
}
engine::Layer* createLayerPurchaseStatus(int status) {
    LayerPurchaseStatus* popup = LayerPurchaseStatus::create();
    popup->init(status);
    return named(popup, kPurchaseStatus);
}

}  // namespace GameSceneNeighbours
