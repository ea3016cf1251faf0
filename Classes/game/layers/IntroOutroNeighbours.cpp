/*
 * Passes calls on to the class that does the work, and runs create() and init() for pop-ups so
 * that the caller gets a finished layer. MapScene instead logs what it is told and keeps it in
 * public fields, though opening the powerup store also adds a real pop-up to it.
 */
#include "game/layers/IntroOutroNeighbours.h"

#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "game/core/Item.h"
#include "game/core/ContactsManager.h"
#include "game/layers/LayerOutOfLives.h"
#include "game/layers/LayerPurchaseCoin.h"
#include "game/layers/LayerPurchasePowerup.h"
#include "game/scenes/SceneMap.h"
#include "game/utils/ESceneTags.h"
#include "game/utils/GameIntroOutroUIUtils.h"
#include "services/LeaderboardUtils.h"
#include "services/PerformanceCounters.h"

namespace IntroOutroNeighbours {

const char* const kOutOfLives = "LayerOutOfLives";
const char* const kPurchaseCoin = "LayerPurchaseCoin";
const char* const kPurchasePowerup = "LayerPurchasePowerup";

MapScene* MapScene::create() {
    auto* scene = new MapScene();
    scene->init();
    scene->autorelease();
    scene->setName("SceneMap");
    // Code that goes by a scene's tag, such as LayerBigIntroOutroFrame::closeOverlay(), takes this
    // scene for the map.
    scene->setTag(ESceneTags::MAP);
    return scene;
}

void MapScene::enableMapScroll(bool on) {
    engine::log("IntroOutroNeighbours: SceneMap::enableMapScroll(%s)", on ? "true" : "false");
    scrollEnabled = on;
}

void MapScene::showDailySpinWheel(bool fromLevelStart) {
    engine::log("IntroOutroNeighbours: SceneMap::showDailySpinWheel(%s)", fromLevelStart ? "true" : "false");
    // A count rather than a flag, so a test can tell one opening from two.
    ++spinWheelOpened;
}

void MapScene::openPurchasePowerupLayer(Item* item) {
    engine::log("IntroOutroNeighbours: SceneMap::openPurchasePowerupLayer(%d)", item ? item->id : 0);
    // A null item is recorded as 0, the same value as before any store was opened.
    powerupStoreItem = item ? item->id : 0;
    LayerPurchasePowerup* store = LayerPurchasePowerup::create();
    store->init(item);
    store->setTag(1);
    addChild(store, 1000);
}

engine::Scene* createSceneMap() {
    // A map being built ends any switch to a level.
    GameIntroOutroUIUtils::levelOpened = false;
    return SceneMap::create();
}

engine::Layer* createLayerOutOfLives(bool fromLevel) {
    LayerOutOfLives* popup = LayerOutOfLives::create();
    // Set before init(), so that the flag is already in place while the pop-up builds its content.
    popup->setFromLevel(fromLevel);
    popup->init();
    return popup;
}

engine::Layer* createLayerPurchaseCoin() {
    LayerPurchaseCoin* popup = LayerPurchaseCoin::create();
    popup->init();
    return popup;
}

void getLocalLeaderboardData(int level) { LeaderboardUtils::getLocalLeaderboardData(level); }

// First half of a picture lookup: the id returned here is what getFbContactPicture() takes, as
// LayerBigIntroOutroFrame::addCard() does with the manager directly.
std::string getSnUidForQid(const std::string& qid) { return ContactsManager::getInstance()->getSnUidForQid(qid); }

std::string getFbContactPicture(const std::string& socialId) { return ContactsManager::getFbContactPicture(socialId); }

std::string getNameForQid(const std::string& qid) { return ContactsManager::getInstance()->getNameForQid(qid); }

void startMemoryTracking(const std::string& name, const std::string& kingdom, bool flag) {
    engine::log("IntroOutroNeighbours: PerformanceCounters memory %s|%s|%s", name.c_str(), kingdom.c_str(),
                flag ? "true" : "false");
}

// Unlike startMemoryTracking(), which only writes a log line, this one reaches the
// PerformanceCounters service.
void startPerformanceCounter(const std::string& name, const std::string& text) {
    PerformanceCounters::startCounter(name, text);
}

}  // namespace IntroOutroNeighbours
