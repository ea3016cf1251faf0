// The packaged cpp-httplib library is built with TLS support; its classes
// only match that build when the header sees the same switch, which the build
// hands it from the package's pkg-config file.
#include <httplib.h>

#include "tools/maker_services/MakerServices.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/pointer.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/EngineTest.h"

namespace {

// One answer, read in full. When the body is not JSON the document stays null, so check IsObject()
// before looking up a member.
struct Reply {
    int status = 0;  // 0: no answer
    std::string body;
    rapidjson::Document json;
};

// Gives each test a fresh server on its own state file. send() carries every HTTP call, the
// helpers below it build paths and bodies, and services() reaches the server object directly for
// its clock, log and stored events.
class MakerServicesTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        startServices();
    }
    void TearDown() override {
        services_.reset();
        EngineTest::TearDown();
    }

    // Gives the same path throughout a test, which lets a restarted server find the earlier state.
    std::string dbPath() const { return tempDir() + "/maker_services.sqlite"; }
    void startServices() {
        // The old instance must be gone before the new one is built. Assignment alone would
        // construct the second while the first still had the port and the state file.
        services_.reset();
        services_ = std::make_unique<maker::MakerServices>(dbPath());
        ASSERT_GT(services_->start(), 0);
    }
    maker::MakerServices& services() { return *services_; }

    // Makes one request on a new client, so several threads may call it at once. Any method other
    // than GET and POST is sent as PUT, and a GET ignores the body.
    Reply send(const std::string& method, const std::string& path, const std::string& body = "",
               const httplib::Headers& headers = {}) {
        httplib::Client client("127.0.0.1", services_->port());
        auto result = method == "GET"    ? client.Get(path.c_str(), headers)
                      : method == "POST" ? client.Post(path.c_str(), headers, body, "application/json")
                                         : client.Put(path.c_str(), headers, body, "application/json");
        Reply reply;
        // Without an answer the status stays 0, which no HTTP answer uses; the test of the stopped
        // server relies on it.
        if (!result) return reply;
        reply.status = result->status;
        reply.body = result->body;
        reply.json.Parse(reply.body.c_str());
        return reply;
    }

    // A signed-in device account: its qid (its player id) and session.
    struct Session {
        // The qid in decimal, the form that paths and JSON bodies need.
        std::string player;
        // Ready to pass to send() as its headers.
        httplib::Headers auth;
    };
    // Creates the account by a direct call, so signing in adds nothing to the request log that
    // tests count.
    Session signIn() {
        maker::MakerServices::SignedIn a = services_->signInNewAccount();
        EXPECT_GT(a.qid, 0);
        return Session{std::to_string(a.qid), {{"Authorization", "token " + a.token}}};
    }

    // Reads a string by JSON Pointer, for example "/token". A missing member and one of another
    // type both give "<absent>", which keeps them apart from a string that is present but empty,
    // as a drained inbox is.
    static std::string text(const Reply& r, const char* pointer) {
        const rapidjson::Value* v = rapidjson::Pointer(pointer).Get(r.json);
        return (v && v->IsString()) ? v->GetString() : "<absent>";
    }

    // A fresh account: its qid, user id and password.
    struct Account {
        // Stays 0 when the registration answer held no integer qid.
        int64_t qid = 0;
        std::string userId, password;
    };
    // Registers over HTTP and keeps the password, which the answer is not asked for. The password
    // goes into the JSON unescaped, so it must hold no quotes or backslashes.
    Account registerDevice(const std::string& password) {
        Reply r = send("POST", "/auth/registerDevice", "{\"password\":\"" + password + "\"}");
        EXPECT_EQ(r.status, 200) << r.body;
        Account a;
        a.password = password;
        // RapidJSON asserts when a missing member is indexed, so its presence is checked first.
        if (r.json.IsObject() && r.json.HasMember("qid") && r.json["qid"].IsInt64())
            a.qid = r.json["qid"].GetInt64();
        a.userId = text(r, "/userId");
        return a;
    }
    // Returns the whole reply without checking it, because some tests expect a refusal.
    Reply issueToken(const std::string& userId, const std::string& password) {
        return send("POST", "/auth/issueToken",
                    "{\"appId\":\"7213390\",\"userId\":\"" + userId + "\",\"password\":\"" +
                        password + "\"}");
    }

    // Path of a player's own save, which is created with POST and then replaced with PUT.
    static std::string blobPath(const std::string& player) {
        return "/storage/v1/app/7213390/blob/primary_progress/user/" + player;
    }
    // Path of a player's inbox, which others add to with PUT and which needs no creation first.
    static std::string appendPath(const std::string& player) {
        return "/storage/v1/app/7213390/appendBlob/social_gifting/user/" + player;
    }
    // Builds the body for both kinds of blob. payload("B", "1") gives
    // {"payload":{"ttl":0,"cas":"1","value":"B"}}; an empty token leaves the cas member out
    // altogether.
    static std::string payload(const std::string& value, const std::string& cas = "") {
        std::string casMember = cas.empty() ? "" : ",\"cas\":\"" + cas + "\"";
        return "{\"payload\":{\"ttl\":0" + casMember + ",\"value\":\"" + value + "\"}}";
    }

