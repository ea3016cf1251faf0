// One player's data is out of reach of another's session through every
// route the game calls, over real HTTP: each refused request leaves the
// whole state file as it was.
#include <httplib.h>

#include "tools/maker_services/MakerServices.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/pointer.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "support/EngineTest.h"

namespace {

// The request bodies and the grantCoins call spell this id out as a literal, so a change here has
// to be made there too.
const std::string kApp = "7213390";

// Each test gets its own services on a real port, with a fresh database in the test's temporary
// directory and two new accounts. A owns the data and B is the stranger with a perfectly valid
// session; qa_ and qb_ are their qids as text, used in paths, headers and bodies.
class AccessIsolationTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        services_ = std::make_unique<maker::MakerServices>(db());
        // The two keys differ so that a test can show that the gateway's key does not open the
        // admin route.
        services_->setGatewayKey("gateway-key");
        services_->setAdminKey("admin-key");
        // A fatal failure here keeps the test body from running against services that are not
        // there.
        ASSERT_GT(services_->start(), 0);
        a_ = services_->signInNewAccount();
        b_ = services_->signInNewAccount();
        qa_ = std::to_string(a_.qid);
        qb_ = std::to_string(b_.qid);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the services use a database under the base
        // fixture's tempDir(), so they go before the base is torn down.
        services_.reset();
        EngineTest::TearDown();
    }
    std::string db() const { return tempDir() + "/maker.sqlite"; }

    // Status 0 stands for no HTTP answer at all, so a failed connection cannot pass for any status
    // a test expects.
    struct Reply {
        int status = 0;
        std::string body;
    };
    Reply send(const std::string& method, const std::string& path, const std::string& body,
               httplib::Headers headers) {
        // A new client for each call, so nothing carries over from one request to the next except
        // what the headers say. Any method other than GET or POST is sent as PUT, and a GET
        // ignores the body.
        httplib::Client client("127.0.0.1", services_->port());
        httplib::Result r = method == "GET"    ? client.Get(path.c_str(), headers)
                            : method == "POST" ? client.Post(path.c_str(), headers, body, "application/json")
                                               : client.Put(path.c_str(), headers, body, "application/json");
        return r ? Reply{r->status, r->body} : Reply{};
    }
    // The complete identity of a caller: the session token under the "token" scheme and the
    // matching Qid. Tests that need the two to disagree build their headers by hand.
    static httplib::Headers as(const maker::MakerServices::SignedIn& who) {
        return {{"Authorization", "token " + who.token}, {"Qid", std::to_string(who.qid)}};
    }

    // Every row of every table, as text: what a refused request must not change.
    std::string stateFile() {
        // Reads through a second, read-only connection while the services keep running, so it sees
        // what has been written to the database rather than what the services report.
        sqlite3* handle = nullptr;
        std::string out;
        if (sqlite3_open_v2(db().c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            // SQLite can hand out a handle even when opening fails, and it still has to be closed.
            sqlite3_close(handle);
            return "<unreadable>";
        }
        std::vector<std::string> tables;
        sqlite3_stmt* names = nullptr;
        // The tables are discovered instead of listed, so one added to the services later is
        // compared as well. Sorting by name, and by rowid below, makes two dumps of the same state
        // identical.
        sqlite3_prepare_v2(handle, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1,
                           &names, nullptr);
        while (sqlite3_step(names) == SQLITE_ROW)
            tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(names, 0)));
        sqlite3_finalize(names);
        for (const std::string& table : tables) {
            sqlite3_stmt* rows = nullptr;
            sqlite3_prepare_v2(handle, ("SELECT * FROM \"" + table + "\" ORDER BY rowid").c_str(), -1, &rows,
                               nullptr);
            while (sqlite3_step(rows) == SQLITE_ROW) {
                out += table + ":";
                for (int c = 0; c < sqlite3_column_count(rows); ++c) {
                    const unsigned char* v = sqlite3_column_text(rows, c);
                    // A NULL column comes back as a null pointer, which must not reach
                    // std::string. A row of table t holding 7 and NULL reads "t:|7|NULL".
                    out += std::string("|") + (v ? reinterpret_cast<const char*>(v) : "NULL");
                }
                out += "\n";
            }
            sqlite3_finalize(rows);
        }
        sqlite3_close(handle);
        return out;
    }

    // A's data in every store the routes write.
    void giveAData() {
        // The assertions check the setup itself: a refusal proves little if there was nothing to
        // protect. The progress is stored before the player id is assigned, so an account's qid
        // text already works as its own player id.
        const httplib::Headers asA = as(a_);
        ASSERT_EQ(send("POST", blob(qa_), R"({"payload":{"ttl":0,"value":"A's progress"}})", asA).status, 201);
        // Sent by B on purpose: adding to another player's inbox is allowed, and this entry is
        // what B later fails to read or empty.
        ASSERT_EQ(send("PUT", inbox(qa_), R"({"payload":{"ttl":0,"value":"77-0-1,"}})", as(b_)).status, 200);
        ASSERT_EQ(send("PUT", board(qa_), R"({"score":120})", asA).status, 200);
        ASSERT_EQ(send("PUT", "/messaging/v1/app/" + kApp + "/channel/pn/id/" + qa_, R"({"token":"pn-a"})", asA)
                      .status,
                  200);
        ASSERT_EQ(send("POST", "/playerid/assign", assignment(qa_, qa_), asA).status, 200);
        ASSERT_EQ(send("POST", "/track/logcount", R"({"counter":"a","qid":")" + qa_ + "\"}", asA).status, 200);
        ASSERT_EQ(send("POST", "/iap/v3/transactions", R"({"transaction_identifier":"ta"})", asA).status, 201);
        ASSERT_TRUE(services_->grantCoins(7213390, qa_, 1000, 50));
    }

    static std::string blob(const std::string& player, const std::string& name = "primary_progress") {
        return "/storage/v1/app/" + kApp + "/blob/" + name + "/user/" + player;
    }
    static std::string inbox(const std::string& player) {
        return "/storage/v1/app/" + kApp + "/appendBlob/social_gifting/user/" + player;
    }
    static std::string board(const std::string& qid) {
        return "/leaderboards/v2/app/" + kApp + "/leaderboard/perm---global/id/" + qid;
    }
    // Asks for the player id to be held by the account whose qid is given as networkId. The
    // refused cases vary the two separately: A's id for B's account, and B's id for A's account.
    static std::string assignment(const std::string& player, const std::string& network) {
        return R"({"playerId":")" + player + R"(","appId":7213390,"networkId":")" + network + "\"}";
    }

    std::unique_ptr<maker::MakerServices> services_;
    maker::MakerServices::SignedIn a_, b_;
    std::string qa_, qb_;
};

