#include "services/LeaderboardSeams.h"

#include "engine/base/Log.h"

namespace LeaderboardSeams {

void showGlobalLeaderBoard() { engine::log("SceneMap::showGlobalLeaderBoard()"); }

void showLevelLeaderboardData(const std::string& body, const std::string&) {
    engine::log("showLeaderboardData (%zu bytes)", body.size());
}

}  // namespace LeaderboardSeams
