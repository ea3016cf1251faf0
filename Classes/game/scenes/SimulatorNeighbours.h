#pragma once

namespace engine {
class Scene;
}

// What the admin and simulator screens call of screens and services that
// live elsewhere: each logs the real call and gives a neutral answer; a
// scene answer is a bare scene carrying the tag other code recognises
// (map 1, title 5).
namespace SimulatorNeighbours {
// LeaderboardUtils::setGlobalLeaderboardScore(level)
void setGlobalLeaderboardScore(int level);
// LeaderboardUtils::setLevelLeaderboardScore(level, score)
void setLevelLeaderboardScore(int level, int score);
// QadeManager::hideBannerAd()
void hideBannerAd();
// SceneMap::create()
engine::Scene* createSceneMap();
// SceneMap::resetStaticPointer()
void resetMapStaticPointer();
// SceneStart, then its init()
engine::Scene* createSceneStart();
// Utilities::ResetGame(): resets the player and restarts at the title scene.
void resetGame();
}  // namespace SimulatorNeighbours