TEST_F(AccessIsolationTest, AnotherPlayersSessionReadsAndWritesNoneOfAsData) {
    giveAData();
    const std::string payload = R"({"payload":{"ttl":0,"cas":"1","value":"B was here"}})";
    const std::string made = "nat|45|7213390|made-up";
    struct Row {
        const char* what;
        std::string method, path, body;
        int status;
    };
    // Every row is sent with B's own valid session. 403 means that the session is accepted but may
    // not touch what the request names, including B's own metadata, which players cannot write.
    // 401 is for the identity rows whose made-up login session, carried in the body, proves
    // nothing.
    const std::vector<Row> rows = {
        {"read A's progress", "GET", blob(qa_), "", 403},
        {"overwrite A's progress", "PUT", blob(qa_), payload, 403},
        {"create a blob of A's", "POST", blob(qa_, "other"), payload, 403},
        {"write its own server metadata", "POST", blob(qb_, "metadata"), payload, 403},
        {"save its own server metadata", "PUT", blob(qb_, "metadata"), payload, 403},
        {"read A's metadata", "GET", blob(qa_, "metadata"), "", 403},
        {"empty A's inbox", "GET", inbox(qa_) + "?delete-on-get=true&cas-only=false", "", 403},
        {"read A's inbox", "GET", inbox(qa_) + "?delete-on-get=false&cas-only=false", "", 403},
        {"set A's score", "PUT", board(qa_), R"({"score":999999})", 403},
        {"register A's push device", "PUT", "/messaging/v1/app/" + kApp + "/channel/pn/id/" + qa_,
         R"({"token":"pn-b"})", 403},
        {"take A's player id", "POST", "/playerid/assign", assignment(qa_, qb_), 403},
        {"assign for A's account", "POST", "/playerid/assign", assignment(qb_, qa_), 403},
        {"remove A's player id", "POST", "/playerid/remove", assignment(qa_, qa_), 403},
        {"send events as A", "POST", "/track/logcount", R"({"counter":"x","qid":")" + qa_ + "\"}", 403},
        {"send a batch holding A's event", "POST", "/track/logmulti",
         R"({"qid":")" + qb_ + R"(","data":[{"counter":"x","qid":")" + qa_ + R"(","qtrackEvent":"count"}]})", 403},
        {"fetch A's experiments", "POST", "/optimize/v3/assignments",
         R"({"appId":7213390,"qid":")" + qa_ + R"(","assignments":[{"experiment":"swirlet_server_url"}]})", 403},
        {"join A's device into its account", "POST", "/identities/associate",
         R"({"token":{"userId":")" + qb_ + R"(","session":"made-up","snId":"45","appId":"7213390"},"qid":")" + qa_ +
             "\"}",
         403},
        {"take a phone identity with a made-up session", "POST", "/identities/associate",
         R"({"token":{"userId":")" + qa_ + R"(","session":"made-up","snId":"45","appId":"7213390"},"qid":")" + qb_ +
             "\"}",
         401},
        {"take a Facebook identity with a made-up session", "POST", "/identities/associate",
         R"({"token":{"userId":"1:fb-a","session":"made-up","snId":"1","appId":"7213390"}})", 401},
        {"grant itself coins without the admin key", "POST",
         "/admin/v1/app/" + kApp + "/user/" + qb_ + "/metadata", R"({"coins":{"ts":5,"coins":99999}})", 403},
    };
    for (const Row& row : rows) {
        // The dump is taken again for each row, so a change is reported against the request that
        // made it and does not fail the rows after it.
        const std::string before = stateFile();
        Reply r = send(row.method, row.path, row.body, as(b_));
        EXPECT_EQ(r.status, row.status) << row.what << ": " << r.body;
        EXPECT_EQ(stateFile(), before) << row.what;
    }
    // A's purchases are A's: B's own "Qid" header is all B may name.
    httplib::Headers bAsA{{"Authorization", "token " + b_.token}, {"Qid", qa_}};
    // Here the token is B's but the Qid header is A's, so the request contradicts itself. Both
    // reading and recording purchases must be refused.
    for (const char* method : {"GET", "POST"}) {
        const std::string before = stateFile();
        EXPECT_EQ(send(method, "/iap/v3/transactions", R"({"transaction_identifier":"tb"})", bAsA).status, 403)
            << method;
        EXPECT_EQ(stateFile(), before) << method;
    }
    // And A still reads everything of its own as it was.
    Reply own = send("GET", blob(qa_), "", as(a_));
    ASSERT_EQ(own.status, 200);
    rapidjson::Document doc;
    doc.Parse(own.body.c_str());
    // The reply nests the value under the blob name and the player id. It must still be the text
    // stored by giveAData, not the "B was here" of the refused writes.
    EXPECT_STREQ(rapidjson::Pointer(("/data/primary_progress/" + qa_ + "/data/blob").c_str()).Get(doc)->GetString(),
                 "A's progress");
    // B's attempt above used the same delete-on-get=true query, so finding the entry here shows
    // that the refusal came before the deletion.
    Reply mail = send("GET", inbox(qa_) + "?delete-on-get=true&cas-only=false", "", as(a_));
    EXPECT_NE(mail.body.find("77-0-1,"), std::string::npos) << mail.body;
}

