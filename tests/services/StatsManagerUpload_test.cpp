/*
 * Checks how stored events reach the server and when their rows are deleted. Events are counted
 * and saved to the table, then batchSendToQTrack(), the send timer or forceSyncStats() posts a
 * batch to a local server that gives scripted answers. Rows go only once the server has accepted
 * them, so most tests compare the request log with storedCount(). Sending returns at once and the
 * answer comes while frames run, so tests call uploadDone() before they look at the result.
 */
#include "services/StatsManager.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/base/Log.h"
#include "services/QAPIHelper.h"
#include "tests/services/ServicesFixture.h"

using velmora_test::LocalHttpServer;

namespace {

// The fixture points the API address at the local server, so uploads arrive there under this path.
constexpr const char kIntake[] = "/track/logmulti";

class StatsManagerUploadTest : public velmora_test::ServicesFixture {
protected:
    // Gives each test a valid player id and a server that accepts uploads; tests about a missing
    // id or a failing server replace one of the two.
    void SetUp() override {
        ServicesFixture::SetUp();
        player()->setPlayerId("77");
        server.route("POST", kIntake, {200, "{}"});
    }

    StatsManager* stats() { return StatsManager::getInstance(); }

    // Counters are the prefix plus a number from 0, so the order can be checked later. Saving here
    // avoids waiting for the save timer.
    void storeEvents(int n, const std::string& prefix = "e") {
        for (int i = 0; i < n; ++i) {
            StatsManager::count(prefix + std::to_string(i), "", "", "", "", "", 0, "", "", 1);
        }
        stats()->batchSaveToDB(0);
    }

    // Reads through the manager; the limit of 1000 is well above the 95 rows of the largest test.
    size_t storedCount() {
        std::vector<StatsManager::StatsRecord> rows;
        stats()->readStatsFromDB(rows, 1000, 1, 6, 0, 2147483647);
        return rows.size();
    }

    // The events of one upload body.
    static std::vector<std::string> counters(const LocalHttpServer::Request& r) {
        std::vector<std::string> out;
        rapidjson::Document doc = parse(r.body);
        // A body that is no object or has no "data" gives an empty list, which fails the caller's
        // comparison and not the parsing.
        if (!doc.IsObject() || !doc.HasMember("data")) return out;
        for (const auto& e : doc["data"].GetArray()) {
            out.push_back(e.HasMember("counter") ? e["counter"].GetString() : "<none>");
        }
        return out;
    }

    // The flag falls after a failed upload too and is never raised when nothing is sent, so a true
    // result says that no upload is running, not that one succeeded.
    bool uploadDone() {
        return pump([this] { return !stats()->isWaitingForUpload(); });
    }
};

TEST_F(StatsManagerUploadTest, TheBatchIsOneMultiRecordWithEachEventsKind) {
    StatsManager::count("c1", "", "", "", "", "", 0, "", "", 1);
    StatsManager::level("3", 1);
    stats()->batchSaveToDB(0);
    stats()->batchSendToQTrack(10);
    ASSERT_TRUE(uploadDone());
    auto log = requestsTo(kIntake);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].method, "POST");
    EXPECT_EQ(log[0].header("app-id"), "7213390");
    rapidjson::Document body = parse(log[0].body);
    ASSERT_TRUE(body.IsObject());
    EXPECT_EQ(body["qid"], "77");
    EXPECT_EQ(body["clientId"], "3");
    ASSERT_EQ(body["data"].Size(), 2u);
    EXPECT_EQ(body["data"][0]["qtrackEvent"], "count");
    EXPECT_EQ(body["data"][0]["counter"], "c1");
    EXPECT_EQ(body["data"][1]["qtrackEvent"], "level");
    // The kind is the event object's last member.
    auto& first = body["data"][0];
    // RapidJSON keeps members in the order they were added, so the one before MemberEnd() is the
    // last.
    EXPECT_STREQ((first.MemberEnd() - 1)->name.GetString(), "qtrackEvent");
    EXPECT_EQ(storedCount(), 0u);
}

