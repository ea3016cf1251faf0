#pragma once

#include <string>

#include "engine/scene/Scene.h"
#include "game/layers/LevelStartMap.h"
#include "game/layers/PendingReturnScene.h"

struct Item;

namespace engine {
class Layer;
}

// The level start's and result screens' call-outs to other screens and
// services, each named after the real call, in one place: the map, the
// pop-ups, the leaderboards and the contacts are the real ones; the
// performance counters only log one "IntroOutroNeighbours: " line. MapScene
// is a small map of tag 1 that keeps what the callers set on it, for the
// level start's own tests.
namespace IntroOutroNeighbours {

extern const char* const kOutOfLives;       // "LayerOutOfLives"
extern const char* const kPurchaseCoin;     // "LayerPurchaseCoin"
extern const char* const kPurchasePowerup;  // "LayerPurchasePowerup"

// A test map: tag 1, the pending-return code, and the map operations the level
// start calls, recorded.
class MapScene : public engine::Scene, public PendingReturnScene, public LevelStartMap {
public:
    static MapScene* create();
    int getPendingReturnCode() const override { return pendingReturnCode; }
    void setPendingReturnCode(int code) override { pendingReturnCode = code; }

    // SceneMap::enableMapScroll
    void enableMapScroll(bool on) override;
    // SceneMap::showDailySpinWheel
    void showDailySpinWheel(bool fromLevelStart) override;
    // SceneMap::openPurchasePowerupLayer
    void openPurchasePowerupLayer(Item* item) override;
    void setLevelStartInputLocked(bool locked) override { inputLocked = locked; }
    void markOutOfLivesShown() override { outOfLivesShown = true; }

    int pendingReturnCode = 12;
    bool scrollEnabled = false;
    bool inputLocked = false;
    bool outOfLivesShown = false;
    int spinWheelOpened = 0;
    int powerupStoreItem = 0;
};

// SceneMap::create() (building the map also clears
// GameIntroOutroUIUtils::levelOpened, as the map does).
engine::Scene* createSceneMap();

// LayerOutOfLives::create() with init() run and its from-level flag set, and
// LayerPurchaseCoin::create(): the game scene's stand-ins.
engine::Layer* createLayerOutOfLives(bool fromLevel);
engine::Layer* createLayerPurchaseCoin();

// LeaderboardUtils::getLocalLeaderboardData(level): sends nothing.
void getLocalLeaderboardData(int level);
// ContactsManager::getSnUidForQid / getFbContactPicture / getNameForQid:
// no contact is known, so no name and no picture.
std::string getSnUidForQid(const std::string& qid);
std::string getFbContactPicture(const std::string& snUid);
std::string getNameForQid(const std::string& qid);

// PerformanceCounters: memory tracking and a named counter.
void startMemoryTracking(const std::string& name, const std::string& kingdom, bool flag);
void startPerformanceCounter(const std::string& name, const std::string& text);

}  // namespace IntroOutroNeighbours