TEST_F(AccessIsolationTest, NoValidSessionIsNoAccess) {
    giveAData();
    // The last two use a token that is valid in itself, so they fail only because of how it is
    // presented: "Bearer" in place of "token", or no scheme at all.
    const std::vector<std::pair<const char*, httplib::Headers>> callers = {
        {"no header", {}},
        {"an unknown token", {{"Authorization", "token 0123"}}},
        {"A's token under another scheme", {{"Authorization", "Bearer " + a_.token}}},
        {"A's token without its scheme", {{"Authorization", a_.token}}},
    };
    // Includes routes that name no player, since those need a session too. Every caller tries
    // every route, 4 times 10 requests. The doubled slash before "messaging" is part of that path.
    const std::vector<std::pair<std::string, std::string>> routes = {
        {"GET", blob(qa_)},
        {"GET", inbox(qa_) + "?delete-on-get=true&cas-only=false"},
        {"POST", "/qids/map"},
        {"POST", "/playerid/get"},
        {"POST", "/track/logmulti"},
        {"POST", "/optimize/v3/assignments"},
        {"POST", "/leaderboards/v2/app/" + kApp + "/leaderboard/perm---global/ids/get"},
        {"POST", "//messaging/v1/app/" + kApp + "/channel/pn/batchsend"},
        {"POST", "/iap/v3/screen"},
        {"PUT", inbox(qa_)},
    };
    for (const auto& [who, headers] : callers)
        for (const auto& [method, path] : routes) {
            // One body serves all routes, though it fits few of them: 401 is expected even so,
            // which means the session is judged before the body.
            const std::string before = stateFile();
            EXPECT_EQ(send(method, path, R"({"payload":{"ttl":0,"value":"x,"}})", headers).status, 401)
                << who << ": " << method << " " << path;
            EXPECT_EQ(stateFile(), before) << who << ": " << method << " " << path;
        }
}

