#include "services/LeaderboardSeams.h"

#include "engine/base/Log.h"

namespace {
std::map<std::string, std::string>& contacts() {
    static std::map<std::string, std::string> table;
    return table;
}
}  // namespace

namespace LeaderboardSeams {

std::vector<std::string> getPlayers() {
    std::vector<std::string> ids;
    for (const auto& entry : contacts()) ids.push_back(entry.first);
    return ids;
}

std::string getSnUidForQid(const std::string& qid) {
    auto it = contacts().find(qid);
    return it == contacts().end() ? std::string() : it->second;
}

void setContacts(const std::map<std::string, std::string>& qidToSnUid) {
    contacts() = qidToSnUid;
}

void showGlobalLeaderBoard() { engine::log("SceneMap::showGlobalLeaderBoard()"); }

void showLevelLeaderboardData(const std::string& body, const std::string&) {
    engine::log("showLeaderboardData (%zu bytes)", body.size());
}

}  // namespace LeaderboardSeams
