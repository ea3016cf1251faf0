/*
 * Checks the path of leaderboard scores to the server and of friends' scores back into the local
 * table. LeaderboardUtils queues submissions, sends them one by one and starts the fetches;
 * Leaderboard keeps the rows of the global board. ContactsManager supplies the link between social
 * ids and account ids that a fetch needs in both directions. The fixture opens the gates (online,
 * logged in, switches on), so a test closes just the one it is about.
 */
#include "services/Leaderboard.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/core/ContactsManager.h"
#include "game/core/CoreLibrary.h"
#include "game/utils/ESceneTags.h"
#include "services/LeaderboardUtils.h"
#include "support/StatsQueue.h"
#include "tests/services/ServicesFixture.h"

using velmora_test::LocalHttpServer;

namespace {

// The request path of a board; the tests append "/id/31" for a score of the player set up below,
// or "/ids/get" for a fetch.
std::string boardPath(const std::string& board) {
    return "/leaderboards/v2/app/7213390/leaderboard/" + board;
}

class LeaderboardTest : public velmora_test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        setOnline(true);
        player()->setQid("31");
        player()->setFbLoginConnected(true);
        setSwitch("LEADERBOARD_SET", true);
        setSwitch("LEADERBOARD_FETCH", true);
    }
    void TearDown() override {
        // Both singletons hold state, a queue in one and rows in the other, so they are dropped
        // before the base fixture shuts down.
        LeaderboardUtils::destroyInstance();
        Leaderboard::destroyInstance();
        ServicesFixture::TearDown();
    }
    static void setSwitch(const std::string& name, bool on) {
        QXPManager::getInstance()->setExperimentValueJson(name, on ? R"({"val":true})"
                                                                   : R"({"val":false})");
    }
    // Lists the score submissions as "path body" in the order the server received them, leaving
    // out requests with other methods.
    std::vector<std::string> scorePutsInOrder() {
        std::vector<std::string> out;
        for (const auto& r : server.requests()) {
            if (r.method == "PUT") out.push_back(r.path + " " + r.body);
        }
        return out;
    }
};

TEST_F(LeaderboardTest, OneSubmissionAtATimeInQueueOrder) {
    LocalHttpServer::Answer slow(200, "{}");
    // The delay keeps the first submission in flight while the test looks at the queue.
    slow.delaySeconds = 0.2;
    server.route("PUT", boardPath("perm---global/id/31"), slow);
    server.route("PUT", boardPath("perm---level-4/id/31"), {200, "{}"});
    player()->setCurrentLevelForce(6);
    LeaderboardUtils::setGlobalLeaderboardScore(5);
    LeaderboardUtils::setLevelLeaderboardScore(4, 900);
    // The first score left at once and so is in flight; the second found the line busy and stays
    // in the queue.
    EXPECT_EQ(LeaderboardUtils::getInstance()->inFlightCount(), 1);
    EXPECT_EQ(LeaderboardUtils::getInstance()->queuedCount(), 1u);
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(server.requestCount(), 1u);  // the second waits for the first answer
    ASSERT_TRUE(settle());
    // The second request starts only after the first answer, so the test also waits until nothing
    // is in flight.
    ASSERT_TRUE(pump([] { return LeaderboardUtils::getInstance()->inFlightCount() == 0; }));
    EXPECT_EQ(scorePutsInOrder(),
              (std::vector<std::string>{boardPath("perm---global/id/31") + " {\"score\":5}",
                                        boardPath("perm---level-4/id/31") + " {\"score\":900}"}));
    // The global score is also noted on the player, besides being sent.
    EXPECT_EQ(player()->getGlobalLeaderboardLevel(), 5);
}

TEST_F(LeaderboardTest, AFailedSubmissionIsDroppedAndTheQueueGoesOn) {
    server.route("PUT", boardPath("perm---global/id/31"), {500, "down"});
    server.route("PUT", boardPath("perm---level-2/id/31"), {200, "{}"});
    LeaderboardUtils::setGlobalLeaderboardScore(3);
    LeaderboardUtils::setLevelLeaderboardScore(2, 10);
    // Settling twice covers both rounds: the failed first request, then the second one that its
    // end sets off.
    ASSERT_TRUE(settle());
    ASSERT_TRUE(settle());
    // Two PUTs in total mean that the failed one was not sent again.
    EXPECT_EQ(scorePutsInOrder().size(), 2u);
    EXPECT_TRUE(engine::LogCapture::contains("LeaderBoard request failed"));
}