private:
    std::unique_ptr<maker::MakerServices> services_;
};

TEST_F(MakerServicesTest, BaseUrlsPointAtTheServerInTheFormsTheGameConfigTakes) {
    std::string port = std::to_string(services().port());
    // Both forms end in a slash, so a path appended to them should normally not start with one.
    EXPECT_EQ(services().baseUrl(), "http://127.0.0.1:" + port + "/");
    EXPECT_EQ(services().gatewayUrl(), "http://127.0.0.1:" + port + "/prod/");
}

TEST_F(MakerServicesTest, RegistrationsGetIncreasingQidsAndDeviceUserIds) {
    Account first = registerDevice("Pw0123456a");
    Account second = registerDevice("Pw0123456b");
    EXPECT_GT(first.qid, 0);
    EXPECT_GT(second.qid, first.qid);
    // The user id is the qid behind a fixed prefix: qid 57 would give "24:57".
    EXPECT_EQ(first.userId, "24:" + std::to_string(first.qid));
    EXPECT_EQ(second.userId, "24:" + std::to_string(second.qid));
}

TEST_F(MakerServicesTest, RegistrationWithoutAPasswordIsRefused) {
    // In order: no body, no JSON, no password, an empty one, and one that is not a string.
    for (const char* body : {"", "not json", "{}", "{\"password\":\"\"}", "{\"password\":7}"}) {
        Reply r = send("POST", "/auth/registerDevice", body);
        EXPECT_EQ(r.status, 400) << body;
        EXPECT_FALSE(r.json.IsObject() && r.json.HasMember("qid")) << body;
    }
}

TEST_F(MakerServicesTest, TokenIsIssuedForTheRightPasswordWithExpiryFromTheClock) {
    // A fixed clock makes the expiry exact: 1700000000 + 3600 = 1700003600.
    services().setClock([] { return int64_t(1700000000); });
    services().setTokenLifetime(3600);
    Account a = registerDevice("Abc123XYZ9");
    Reply r = issueToken(a.userId, a.password);
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(text(r, "/token").size(), 64u);
    ASSERT_TRUE(r.json["expires"].IsInt64());
    EXPECT_EQ(r.json["expires"].GetInt64(), 1700000000 + 3600);
    // A second token is a new one.
    EXPECT_NE(text(issueToken(a.userId, a.password), "/token"), text(r, "/token"));
}

TEST_F(MakerServicesTest, TokenIsRefusedForAWrongPasswordOrAnUnknownUser) {
    Account a = registerDevice("Abc123XYZ9");
    // Gives the cases a password that is valid, but for another account.
    Account b = registerDevice("Other00000");
    struct Case {
        std::string userId, password;
    };
    // Every refusal has the same status, whether the user is unknown or the password is wrong,
    // empty or someone else's.
    for (const Case& c : {Case{a.userId, "Abc123XYZ8"}, Case{a.userId, ""},
                          Case{a.userId, b.password}, Case{"24:1", a.password},
                          Case{"", a.password}}) {
        Reply r = issueToken(c.userId, c.password);
        EXPECT_EQ(r.status, 401) << c.userId << " / " << c.password;
        EXPECT_EQ(text(r, "/token"), "<absent>");
    }
    // A missing password member is a malformed request and gets 400, while the empty password
    // above is a failed sign-in with 401.
    EXPECT_EQ(send("POST", "/auth/issueToken", "{\"userId\":\"24:1\"}").status, 400);
}

