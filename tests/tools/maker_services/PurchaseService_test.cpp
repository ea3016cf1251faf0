// The packaged cpp-httplib library is built with TLS support; its classes
// only match that build when the header sees the same switch, which the build
// hands it from the package's pkg-config file.
#include <httplib.h>

#include "tools/maker_services/PurchaseService.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <memory>

#include "support/EngineTest.h"
#include "tools/maker_services/MakerServices.h"

namespace {

class PurchaseServiceTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        services_ = std::make_unique<maker::MakerServices>(db());
        ASSERT_GT(services_->start(), 0);
    }
    void TearDown() override {
        services_.reset();
        EngineTest::TearDown();
    }
    std::string db() const { return tempDir() + "/maker.sqlite"; }
    // Requests of two signed-in players, "9" and "10" (their sessions and qids).
    httplib::Headers as(const std::string& who) {
        maker::MakerServices::SignedIn& a = who == "9" ? nine_ : ten_;
        if (a.qid == 0) a = services_->signInNewAccount();
        return {{"Qid", std::to_string(a.qid)}, {"Authorization", "token " + a.token}};
    }
    std::pair<int, std::string> post(const std::string& path, const std::string& body,
                                     const std::string& who = "9") {
        httplib::Client client("127.0.0.1", services_->port());
        auto r = client.Post(path.c_str(), as(who), body, "application/json");
        return r ? std::make_pair(r->status, r->body) : std::make_pair(0, std::string());
    }
    std::pair<int, std::string> get(const std::string& path, const std::string& who) {
        httplib::Client client("127.0.0.1", services_->port());
        auto r = client.Get(path.c_str(), as(who));
        return r ? std::make_pair(r->status, r->body) : std::make_pair(0, std::string());
    }
    maker::MakerServices::SignedIn nine_, ten_;
    std::unique_ptr<maker::MakerServices> services_;
};

TEST_F(PurchaseServiceTest, ScreeningFollowsItsSetting) {
    const std::string body = "{\"store\":\"google_play\"}";
    EXPECT_EQ(post("/iap/v3/screen", body).first, 200);
    ASSERT_TRUE(maker::PurchaseService::setSetting(db(), "screen", "deny"));
    EXPECT_EQ(post("/iap/v3/screen", body).first, 403);
    ASSERT_TRUE(maker::PurchaseService::setSetting(db(), "screen", "allow"));
    EXPECT_EQ(post("/iap/v3/screen", body).first, 200);
    EXPECT_EQ(post("/iap/v3/screen", "{}").first, 400) << "no store named";
}

TEST_F(PurchaseServiceTest, TransactionsAreKeptAndListedPerPlayer) {
    EXPECT_EQ(post("/iap/v3/transactions", "{\"transaction_identifier\":\"a\"}", "9").first, 201);
    EXPECT_EQ(post("/iap/v3/failed_transactions", "{\"Error_message\":\"x\"}", "9").first, 201);
    EXPECT_EQ(post("/iap/v3/transactions", "{\"transaction_identifier\":\"b\"}", "10").first, 201);
    EXPECT_EQ(post("/iap/v3/transactions", "not json").first, 400);
    ASSERT_TRUE(maker::PurchaseService::setSetting(db(), "uploads", "refuse"));
    EXPECT_EQ(post("/iap/v3/transactions", "{\"transaction_identifier\":\"c\"}").first, 503);

    auto kept = maker::PurchaseService::keptTransactions(db());
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[1].first, "failure");
    auto listed = get("/iap/v3/transactions", "9");
    EXPECT_EQ(listed.first, 200);
    rapidjson::Document d;
    d.Parse(listed.second.c_str());
    ASSERT_TRUE(d.IsObject() && d["transactions"].IsArray());
    ASSERT_EQ(d["transactions"].Size(), 1u);
    EXPECT_STREQ(d["transactions"][0]["transaction_identifier"].GetString(), "a");
}

TEST_F(PurchaseServiceTest, PurchasesNeedTheSessionOfTheirOwnAccount) {
    httplib::Client client("127.0.0.1", services_->port());
    const std::string body = "{\"store\":\"google_play\"}";
    auto anonymous = client.Post("/iap/v3/screen", body, "application/json");
    ASSERT_TRUE(anonymous);
    EXPECT_EQ(anonymous->status, 401);
    httplib::Headers otherQid = as("9");
    otherQid.erase("Qid");
    otherQid.emplace("Qid", "1");
    auto foreign = client.Post("/iap/v3/screen", otherQid, body, "application/json");
    ASSERT_TRUE(foreign);
    EXPECT_EQ(foreign->status, 403);
    // The catalogue names no player: a device without a session may read it.
    auto catalogue = client.Post("/iap/v3/products", "{}", "application/json");
    ASSERT_TRUE(catalogue);
    EXPECT_EQ(catalogue->status, 200);
}

TEST_F(PurchaseServiceTest, ProductListBySetting) {
    auto answer = post("/iap/v3/products", "{\"product_ids\":[]}");
    ASSERT_EQ(answer.first, 200);
    rapidjson::Document d;
    d.Parse(answer.second.c_str());
    ASSERT_TRUE(d["products"].IsArray());
    EXPECT_EQ(d["products"].Size(), 7u);
    ASSERT_TRUE(maker::PurchaseService::setSetting(db(), "products", "[\"only\"]"));
    d.Parse(post("/iap/v3/products", "{}").second.c_str());
    ASSERT_EQ(d["products"].Size(), 1u);
    EXPECT_STREQ(d["products"][0].GetString(), "only");
}

}  // namespace
