// What one player may make the services hold: blob size, inbox entries,
// analytics events per day, ids per call.
#include <httplib.h>

#include "tools/maker_services/MakerServices.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <string>

#include "support/EngineTest.h"

namespace {

class ServiceQuotasTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        services_ = std::make_unique<maker::MakerServices>(tempDir() + "/maker.sqlite");
        services_->setClock([this] { return now_; });
        maker::ServiceLimits limits;
        limits.maxBlobBytes = 1000;
        limits.maxInboxEntries = 3;
        limits.analyticsRowsPerDay = 5;
        services_->setLimits(limits);
        ASSERT_GT(services_->start(), 0);
        a_ = services_->signInNewAccount();
        b_ = services_->signInNewAccount();
    }
    void TearDown() override {
        services_.reset();
        EngineTest::TearDown();
    }
    int send(const std::string& method, const std::string& path, const std::string& body,
             const maker::MakerServices::SignedIn& who) {
        httplib::Client client("127.0.0.1", services_->port());
        client.set_read_timeout(30);
        httplib::Headers h{{"Authorization", "token " + who.token}};
        auto r = method == "GET"    ? client.Get(path.c_str(), h)
                 : method == "POST" ? client.Post(path.c_str(), h, body, "application/json")
                                    : client.Put(path.c_str(), h, body, "application/json");
        return r ? r->status : 0;
    }
    static std::string value(const std::string& v) { return R"({"payload":{"ttl":0,"value":")" + v + "\"}}"; }
    std::string inbox() const {
        return "/storage/v1/app/7213390/appendBlob/social_gifting/user/" + std::to_string(a_.qid);
    }

    int64_t now_ = 1700000000;
    std::unique_ptr<maker::MakerServices> services_;
    maker::MakerServices::SignedIn a_, b_;
};

TEST_F(ServiceQuotasTest, ABlobLargerThanItsQuotaIsRefused) {
    const std::string blob = "/storage/v1/app/7213390/blob/primary_progress/user/" + std::to_string(a_.qid);
    EXPECT_EQ(send("POST", blob, value(std::string(1001, 'v')), a_), 413);
    EXPECT_EQ(send("POST", blob, value(std::string(1000, 'v')), a_), 201);
    EXPECT_EQ(send("PUT", blob, R"({"payload":{"ttl":0,"cas":"1","value":")" + std::string(1001, 'w') + "\"}}", a_),
              413);
}

TEST_F(ServiceQuotasTest, AFullInboxTakesNoMoreUntilItsHolderReadsIt) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(send("PUT", inbox(), value("1-0-1,"), b_), 200) << i;
    EXPECT_EQ(send("PUT", inbox(), value("1-0-1,"), b_), 429);
    EXPECT_EQ(send("PUT", inbox(), value(std::string(1001, 'x')), b_), 413);
    EXPECT_EQ(send("GET", inbox() + "?delete-on-get=true&cas-only=false", "", a_), 200);
    EXPECT_EQ(send("PUT", inbox(), value("1-0-1,"), b_), 200);
}

TEST_F(ServiceQuotasTest, APlayersAnalyticsEventsAreCappedPerDay) {
    const std::string q = std::to_string(a_.qid);
    const std::string event = R"({"counter":"c","qid":")" + q + R"(","qtrackEvent":"count"})";
    const std::string three = R"({"qid":")" + q + R"(","data":[)" + event + "," + event + "," + event + "]}";
    EXPECT_EQ(send("POST", "/track/logmulti", three, a_), 200);
    EXPECT_EQ(send("POST", "/track/logmulti", three, a_), 429);  // 6 > 5: none of them kept
    EXPECT_EQ(services_->analyticsEvents().size(), 3u);
    // Another player has a quota of its own; the next day starts afresh.
    const std::string qb = std::to_string(b_.qid);
    EXPECT_EQ(send("POST", "/track/logcount", R"({"counter":"c","qid":")" + qb + "\"}", b_), 200);
    now_ += 86400;
    EXPECT_EQ(send("POST", "/track/logmulti", three, a_), 200);
}

TEST_F(ServiceQuotasTest, AMapCallNamesAtMost5000Ids) {
    auto idsOf = [](int n) {
        std::string uids;
        for (int i = 0; i < n; ++i) uids += (i ? ",\"ak-" : "\"ak-") + std::to_string(i) + "\"";
        return R"({"fromNetwork":45,"uids":[)" + uids + "]}";
    };
    EXPECT_EQ(send("POST", "/qids/map", idsOf(5001), a_), 413);
    // The largest call is answered whole, in one short transaction.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(send("POST", "/qids/map", idsOf(5000), a_), 200);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 10.0);
}

TEST_F(ServiceQuotasTest, ExpiredSessionsAndLoginSessionsAreSweptAsNewOnesCome) {
    auto rows = [this](const char* table) {
        sqlite3* db = nullptr;
        int n = -1;
        if (sqlite3_open_v2((tempDir() + "/maker.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, (std::string("SELECT COUNT(*) FROM ") + table).c_str(), -1, &st, nullptr) ==
                    SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                n = sqlite3_column_int(st, 0);
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return n;
    };
    services_->issueLoginSession(45, "ak-1");
    EXPECT_EQ(rows("tokens"), 2);  // a_'s and b_'s
    EXPECT_EQ(rows("login_sessions"), 1);
    now_ += 8 * 24 * 3600;  // past every expiry
    services_->issueLoginSession(45, "ak-2");
    services_->signInNewAccount();
    EXPECT_EQ(rows("tokens"), 1);
    EXPECT_EQ(rows("login_sessions"), 1);
}

}  // namespace