TEST_F(MakerServicesTest, IssuedTokenNamesItsAccountUntilItExpires) {
    int64_t now = 1700000000;
    // The clock captures the variable by reference, so changing it below moves the server's time
    // without waiting.
    services().setClock([&now] { return now; });
    services().setTokenLifetime(100);
    Account a = registerDevice("Abc123XYZ9");
    std::string token = text(issueToken(a.userId, a.password), "/token");
    EXPECT_EQ(services().accountForToken(token), a.qid);
    // Takes the bare token; the "token " prefix belongs to the Authorization header.
    EXPECT_EQ(services().accountForToken("token " + token), 0);
    EXPECT_EQ(services().accountForToken(""), 0);
    // Moves to the exact moment of expiry, 1700000100. The token is void from that second on, not
    // one second later.
    now += 100;
    EXPECT_EQ(services().accountForToken(token), 0);
}

TEST_F(MakerServicesTest, StateFileKeepsNoPasswordOrTokenInTheClear) {
    Account a = registerDevice("Secret7Pw3");
    std::string token = text(issueToken(a.userId, a.password), "/token");
    // Makes sure a real token was issued. With "<absent>" in its place, the search at the end
    // would prove nothing.
    ASSERT_EQ(token.size(), 64u);
    services().stop();
    std::string bytes;
    // SQLite may still hold recent writes in its write-ahead log, so both files are searched. If
    // the log is gone, the stream fails to open and adds no bytes.
    for (const std::string& path : {dbPath(), dbPath() + "-wal"}) {  // the file and its log
        std::ifstream file(path, std::ios::binary);
        bytes.append((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    // The user id must be found, or the two searches that follow would pass on an empty or
    // unreadable file.
    ASSERT_NE(bytes.find(a.userId), std::string::npos);  // the file is readable as stored
    EXPECT_EQ(bytes.find(a.password), std::string::npos);
    EXPECT_EQ(bytes.find(token), std::string::npos);
}

TEST_F(MakerServicesTest, AccountsSurviveARestartOnTheSameStateFile) {
    Account a = registerDevice("Keep123456");
    // Destroys the running instance and opens a new one on the same path.
    startServices();
    EXPECT_EQ(issueToken(a.userId, a.password).status, 200);
    // The next qid follows directly on the last, so numbering goes on from the stored state
    // instead of starting again.
    EXPECT_EQ(registerDevice("Next123456").qid, a.qid + 1);
}

TEST_F(MakerServicesTest, AbsentBlobAnswersNoData) {
    Session a = signIn();
    Reply r = send("GET", blobPath(a.player), "", a.auth);
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(text(r, ("/data/primary_progress/" + a.player + "/error_data/reason").c_str()), "No data");
    // Saving a blob that was never created says the same.
    Reply save = send("PUT", blobPath(a.player), payload("B", "1"), a.auth);
    EXPECT_EQ(save.status, 404);
    EXPECT_EQ(text(save, ("/data/primary_progress/" + a.player + "/error_data/reason").c_str()), "No data");
}

TEST_F(MakerServicesTest, BlobSavesNeedTheCurrentCompareAndSwapToken) {
    Session a = signIn();
    const std::string at = "/data/primary_progress/" + a.player + "/data/";
    Reply created = send("POST", blobPath(a.player), payload("first"), a.auth);
    ASSERT_EQ(created.status, 201) << created.body;
    std::string cas = text(created, (at + "cas").c_str());
    // POST only creates. On an existing blob it is a conflict and leaves the content alone.
    EXPECT_EQ(send("POST", blobPath(a.player), payload("again"), a.auth).status, 409);

    Reply saved = send("PUT", blobPath(a.player), payload("second", cas), a.auth);
    ASSERT_EQ(saved.status, 200) << saved.body;
    // Each successful save returns a new token, which the next save has to carry.
    std::string next = text(saved, (at + "cas").c_str());
    EXPECT_NE(next, cas);

    // A stale token, or none, or one out of range, changes nothing.
    EXPECT_EQ(send("PUT", blobPath(a.player), payload("stale", cas), a.auth).status, 409);
    EXPECT_EQ(send("PUT", blobPath(a.player), payload("none"), a.auth).status, 409);
    // This token has 23 digits and does not fit in 64 bits. It counts as one that does not match,
    // not as a malformed request.
    EXPECT_EQ(send("PUT", blobPath(a.player), payload("huge", "99999999999999999999999"), a.auth).status,
              409);
    Reply read = send("GET", blobPath(a.player), "", a.auth);
    ASSERT_EQ(read.status, 200);
    // Both the content and the token are still those of the one successful save, so the three
    // refused ones left no trace.
    EXPECT_EQ(text(read, (at + "blob").c_str()), "second");
    EXPECT_EQ(text(read, (at + "cas").c_str()), next);
    // The token read back is a whole number above 0, as the game keeps it.
    EXPECT_GT(std::stoll(next), 0);
    // Another player's blob is another blob.
    Session b = signIn();
    EXPECT_EQ(send("GET", blobPath(b.player), "", b.auth).status, 404);
}

TEST_F(MakerServicesTest, OnlyOneOfConcurrentSavesWithTheSameTokenWins) {
    Session a = signIn();
    Reply created = send("POST", blobPath(a.player), payload("v0"), a.auth);
    std::string cas = text(created, ("/data/primary_progress/" + a.player + "/data/cas").c_str());
    // Atomic because the saver threads count into them at the same time.
    std::atomic<int> wins{0}, conflicts{0};
    std::vector<std::thread> savers;
    // All six savers hold the same token. The first save to be applied replaces it, so the other
    // five must get 409; 1 + 5 also shows that no request was lost or answered otherwise.
    for (int i = 0; i < 6; ++i)
        savers.emplace_back([&, i] {
            int status =
                send("PUT", blobPath(a.player), payload("v" + std::to_string(i + 1), cas), a.auth).status;
            if (status == 200) ++wins;
            if (status == 409) ++conflicts;
        });
    // All threads must end before the counts are read and before the locals they refer to go away.
    for (auto& t : savers) t.join();
    EXPECT_EQ(wins.load(), 1);
    EXPECT_EQ(conflicts.load(), 5);
}

TEST_F(MakerServicesTest, SaveWithoutAPayloadIsRefused) {
    Session a = signIn();
    // The blob has to exist first, since a save to an absent one is answered with 404.
    send("POST", blobPath(a.player), payload("v"), a.auth);
    Reply r = send("PUT", blobPath(a.player), "{}", a.auth);
    EXPECT_EQ(r.status, 400);
    // Reads the blob back to show that the refused save did not empty it.
    EXPECT_EQ(text(send("GET", blobPath(a.player), "", a.auth),
                   ("/data/primary_progress/" + a.player + "/data/blob").c_str()),
              "v");
}

TEST_F(MakerServicesTest, AppendsAccumulateInArrivalOrder) {
    Session a = signIn(), b = signIn(), c = signIn();
    // Friends append to a's inbox; a reads it.
    EXPECT_EQ(send("PUT", appendPath(a.player), payload("12-0-1,"), b.auth).status, 200);
    EXPECT_EQ(send("PUT", appendPath(a.player), payload("34-1-1,"), c.auth).status, 200);
    // Goes to b's inbox and must not show up in a's.
    EXPECT_EQ(send("PUT", appendPath(b.player), payload("56-1-1,"), a.auth).status, 200);
    const std::string at = "/data/social_gifting/" + a.player + "/data/blob";
    Reply r = send("GET", appendPath(a.player) + "?delete-on-get=false&cas-only=false", "", a.auth);
    ASSERT_EQ(r.status, 200) << r.body;
    // The values are joined as they are. The comma between the entries is the one each sender put
    // at the end of its own.
    EXPECT_EQ(text(r, at.c_str()), "12-0-1,34-1-1,");
    // Reading without delete-on-get keeps the entries.
    Reply again = send("GET", appendPath(a.player) + "?delete-on-get=false&cas-only=false", "", a.auth);
    EXPECT_EQ(text(again, at.c_str()), "12-0-1,34-1-1,");
}

TEST_F(MakerServicesTest, DeleteOnGetHandsEachEntryOutOnce) {
    Session a = signIn(), b = signIn();
    // The same address is used for all three reads, so only the stored entries can change the
    // answers.
    const std::string read = appendPath(a.player) + "?delete-on-get=true&cas-only=false";
    const std::string at = "/data/social_gifting/" + a.player + "/data/blob";
    send("PUT", appendPath(a.player), payload("12-0-1,"), b.auth);
    Reply first = send("GET", read, "", a.auth);
    EXPECT_EQ(text(first, at.c_str()), "12-0-1,");
    Reply second = send("GET", read, "", a.auth);
    EXPECT_EQ(second.status, 200);
    // A drained inbox answers with an empty string that is present. Had the member been missing,
    // text() would return "<absent>" and the check would fail.
    EXPECT_EQ(text(second, at.c_str()), "");
    // Entries appended after the read are kept for the next one.
    send("PUT", appendPath(a.player), payload("34-1-1,"), b.auth);
    Reply third = send("GET", read, "", a.auth);
    EXPECT_EQ(text(third, at.c_str()), "34-1-1,");
}

TEST_F(MakerServicesTest, NeverWrittenAppendBlobReadsEmpty) {
    Session a = signIn();
    // An append blob that was never written answers 200 with empty content, where a
    // primary_progress blob would answer 404. Here that holds for a read that also deletes.
    Reply r = send("GET", appendPath(a.player) + "?delete-on-get=true&cas-only=false", "", a.auth);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(text(r, ("/data/social_gifting/" + a.player + "/data/blob").c_str()), "");
}

TEST_F(MakerServicesTest, AnalyticsBatchIsTakenEventByEvent) {
    Session a = signIn();
    const std::string q = a.player;
    // One request with two entries in data. Each entry becomes an event of its own, in the order
    // of the array.
    Reply r = send("POST", "/track/logmulti",
                   R"({"qid":")" + q + R"(","clientId":"3","data":[)"
                   R"({"counter":"a","qid":")" + q + R"(","qtrackEvent":"count"},)"
                   R"({"channel":"c","qid":")" + q + R"(","qtrackEvent":"visit"}]})",
                   a.auth);
    ASSERT_EQ(r.status, 200) << r.body;
    // This route takes a single event as the whole body, without a data array.
    EXPECT_EQ(send("POST", "/track/logcount", R"({"counter":"b","qid":")" + q + "\"}", a.auth).status, 200);
    std::vector<maker::AnalyticsEvent> events = services().analyticsEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].event, "count");
    EXPECT_EQ(events[1].event, "visit");
    // The body sent to logcount has no qtrackEvent, so the name "count" comes from the route.
    EXPECT_EQ(events[2].event, "count");
    EXPECT_EQ(events[0].qid, q);
    // The stored JSON is that of the single entry, including members the event has no field for.
    EXPECT_NE(events[1].json.find("\"channel\":\"c\""), std::string::npos);
}

