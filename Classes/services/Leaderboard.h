#pragma once

#include <string>
#include <vector>

#include "services/QAPICallback.h"

struct sqlite3;

// The leaderboard service's client and the local table of the friends'
// global levels ("leaderboard.db"). Statements carrying outside values are
// bound, never pasted.
class Leaderboard {
public:
    struct GlobalRow {
        std::string snuid;
        int level = 0;
    };

    static Leaderboard* getInstance();
    // Closes the database (tests restart with it).
    static void destroyInstance();

    bool init();
    bool initLeaderboardDB();
    static std::string getTableCreateStmt(int table);
    static std::string generatePostData(int score);
    // {"ids": [...]} of the known contacts' account ids (empty ones left out).
    static std::string generatePostDataForGet();
    static std::string scoreUrl(const std::string& boardName);

    // Both answer false when nothing was sent (offline, or switched off by
    // the experiments); no answer will come then.
    bool setScore(const std::string& boardName, int score, const QAPICallback& callback);
    bool getScore(const std::string& boardName, const QAPICallback& callback);

    void updateGlobalLeaderboard(const std::string& snuid, int level);
    std::vector<GlobalRow> getGlobalLeaderboardData();

private:
    Leaderboard() = default;
    ~Leaderboard();
    sqlite3* db = nullptr;
};
