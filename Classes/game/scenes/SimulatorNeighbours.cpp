/*
 * Forwards each call to the static method or singleton that does the work and keeps no state of
 * its own; only createSceneStart adds a step.
 */
#include "game/scenes/SimulatorNeighbours.h"

#include "game/scenes/SceneMap.h"
#include "game/scenes/SceneStart.h"
#include "game/utils/Utilities.h"
#include "services/LeaderboardUtils.h"
#include "services/QadeManager.h"

namespace SimulatorNeighbours {

void setGlobalLeaderboardScore(int level) { LeaderboardUtils::setGlobalLeaderboardScore(level); }

void setLevelLeaderboardScore(int level, int score) { LeaderboardUtils::setLevelLeaderboardScore(level, score); }

void hideBannerAd() { QadeManager::getInstance()->hideBannerAd(); }

engine::Scene* createSceneMap() { return SceneMap::create(); }

void resetMapStaticPointer() { SceneMap::resetStaticPointer(); }

engine::Scene* createSceneStart() {
    SceneStart* title = SceneStart::build();
    // Set before the scene is returned, so the caller receives it already marked as a returning
    // player's.
    title->setFirstTimeUser(false);
    return title;
}

void resetGame() { Utilities::ResetGame(); }

}  // namespace SimulatorNeighbours