TEST_F(MakerServicesTest, AnalyticsThatIsNotAJsonObjectStoresNothing) {
    Session a = signIn();
    // In order: no body, an array at the top, JSON that is cut off, and data that is an object
    // instead of an array.
    for (const char* body : {"", "[1,2]", "{\"qid\":", "{\"qid\":\"1\",\"data\":{}}"}) {
        EXPECT_EQ(send("POST", "/track/logmulti", body, a.auth).status, 400) << body;
    }
    // Checked once after all four bodies, so a partly stored batch from any of them would show.
    EXPECT_TRUE(services().analyticsEvents().empty());
}

TEST_F(MakerServicesTest, EveryRequestIsRecordedWithItsHeadersAndStatus) {
    // Requests that are refused or match no route must be logged too, so this test uses one of
    // each.
    send("GET", appendPath("3") + "?delete-on-get=false&cas-only=false", "",
         {{"app-id", "7213390"}, {"Authorization", "token abc"}});
    send("POST", "/no/such/route", "{\"x\":1}", {{"app-id", "7213390"}});
    ASSERT_TRUE(services().waitForRequests(2));
    std::vector<maker::RecordedRequest> log = services().requests();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].method, "GET");
    // The recorded path includes the query string.
    EXPECT_EQ(log[0].path, appendPath("3") + "?delete-on-get=false&cas-only=false");
    EXPECT_EQ(log[0].status, 401);  // "abc" is no session
    // Returns the value of the first header with exactly this name. Both returns must give the
    // same type, which is why the fallback is made a std::string.
    auto header = [](const maker::RecordedRequest& r, const std::string& name) {
        for (const auto& [k, v] : r.headers)
            if (k == name) return v;
        return std::string("<absent>");
    };
    EXPECT_EQ(header(log[0], "app-id"), "7213390");
    EXPECT_EQ(header(log[0], "Authorization"), "token abc");
    // cpp-httplib's server adds this entry to a request itself. The client never sent it, so it
    // does not belong in the log.
    EXPECT_EQ(header(log[0], "REMOTE_ADDR"), "<absent>");
    EXPECT_EQ(log[1].method, "POST");
    EXPECT_EQ(log[1].body, "{\"x\":1}");
    EXPECT_EQ(log[1].status, 404);
    // The second request carried no such header, so nothing of the first may have spilled into its
    // entry.
    EXPECT_EQ(header(log[1], "Authorization"), "<absent>");

    services().clearRequests();
    EXPECT_TRUE(services().requests().empty());
}