TEST_F(LeaderboardTest, TheGates) {
    struct Case {
        const char* what;
        bool online, loggedIn, set;
        int level;
        size_t sent;
    } cases[] = {
        {"all open", true, true, true, 3, 1},
        {"offline", false, true, true, 3, 0},
        {"not logged in", true, false, true, 3, 0},
        {"LEADERBOARD_SET off", true, true, false, 3, 0},
        {"level 0", true, true, true, 0, 0},
        {"beyond the last level", true, true, true, 31, 0},
    };
    for (const Case& c : cases) {
        server.clearLog();
        server.route("PUT", boardPath("perm---level-" + std::to_string(c.level) + "/id/31"),
                     {200, "{}"});
        // Set anew for each row, since the values a row closes would otherwise stay closed for the
        // rows after it.
        setOnline(c.online);
        player()->setFbLoginConnected(c.loggedIn);
        setSwitch("LEADERBOARD_SET", c.set);
        LeaderboardUtils::setLevelLeaderboardScore(c.level, 50);
        ASSERT_TRUE(settle());
        EXPECT_EQ(server.requestCount(), c.sent) << c.what;
        // Nothing stays queued or in flight behind a dropped entry.
        EXPECT_EQ(LeaderboardUtils::getInstance()->inFlightCount(), 0) << c.what;
        EXPECT_EQ(LeaderboardUtils::getInstance()->queuedCount(), 0u) << c.what;
    }
}

TEST_F(LeaderboardTest, TheGlobalBoardUpsertsRowsWithQuotesInIds) {
    // Three Facebook friends, two of them mapped to account ids.
    ContactsManager* contacts = ContactsManager::getInstance();
    // The first id contains both kinds of quotes and SQL text. A store that pasted it raw into a
    // statement would break on it; the test expects it back unchanged.
    contacts->updateFbFriends(
        R"({"data":[{"id":"fb\"1'; drop table globalLB;--"},{"id":"fb2"},{"id":"fb-none"}]})");
    // The first argument maps social ids to account ids, the second lists the ids asked about.
    // "fb-none" is in the second alone and so stays unmapped.
    contacts->onGetAccKitIdQidMappingSuccess(
        R"({"fb\"1'; drop table globalLB;--":{"18":"101"},"fb2":{"18":"102"}})",
        R"({"uids":["fb\"1'; drop table globalLB;--","fb2","fb-none"]})");
    // The answer is keyed by board name and then by account id, so each row has to be mapped back
    // to a social id.
    const std::string answer =
        R"({"data":{"perm---global":{"101":{"score":7},"102":{"score":3},"103":{"score":9}}}})";
    server.route("POST", boardPath("perm---global/ids/get"), {200, answer});
    LeaderboardUtils::getGlobalLeaderboardData();
    ASSERT_TRUE(settle());
    auto sent = requestsTo(boardPath("perm---global/ids/get"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, R"({"ids":["101","102"]})");  // no unknown id asked about

    auto rows = Leaderboard::getInstance()->getGlobalLeaderboardData();
    ASSERT_EQ(rows.size(), 2u);  // 103 has no known social id: no row
    EXPECT_EQ(rows[0].snuid, "fb\"1'; drop table globalLB;--");
    EXPECT_EQ(rows[0].level, 7);

    // This answer leaves out 102. Its row must keep the score 3 while 101 goes from 7 to 8: a
    // fetch updates rows and does not replace the table.
    server.route("POST", boardPath("perm---global/ids/get"),
                 {200, R"({"data":{"perm---global":{"101":{"score":8}}}})"});
    LeaderboardUtils::getGlobalLeaderboardData();
    ASSERT_TRUE(settle());
    rows = Leaderboard::getInstance()->getGlobalLeaderboardData();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].level, 8);
    EXPECT_EQ(rows[1].snuid, "fb2");
    EXPECT_EQ(rows[1].level, 3);

    // Kept across runs.
    Leaderboard::destroyInstance();
    EXPECT_EQ(Leaderboard::getInstance()->getGlobalLeaderboardData().size(), 2u);
}

TEST_F(LeaderboardTest, FetchesAreOffWithTheirSwitch) {
    // Network and login stay open from SetUp, so the switch alone has to stop both kinds of fetch.
    setSwitch("LEADERBOARD_FETCH", false);
    LeaderboardUtils::getGlobalLeaderboardData();
    LeaderboardUtils::getLocalLeaderboardData(3);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(LeaderboardTest, AFailedLevelFetchIsCountedPerScene) {
    server.route("POST", boardPath("perm---level-3/ids/get"), {500, ""});
    engine::Scene* scene = engine::Scene::create();
    // The tag of the running scene gives the "scene_map" field in the error row, so the scene must
    // run before the fetch fails.
    scene->setTag(ESceneTags::MAP);
    engine::Director::getInstance()->runWithScene(scene);
    frame();
    LeaderboardUtils::getLocalLeaderboardData(3);
    ASSERT_TRUE(settle());
    EXPECT_EQ(velmora_test::countQueuedStats("count error_log|leaderboard_fail|scene_map|"), 1u);
}

TEST_F(LeaderboardTest, BoardNames) {
    // Type 0 ignores the level and type 1 appends it; another type, such as 7, yields the bare
    // prefix.
    EXPECT_EQ(LeaderboardUtils::getLeaderboardName(0, 9), "perm---global");
    EXPECT_EQ(LeaderboardUtils::getLeaderboardName(1, 9), "perm---level-9");
    EXPECT_EQ(LeaderboardUtils::getLeaderboardName(7, 9), "perm---");
}

}  // namespace