TEST_F(StatsManagerUploadTest, NinetyFiveRowsGoOutFortyAtATimeOnTheTimer) {
    storeEvents(95);
    stats();  // timers run from here
    std::vector<size_t> sizes;
    // Both halves are needed: the server logs the third request before its answer has been
    // handled, and until then the last 15 rows are still stored.
    ASSERT_TRUE(pump([&] { return requestsTo(kIntake).size() == 3 && !stats()->isWaitingForUpload(); },
                     30));
    for (const auto& r : requestsTo(kIntake)) sizes.push_back(counters(r).size());
    EXPECT_EQ(sizes, (std::vector<size_t>{40, 40, 15}));
    // The first and last counters show that the batches take the rows in stored order, from e0 to
    // e94.
    EXPECT_EQ(counters(requestsTo(kIntake)[0]).front(), "e0");
    EXPECT_EQ(counters(requestsTo(kIntake)[2]).back(), "e94");
    EXPECT_EQ(storedCount(), 0u);
    // Nothing left: later ticks send nothing.
    advance(20);
    // Waits out any request the two extra ticks might have started, so that it would be counted
    // below.
    settle();
    EXPECT_EQ(requestsTo(kIntake).size(), 3u);
}

TEST_F(StatsManagerUploadTest, TheSendTimerTicksEveryTenSeconds) {
    storeEvents(1);
    stats();
    // The first tick is due at 10 seconds: 9.8 stops short of it, and the 0.4 below passes it.
    advance(9.8);
    EXPECT_FALSE(stats()->isWaitingForUpload());
    EXPECT_EQ(engine::HttpClient::getInstance()->pendingCount(), 0u);
    advance(0.4);
    EXPECT_TRUE(stats()->isWaitingForUpload());
    ASSERT_TRUE(uploadDone());
    EXPECT_EQ(requestsTo(kIntake).size(), 1u);
}

TEST_F(StatsManagerUploadTest, ATickWithAnUploadInFlightSendsNothing) {
    LocalHttpServer::Answer slow(200, "{}");
    // Keeps the first upload unanswered while the second call is made.
    slow.delaySeconds = 0.5;
    server.route("POST", kIntake, slow);
    storeEvents(3);
    stats()->batchSendToQTrack(10);
    engine::LogCapture::clear();
    stats()->batchSendToQTrack(10);
    EXPECT_TRUE(engine::LogCapture::contains("Already waiting for QAPI call result"));
    ASSERT_TRUE(uploadDone());
    // The second call was dropped and not put off until the first had been answered.
    EXPECT_EQ(requestsTo(kIntake).size(), 1u);
    EXPECT_EQ(storedCount(), 0u);
}

TEST_F(StatsManagerUploadTest, AFailedUploadLeavesItsRowsForTheNextTick) {
    // The answers are used in turn: the first request fails, the second is accepted.
    server.routeSequence("POST", kIntake, {{500, "{}"}, {200, "{}"}});
    storeEvents(2);
    stats()->batchSendToQTrack(10);
    ASSERT_TRUE(uploadDone());
    EXPECT_EQ(storedCount(), 2u);
    stats()->batchSendToQTrack(10);
    ASSERT_TRUE(uploadDone());
    auto log = requestsTo(kIntake);
    ASSERT_EQ(log.size(), 2u);
    // The failure queues an event of its own, but that one is still in memory and not in the
    // table, so the second batch holds the same rows as the first.
    EXPECT_EQ(counters(log[0]), counters(log[1]));
    EXPECT_EQ(storedCount(), 0u);
}