TEST_F(MakerServicesTest, TheLogKeepsOnlyTheFirstBytesOfABodyAndNothingWhenRecordingIsOff) {
    // The body has 204808 bytes: 200 << 10 = 204800 letters and 8 characters of JSON around them.
    // kRecordedBodyBytes must be smaller for the test to show a cut.
    const std::string body = "{\"x\":\"" + std::string(200 << 10, 'b') + "\"}";
    send("POST", "/no/such/route", body);
    ASSERT_TRUE(services().waitForRequests(1));
    EXPECT_EQ(services().requests().back().body, body.substr(0, maker::MakerServices::kRecordedBodyBytes));
    services().setRecording(false);
    EXPECT_EQ(send("POST", "/no/such/route", body).status, 404);
    // Empty means that the earlier entry is no longer reported either, not just that the second
    // request was left out. The request itself was still answered.
    EXPECT_TRUE(services().requests().empty());
}

TEST_F(MakerServicesTest, DoubleSlashPathReachesItsOwnRoute) {
    Session a = signIn();
    const std::string batch = "/messaging/v1/app/7213390/channel/pn/batchsend";
    // The extra slash makes the path start with "//messaging", the form in which the game sends
    // it.
    Reply twice = send("POST", "/" + batch, R"([{"template":1},{"template":1}])", a.auth);
    EXPECT_EQ(twice.status, 200) << twice.body;
    Reply once = send("POST", batch, R"([{"template":1}])", a.auth);
    // The same path with one slash has no route, so the server must not merge the two forms.
    EXPECT_EQ(once.status, 404);
    std::vector<maker::RecordedRequest> log = services().requests();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].path, "/" + batch);
    EXPECT_EQ(log[1].path, batch);
}