TEST_F(AccessIsolationTest, AnyPlayerMayAppendToAnInboxButOnlyItsHolderReadsIt) {
    // Nothing was stored for A beforehand, so the first append also has to create the inbox.
    EXPECT_EQ(send("PUT", inbox(qa_), R"({"payload":{"ttl":0,"value":"12-1-1,"}})", as(b_)).status, 200);
    EXPECT_EQ(send("GET", inbox(qa_) + "?delete-on-get=true&cas-only=false", "", as(b_)).status, 403);
    // B's refused read asked for deletion, so the entry being here also shows that the refusal
    // removed nothing.
    Reply read = send("GET", inbox(qa_) + "?delete-on-get=true&cas-only=false", "", as(a_));
    EXPECT_EQ(read.status, 200);
    EXPECT_NE(read.body.find("12-1-1,"), std::string::npos);
}

TEST_F(AccessIsolationTest, AdminRouteWritesTheMetadataOnlyWithTheAdminKey) {
    const std::string path = "/admin/v1/app/" + kApp + "/user/" + qa_ + "/metadata";
    const std::string body = R"({"coins":{"ts":7,"coins":40},"coppaBlocked":true})";
    // The empty text sends no header at all. The next two are one character short and one too
    // long, which a comparison by prefix would let through, and the last is a real key for another
    // purpose.
    for (const std::string key : {"", "admin-ke", "admin-keyy", "gateway-key"}) {
        httplib::Headers h;
        if (!key.empty()) h.emplace("X-Admin-Key", key);
        EXPECT_EQ(send("POST", path, body, h).status, 403) << key;
    }
    // 404 and not 403: A may read its own metadata, but none exists, so the four refused writes
    // left nothing behind.
    EXPECT_EQ(send("GET", blob(qa_, "metadata"), "", as(a_)).status, 404);
    // No session is sent along: on this route the admin key alone is enough.
    EXPECT_EQ(send("POST", path, body, {{"X-Admin-Key", "admin-key"}}).status, 200);
    // The player reads what the server wrote (the game's form: Base64 of gzip).
    Reply read = send("GET", blob(qa_, "metadata"), "", as(a_));
    EXPECT_EQ(read.status, 200) << read.body;
    // The right key does not excuse a malformed body: here ts is the text "7" instead of a number.
    EXPECT_EQ(send("POST", path, R"({"coins":{"ts":"7","coins":40}})", {{"X-Admin-Key", "admin-key"}}).status, 400);
}

