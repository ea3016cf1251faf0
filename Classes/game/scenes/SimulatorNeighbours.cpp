#include "game/scenes/SimulatorNeighbours.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "game/utils/ESceneTags.h"

namespace SimulatorNeighbours {

void setGlobalLeaderboardScore(int level) {
    engine::log("SimulatorNeighbours: LeaderboardUtils::setGlobalLeaderboardScore(%d)", level);
}

void setLevelLeaderboardScore(int level, int score) {
    engine::log("SimulatorNeighbours: LeaderboardUtils::setLevelLeaderboardScore(%d, %d)", level, score);
}

void hideBannerAd() { engine::log("SimulatorNeighbours: QadeManager::hideBannerAd()"); }

engine::Scene* createSceneMap() {
    engine::log("SimulatorNeighbours: SceneMap::create()");
    engine::Scene* scene = engine::Scene::create();
    scene->setTag(ESceneTags::MAP);
    return scene;
}

void resetMapStaticPointer() { engine::log("SimulatorNeighbours: SceneMap::resetStaticPointer()"); }

engine::Scene* createSceneStart() {
    engine::log("SimulatorNeighbours: SceneStart::init()");
    engine::Scene* scene = engine::Scene::create();
    scene->setTag(ESceneTags::START);
    return scene;
}

void resetGame() { engine::log("SimulatorNeighbours: Utilities::ResetGame()"); }

}  // namespace SimulatorNeighbours
