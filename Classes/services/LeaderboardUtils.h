#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "services/LBAddMetadata.h"

// The game's side of the leaderboards: board names, a first-in first-out
// queue of score submissions with at most one in flight, and the fetches for
// the map and the level frames.
class LeaderboardUtils {
public:
    enum LBType { GLOBAL = 0, LEVEL = 1 };

    static LeaderboardUtils* getInstance();
    static void destroyInstance();

    static std::string getLeaderboardName(int type, int level);

    static void setGlobalLeaderboardScore(int level);
    static void setLevelLeaderboardScore(int levelId, int score);
    static void getGlobalLeaderboardData();
    static void getLocalLeaderboardData(int levelId);

    void queueReq(const LBAddMetadata& metadata);
    void processReqQueue();

    static void onSuccess(const std::string& body, const std::string& customData);
    static void onFailure(const std::string& body, const std::string& customData);
    static void getGlobalLeaderboardDataSuccess(const std::string& body,
                                                const std::string& customData);
    static void getLocalLeaderboardDataSuccess(const std::string& body,
                                               const std::string& customData);
    static void getLocalLeaderboardDataFailure(const std::string& body,
                                               const std::string& customData);

    size_t queuedCount();
    int inFlightCount() const { return inFlight; }

private:
    LeaderboardUtils() = default;
    // Online and logged in through the phone or Facebook.
    static bool takesPart();

    std::vector<LBAddMetadata> queue;
    std::mutex queueLock;
    int inFlight = 0;
};
