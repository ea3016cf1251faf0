/*
 * Runs the experiment fetch against a local server, from the request body to the stored values.
 * One POST names the experiments, and its answer fills two tables, one by variable name and one by
 * experiment, which are then saved with the player. A waiting flag allows one fetch at a time and
 * has to be cleared on success and failure alike. The answer also sets off the latency test, whose
 * URL can come from the fetched values.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "services/QXPManager.h"
#include "tests/services/ServicesFixture.h"

using velmora_test::LocalHttpServer;

namespace {

constexpr const char kAssignments[] = "/optimize/v3/assignments";

class QXPManagerFetchTest : public velmora_test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        setOnline(true);
        // A usable id is needed here, because a fetch for "-1" is aborted before anything is sent.
        player()->setPlayerId("4242");
        // The defaults aim the latency tests at the real test hosts.
        xp()->setExperimentValueJson("HTTP_SERVER_URL", R"({"val":"NA"})");
        xp()->setExperimentValueJson("WS_SERVER_URL", R"({"val":"NA"})");
    }
    QXPManager* xp() { return QXPManager::getInstance(); }

    // The ASSERT lines leave only this helper when they fail; the calling test carries on after
    // it.
    void fetchAndWait() {
        xp()->fetchExperiments();
        ASSERT_TRUE(settle());
        ASSERT_FALSE(xp()->isWaitingForResult());
    }
};

TEST_F(QXPManagerFetchTest, TheBodyNamesEveryExperimentInNumberOrder) {
    server.route("POST", kAssignments, {200, R"({"data":[]})"});
    fetchAndWait();
    auto sent = requestsTo(kAssignments);
    ASSERT_EQ(sent.size(), 1u);
    rapidjson::Document body = parse(sent[0].body);
    ASSERT_TRUE(body.IsObject());
    std::vector<std::string> members;
    // rapidjson keeps members in the order they were added, so this list shows the order in which
    // the body was written.
    for (auto it = body.MemberBegin(); it != body.MemberEnd(); ++it) members.push_back(it->name.GetString());
    EXPECT_EQ(members, (std::vector<std::string>{"appId", "qid", "clientId",
                                                  "includeGamewideExperiments", "environment",
                                                  "assignments"}));
    EXPECT_EQ(body["appId"].GetInt(), GameConfig::Q_GAME_ID);
    EXPECT_STREQ(body["qid"].GetString(), "4242");
    // clientId travels as text, whereas appId is a number.
    EXPECT_STREQ(body["clientId"].GetString(), "3");
    EXPECT_TRUE(body["includeGamewideExperiments"].GetBool());
    EXPECT_STREQ(body["environment"].GetString(), "production");
    const auto& list = body["assignments"];
    ASSERT_EQ(list.Size(), 15u);
    EXPECT_STREQ(list[0]["experiment"].GetString(), "swirlet_accountkit");
    EXPECT_STREQ(list[13]["experiment"].GetString(), "swirlet_server_url");
    EXPECT_STREQ(list[14]["experiment"].GetString(), "swirlet_sunset");
    EXPECT_EQ(sent[0].header("app-id"), std::to_string(GameConfig::Q_GAME_ID));
}

TEST_F(QXPManagerFetchTest, AnswersFillBothTablesAndAreSaved) {
    // Of the five elements, two are good and share one variable name. The others, one with an
    // error, one without an experiment name and one bare number, must be skipped without spoiling
    // the rest.
    server.route("POST", kAssignments,
                 {200, R"({"data":[
        {"experiment":"swirlet_ad_banner","variant":"B","variables":{"LEADERBOARD_SET":false,"N":2,"D":2.0,"S":"x","Z":null}},
        {"experiment":"swirlet_starter_pack","variant":"A","variables":{"LEADERBOARD_SET":true}},
        {"experiment":"swirlet_sunset","error":{"message":"unknown"},"variables":{"S":"never"}},
        {"variables":{"S":"nameless"}},
        7
    ]})"});
    fetchAndWait();
    // The table by name holds one value per variable: false from the first element is overwritten
    // by true from the second.
    EXPECT_TRUE(xp()->getExperimentVariableBool("LEADERBOARD_SET"));  // the later one wins
    EXPECT_EQ(xp()->getExperimentVariableInt("N"), 2);
    // Lookups do not convert between kinds: N is stored as the integer 2 and reads as 0.0 here,
    // and D, stored as 2.0, reads as 0 when an integer is asked for.
    EXPECT_EQ(xp()->getExperimentVariableDouble("N"), 0.0);
    EXPECT_EQ(xp()->getExperimentVariableInt("D"), 0);
    EXPECT_EQ(xp()->getExperimentVariableDouble("D"), 2.0);
    EXPECT_EQ(xp()->getExperimentVariableString("S"), "x");  // the erring element is skipped
    // A null variable keeps its name in the table, with a document that holds no value.
    EXPECT_EQ(xp()->getExperimentValueMap()["Z"], "{}");
    EXPECT_EQ(xp()->getExperimentVariant("swirlet_ad_banner"), "B");
    // By experiment: that experiment's own variables.
    EXPECT_FALSE(xp()->getExperimentVariableBool(QXPExperiments::AD_BANNER, "LEADERBOARD_SET"));
    EXPECT_TRUE(xp()->getExperimentVariableBool("swirlet_starter_pack", "LEADERBOARD_SET"));
    EXPECT_EQ(xp()->getExperimentVariableInt(QXPExperiments::AD_BANNER, "N"), 2);
    EXPECT_EQ(xp()->getExperimentVariableDouble("swirlet_ad_banner", "D"), 2.0);
    EXPECT_EQ(xp()->getExperimentVariableString("swirlet_ad_banner", "S"), "x");
    EXPECT_EQ(xp()->getExperimentVariableString("swirlet_sunset", "S"), "");
    // The erring experiment leaves no entry at all, not even an empty one.
    EXPECT_EQ(xp()->getExperimentDataMap().count("swirlet_sunset"), 0u);
    EXPECT_TRUE(engine::LogCapture::contains("QXP.FetchExperiment Error swirlet_sunset : unknown"));

    // Saved with the player: a new run reads the fetched values offline.
    restart();
    EXPECT_EQ(QXPManager::getInstance()->getExperimentVariableString("S"), "x");
}

TEST_F(QXPManagerFetchTest, AnErrorAnswerStoresAndSavesNothing) {
    xp()->setExperimentValueJson("S", R"({"val":"kept"})");
    server.route("POST", kAssignments,
                 {200, R"({"error":{"message":"bad app"},"data":[{"experiment":"e","variables":{"S":"new"}}]})"});
    // Taken after the value above is set, so any difference later would come from the fetch.
    const std::string savedBefore = settings().getStringForKey(Player::kPlayerDataKey, "");
    fetchAndWait();
    // The error overrides the data sent beside it, which would have made this "new".
    EXPECT_EQ(xp()->getExperimentVariableString("S"), "kept");
    EXPECT_TRUE(engine::LogCapture::contains("QXP.FetchExperiment Error: bad app"));
    EXPECT_EQ(settings().getStringForKey(Player::kPlayerDataKey, ""), savedBefore);
}

TEST_F(QXPManagerFetchTest, OneFetchInFlightAndTheNextAfterItsAnswer) {
    LocalHttpServer::Answer slow(200, R"({"data":[]})");
    // The delay keeps the first request unanswered while the second fetch is tried.
    slow.delaySeconds = 0.3;
    server.route("POST", kAssignments, slow);
    xp()->fetchExperiments();
    xp()->fetchExperiments();
    EXPECT_TRUE(engine::LogCapture::contains("Already waiting for QAPI call result"));
    ASSERT_TRUE(settle());
    // The refused fetch is dropped, not queued: once everything has settled there is still one
    // request. A fetch made after the answer brings the count to two.
    EXPECT_EQ(requestsTo(kAssignments).size(), 1u);
    xp()->fetchExperiments();
    ASSERT_TRUE(settle());
    EXPECT_EQ(requestsTo(kAssignments).size(), 2u);
}

TEST_F(QXPManagerFetchTest, AFailedFetchClearsTheFlagAndKeepsValues) {
    xp()->setExperimentValueJson("S", R"({"val":"kept"})");
    // fetchAndWait() itself checks that the flag is cleared after this failure.
    server.route("POST", kAssignments, {500, "{}"});
    fetchAndWait();
    EXPECT_EQ(xp()->getExperimentVariableString("S"), "kept");
}

TEST_F(QXPManagerFetchTest, NothingIsSentOfflineOrForTheInvalidId) {
    server.route("POST", kAssignments, {200, R"({"data":[]})"});
    setOnline(false);
    xp()->fetchExperiments();
    // Going back online leaves the invalid id as the one reason for the second fetch to stop.
    setOnline(true);
    player()->setPlayerId("-1");
    xp()->fetchExperiments();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(requestsTo(kAssignments).empty());
    EXPECT_TRUE(engine::LogCapture::contains("Aborting call, due to invalid qid"));
    // A flag left set by an aborted call would block later fetches.
    EXPECT_FALSE(xp()->isWaitingForResult());
}

TEST_F(QXPManagerFetchTest, TheAnswerStartsTheLatencyTest) {
    server.route("GET", "/latency", {200, "ok"});
    // The address is put in at run time because it comes from the running test server.
    server.route("POST", kAssignments,
                 {200, R"({"data":[{"experiment":"swirlet_server_url","variables":{"HTTP_SERVER_URL":")" +
                           server.url("/latency") + R"(","WS_SERVER_URL":"NA"}}]})"});
    fetchAndWait();
    // The latency request follows the experiment answer and may come after settling, so the test
    // waits for it separately.
    ASSERT_TRUE(pump([this] { return !requestsTo("/latency").empty(); }));
}

}  // namespace
