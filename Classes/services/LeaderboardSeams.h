#pragma once

#include <map>
#include <string>
#include <vector>

// What the leaderboards need from the screens that draw a board, built
// elsewhere: until those land their calls only log.
namespace LeaderboardSeams {

// SceneMap::showGlobalLeaderBoard() on the running map.
void showGlobalLeaderBoard();
// The open level frame's showLeaderboardData(body, customData): the win or
// lose result screen or the level intro, as the running scene holds them.
void showLevelLeaderboardData(const std::string& body, const std::string& customData);

}  // namespace LeaderboardSeams
