#pragma once

#include <map>
#include <string>
#include <vector>

// What the leaderboards hand to the screens that draw a board: the running
// map, or the level intro or result screen open on the running scene
// (nothing when none is there).
namespace LeaderboardSeams {

// SceneMap::showGlobalLeaderBoard() on the running map.
void showGlobalLeaderBoard();
// The open level frame's showLeaderboardData(body, customData): the win or
// lose result screen or the level intro, as the running scene holds them.
void showLevelLeaderboardData(const std::string& body, const std::string& customData);

}  // namespace LeaderboardSeams