// A forced send (going to the background) goes out at once, but its rows
// stay stored until the server took them: a failed one is sent again.
TEST_F(StatsManagerUploadTest, AForcedSyncSendsAtOnceAndKeepsItsRowsUntilTheServerTookThem) {
    // The checks are the same for both values of the flag. The second pass relies on the first
    // leaving the table empty.
    for (bool flag : {true, false}) {
        SCOPED_TRACE(flag);
        server.clearLog();
        LocalHttpServer::Answer failing(500, "{}");
        // The delay leaves time to see the state between sending and the answer.
        failing.delaySeconds = 0.3;
        server.routeSequence("POST", kIntake, {failing, {200, "{}"}});
        StatsManager::count("pending", "", "", "", "", "", 0, "", "", 1);
        stats()->forceSyncStats(flag);
        EXPECT_TRUE(stats()->pendingRecords().empty()) << "saved first";
        EXPECT_TRUE(stats()->isWaitingForUpload()) << "sent at once";
        EXPECT_EQ(storedCount(), 1u) << "kept while the answer is awaited";
        ASSERT_TRUE(uploadDone());
        ASSERT_EQ(requestsTo(kIntake).size(), 1u);
        EXPECT_EQ(counters(requestsTo(kIntake)[0]), std::vector<std::string>{"pending"});
        EXPECT_EQ(storedCount(), 1u) << "the failed send lost nothing";

        // This sync first saves the event queued for the failed send, so the second body can hold
        // more than "pending"; only its first event is compared.
        stats()->forceSyncStats(flag);
        ASSERT_TRUE(uploadDone());
        ASSERT_EQ(requestsTo(kIntake).size(), 2u);
        // The first pass's failure was counted and goes out with the same row.
        EXPECT_EQ(counters(requestsTo(kIntake)[1]).front(), "pending");
        EXPECT_EQ(storedCount(), 0u) << "gone once the server took it";
    }
}

TEST_F(StatsManagerUploadTest, NothingGoesOutOfflineOrWithoutAnId) {
    struct Case {
        const char* what;
        bool online;
        const char* playerId;
        const char* logLine;
    } cases[] = {
        {"offline", false, "77", nullptr},  // the send stops before any request is built
        {"no id", true, "", "Aborting call, due to invalid qid"},
        {"id -1", true, "-1", "Aborting call, due to invalid qid"},
    };
    // Stored once for all three cases: a case that deleted rows would also fail the ones after it.
    storeEvents(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Connection and id are both set in each round, so nothing carries over from the case
        // before.
        setOnline(c.online);
        player()->setPlayerId(c.playerId);
        engine::LogCapture::clear();
        stats()->batchSendToQTrack(10);
        // The forced send deletes nothing it could not send.
        stats()->forceSyncStats(false);
        if (c.logLine != nullptr) {
            EXPECT_TRUE(engine::LogCapture::contains(c.logLine));
        }
        EXPECT_FALSE(stats()->isWaitingForUpload());
        EXPECT_EQ(storedCount(), 2u);
    }
    EXPECT_TRUE(requestsTo(kIntake).empty());
}

TEST_F(StatsManagerUploadTest, ThePlaceholderIsReplacedOnceTheIdIsKnown) {
    // Without an id the three events are stored with the placeholder as their qid.
    player()->setPlayerId("");
    storeEvents(3);
    stats()->batchSendToQTrack(10);
    EXPECT_TRUE(requestsTo(kIntake).empty());

    player()->setPlayerId("12345");
    // The stored rows still hold the placeholder; it is replaced as the batch is built, in the
    // batch's own qid and in that of each event.
    stats()->batchSendToQTrack(10);
    ASSERT_TRUE(uploadDone());
    auto log = requestsTo(kIntake);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].body.find("%%%%QID%%%"), std::string::npos);
    rapidjson::Document body = parse(log[0].body);
    EXPECT_EQ(body["qid"], "12345");
    for (const auto& e : body["data"].GetArray()) EXPECT_EQ(e["qid"], "12345");
}