TEST_F(MakerServicesTest, PlayerIdIsNullUntilAssignedAndGoneOnceRemoved) {
    Session a = signIn(), b = signIn();
    const std::string get = R"({"networkIds":[")" + a.player + R"("],"appIds":[7213390]})";
    // JSON Pointer to the player id entry, first by app id and then by qid, both as object keys.
    const std::string entry = "/list/0/playerIds/7213390/" + a.player;
    Reply before = send("POST", "/playerid/get", get, b.auth);  // anyone may look it up
    ASSERT_EQ(before.status, 200) << before.body;
    const rapidjson::Value* held = rapidjson::Pointer(entry.c_str()).Get(before.json);
    // Tells two cases apart: a null pointer means the entry is missing, while an unassigned player
    // id is an entry whose value is JSON null.
    ASSERT_NE(held, nullptr) << before.body;
    EXPECT_TRUE(held->IsNull());
    EXPECT_TRUE(rapidjson::Pointer("/list/0/otherNetworkIds").Get(before.json)->IsArray());

    // The network id is always a's; only the player id varies. body(b.player) is therefore a
    // request by a for b's player id.
    auto body = [&](const std::string& player) {
        return R"({"playerId":")" + player + R"(","appId":7213390,"networkId":")" + a.player + "\"}";
    };
    EXPECT_EQ(send("POST", "/playerid/assign", body(a.player), a.auth).status, 200);
    EXPECT_EQ(text(send("POST", "/playerid/get", get, a.auth), (entry + "/playerId").c_str()), a.player);
    // The same assignment again is fine; another account's player id is not a's to take.
    EXPECT_EQ(send("POST", "/playerid/assign", body(a.player), a.auth).status, 200);
    EXPECT_EQ(send("POST", "/playerid/assign", body(b.player), a.auth).status, 403);

    // Removing an id a does not hold changes nothing; removing the held one frees it.
    EXPECT_EQ(send("POST", "/playerid/remove", body(b.player), a.auth).status, 200);
    EXPECT_EQ(text(send("POST", "/playerid/get", get, a.auth), (entry + "/playerId").c_str()), a.player);
    EXPECT_EQ(send("POST", "/playerid/remove", body(a.player), a.auth).status, 200);
    Reply after = send("POST", "/playerid/get", get, a.auth);
    EXPECT_TRUE(rapidjson::Pointer(entry.c_str()).Get(after.json)->IsNull());
    // Assigning again after the removal shows that the id was really freed.
    EXPECT_EQ(send("POST", "/playerid/assign", body(a.player), a.auth).status, 200);
}

