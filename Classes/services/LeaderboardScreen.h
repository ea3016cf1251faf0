#pragma once

#include <string>

// A scene that draws leaderboards (the map, the game scene): the leaderboard
// fetches hand their answers to the running scene when it is one.
class LeaderboardScreen {
public:
    virtual ~LeaderboardScreen() = default;
    // The global board's rows are stored; the map draws them again.
    virtual void showGlobalLeaderBoard() {}
    // One level's board (the answer's body, unparsed) for the open level
    // frame; the scene picks the frame.
    virtual void showLevelLeaderboardData(const std::string& body, const std::string& customData) = 0;
};