TEST_F(StatsManagerUploadTest, AnIdHoldingAQuoteStaysOneJsonText) {
    player()->setPlayerId("");
    // The kingdom holds the placeholder text as plain data, to show that it is not touched.
    StatsManager::count("before", "%%%%QID%%%", "", "", "", "", 0, "", "", 1);
    stats()->batchSaveToDB(0);
    // Pasted in as raw text, this id would turn the member into "qid":"7","admin":true,"x":"",
    // which is valid JSON with members nobody set. Escaped, it stays one string.
    const std::string id = "7\",\"admin\":true,\"x\":\"";
    player()->setPlayerId(id);
    stats()->batchSendToQTrack(10);
    ASSERT_TRUE(uploadDone());
    auto log = requestsTo(kIntake);
    ASSERT_EQ(log.size(), 1u);
    rapidjson::Document body = parse(log[0].body);
    ASSERT_TRUE(body.IsObject()) << log[0].body;
    EXPECT_FALSE(body.HasMember("admin"));
    EXPECT_EQ(body["data"][0]["qid"], id.c_str());
    EXPECT_FALSE(body["data"][0].HasMember("admin"));
    // Only "qid" members are rewritten; the same text elsewhere is data.
    EXPECT_EQ(body["data"][0]["kingdom"], "%%%%QID%%%");
}

TEST_F(StatsManagerUploadTest, AStoredRowThatNoLongerParsesGoesOutAsItsKindAlone) {
    storeEvents(1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(StatsManager::getDBPath().c_str(), &db), SQLITE_OK);
    // One text is not JSON, the other is an array and not an object. Times 1 and 2 put both rows
    // ahead of the regular event of the same priority, so they are data[0] and data[1].
    sqlite3_exec(db,
                 "insert into stats2(statsName, statsDataJson, timeStamp, priority) values "
                 "('count', '{not json', 1, 1), ('level', '[1,2]', 2, 1)",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    stats()->batchSendToQTrack(10);
    ASSERT_TRUE(uploadDone());
    auto log = requestsTo(kIntake);
    ASSERT_EQ(log.size(), 1u);
    rapidjson::Document body = parse(log[0].body);
    ASSERT_EQ(body["data"].Size(), 3u);
    EXPECT_EQ(QAPIHelper::jsonToString(body["data"][0]), R"({"qtrackEvent":"count"})");
    EXPECT_EQ(QAPIHelper::jsonToString(body["data"][1]), R"({"qtrackEvent":"level"})");
    // The unreadable rows are deleted with the rest, so they are not sent again with each batch.
    EXPECT_EQ(storedCount(), 0u);
}

TEST_F(StatsManagerUploadTest, AnUploadAnsweredAfterAResetKeepsTheNewRows) {
    LocalHttpServer::Answer slow(200, "{}");
    // Holds the answer back until the reset is done and the new rows are stored.
    slow.delaySeconds = 0.4;
    server.route("POST", kIntake, slow);
    storeEvents(3, "old");
    stats()->batchSendToQTrack(10);
    ASSERT_TRUE(stats()->isWaitingForUpload());
    stats()->resetStats();
    // Ids keep rising across a reset, so these rows do not take the ids of the three already under
    // way, and the late answer leaves them alone.
    storeEvents(3, "new");
    ASSERT_TRUE(uploadDone());
    std::vector<StatsManager::StatsRecord> rows;
    stats()->readStatsFromDB(rows, 40, 1, 6, 0, 2147483647);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].data["counter"], "new0");
}

TEST_F(StatsManagerUploadTest, AFailedUploadIsCountedAndSentLater) {
    server.route("POST", kIntake, {503, ""});
    storeEvents(1);
    stats()->batchSendToQTrack(10);
    ASSERT_TRUE(uploadDone());
    // storeEvents() had emptied the queue, so this one event comes from the failed upload. It
    // waits in memory for the next save.
    ASSERT_EQ(stats()->pendingRecords().size(), 1u);
    EXPECT_EQ(stats()->pendingRecords()[0].data["kingdom"], "qapi_failure");
}

}  // namespace
