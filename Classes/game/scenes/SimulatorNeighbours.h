#pragma once

namespace engine {
class Scene;
}

// What the admin and simulator screens call of other screens and services,
// in one place so their tests can see the calls: the leaderboards, the
// banner, the map (tag 1) and title (tag 5) scenes and the game's reset.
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
// SceneStart::build() for a returning player
engine::Scene* createSceneStart();
// Utilities::ResetGame(): resets the player and restarts at the title scene.
void resetGame();
}  // namespace SimulatorNeighbours