TEST_F(AccessIsolationTest, PhoneAssociationNeedsASessionTheGatewayIssuedAndTakesItOnce) {
    // The game maps the phone-login id first; that makes the phone account.
    Reply map = send("POST", "/qids/map", R"({"fromNetwork":45,"uids":["ak-1"]})", as(a_));
    ASSERT_EQ(map.status, 200);
    rapidjson::Document mapped;
    mapped.Parse(map.body.c_str());
    // The reply gives the qid as a string, which fits the JSON bodies below; it is converted back
    // with stoll where a number is compared.
    const std::string phoneQid = mapped["ak-1"]["18"].GetString();

    // The gateway issues a session for that id only with its key.
    EXPECT_EQ(send("POST", "/prod/login-session", R"({"snId":"45","uid":"ak-1"})", {}).status, 403);
    // Without the key the same request was refused with 403 just above, so the key is the only
    // difference.
    Reply issued = send("POST", "/prod/login-session", R"({"snId":"45","uid":"ak-1"})", {{"X-API-KEY", "gateway-key"}});
    ASSERT_EQ(issued.status, 200);
    rapidjson::Document s;
    s.Parse(issued.body.c_str());
    const std::string session = s["session"].GetString();
    // Always asks, as A, to join the phone account with A's device account. Only the login session
    // varies, so a different status can come only from the session or from its having been used.
    auto associate = [&](const std::string& sessionText) {
        return send("POST", "/identities/associate",
                    R"({"token":{"userId":")" + phoneQid + R"(","session":")" + sessionText +
                        R"(","snId":"45","appId":"7213390"},"qid":")" + qa_ + "\"}",
                    as(a_));
    };
    // Another id's session does not prove this one.
    const std::string other = services_->issueLoginSession(45, "ak-2");
    // This session is genuine but was issued for "ak-2". It is tried before the right one, so the
    // refusal cannot be put down to an association already made.
    EXPECT_EQ(associate(other).status, 401);
    EXPECT_EQ(associate(session).status, 200);
    EXPECT_EQ(associate(session).status, 401) << "a session is taken once";

    // The composed token is the phone account's session, which now holds
    // A's device player id.
    const std::string composed = "nat|45|7213390|" + session;
    // The composed text carries the same 45 and app id as the association's snId and appId,
    // followed by the login session. It is used up for associating, yet goes on working as part of
    // this token.
    EXPECT_EQ(services_->accountForToken(composed), std::stoll(phoneQid));
    httplib::Headers asPhone{{"Authorization", "token " + composed}};
    // B was refused this kind of claim on A's player id in the first test. The phone account may
    // make it because it has been associated with A's account.
    EXPECT_EQ(send("POST", "/playerid/assign", assignment(qa_, phoneQid), asPhone).status, 200);
    // 201 because this test stored no progress before: the phone session creates the blob under
    // A's player id.
    EXPECT_EQ(send("POST", blob(qa_), R"({"payload":{"ttl":0,"value":"v"}})", asPhone).status, 201);
    EXPECT_EQ(send("GET", blob(qa_), "", as(b_)).status, 403);
    Reply ids = send("POST", "/playerid/get", R"({"networkIds":[")" + phoneQid + R"("],"appIds":[7213390]})", as(b_));
    rapidjson::Document got;
    got.Parse(ids.body.c_str());
    // Looking up the phone account's qid must lead back to A's device account. B may ask this,
    // although it still cannot read the progress stored there.
    EXPECT_EQ(got["list"][0]["otherNetworkIds"][0]["qid"].GetInt64(), a_.qid);
}

}  // namespace