TEST_F(MakerServicesTest, PlayerIdRequestsWithoutTheirMembersOrWithIdsOutOfRangeAreRefused) {
    Session a = signIn();
    // Besides missing members and wrong types, these cover numbers: one of 20 digits that exceeds
    // 64 bits, one with a letter after the digits, and an app id of 1e30, far beyond any integer
    // type. Each is refused rather than cut to fit.
    for (const char* body : {"", "{}", R"({"networkIds":"10001","appIds":[1]})",
                             R"({"networkIds":[{}],"appIds":[1]})",
                             R"({"networkIds":["99999999999999999999"],"appIds":[7213390]})",
                             R"({"networkIds":["12x"],"appIds":[7213390]})",
                             R"({"networkIds":["1"],"appIds":[1e30]})"})
        EXPECT_EQ(send("POST", "/playerid/get", body, a.auth).status, 400) << body;
    // Both routes need the same three members, so each body is tried on both. The second lacks
    // networkId and the third has an empty playerId.
    for (const char* body : {"{}", R"({"playerId":"1","appId":7213390})",
                             R"({"playerId":"","appId":7213390,"networkId":"1"})"}) {
        EXPECT_EQ(send("POST", "/playerid/assign", body, a.auth).status, 400) << body;
        EXPECT_EQ(send("POST", "/playerid/remove", body, a.auth).status, 400) << body;
    }
}

TEST_F(MakerServicesTest, StoppedServerRefusesConnectionsAndStaysStopped) {
    services().stop();
    // Status 0 means that no answer came, not that the server refused the path.
    EXPECT_EQ(send("GET", blobPath("1")).status, 0);
    // A stopped instance cannot be started again, which is why startServices() builds a new one.
    EXPECT_EQ(services().start(), 0);
}

// An idle kept-alive connection would hold stop() for its whole time-out.
TEST_F(MakerServicesTest, AnswersCloseTheirConnection) {
    httplib::Client client("127.0.0.1", services().port());
    // The client asks to keep the connection, so the "close" below can only be the server's
    // decision.
    client.set_keep_alive(true);
    auto result = client.Get(blobPath("1").c_str());
    // Any answer will do here: the request has no session, and its status is not checked.
    ASSERT_TRUE(result);
    EXPECT_EQ(result->get_header_value("Connection"), "close");
}

// Needs no fixture because no server ever runs. SQLite does not create missing directories, so the
// state file cannot be opened, and start() reports this with 0 instead of a port.
TEST(MakerServicesStart, UnopenableStateFileDoesNotStart) {
    maker::MakerServices services("/nonexistent-dir/for/sure/state.sqlite");
    EXPECT_EQ(services.start(), 0);
}

}  // namespace
