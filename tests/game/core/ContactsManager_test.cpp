#include <gtest/gtest.h>

#include <fstream>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <thread>

#include "engine/base/Log.h"
#include "engine/standins/JavaSide.h"
#include "game/core/ContactsManager.h"
#include "game/core/NeighborManager.h"
#include "tests/services/ServicesFixture.h"

namespace {

constexpr const char kActivity[] = "com/quorvex/swirlet/AppActivity";

class ContactsManagerTest : public velmora_test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        GameConfig::AWS_LINK = server.url("/prod/");
        GameConfig::AWS_KEY = "key";
        engine::JavaSide::registerHandler(kActivity, "getContactsList", "(I)Ljava/lang/String;",
                                          [this](const engine::JavaArgs& args) {
                                              ++addressBookReads_;
                                              lastSince_ = args.empty() ? -1 : args[0].asInt();
                                              return engine::JavaValue(addressBook_);
                                          });
        server.route("POST", "/qids/map", {200, "{}"});
        server.route("POST", "/prod/social-update", {200, R"({"Responses":{"sm_social_map":[]}})"});
    }
    void TearDown() override {
        ContactsManager::destroyInstance();
        ServicesFixture::TearDown();
    }
    ContactsManager* contacts() { return ContactsManager::getInstance(); }

    void phoneLogin() { player()->setAccountKitConnected(true); }
    void facebookLogin() { player()->setFbLoginConnected(true); }

    static std::string addressBookOf(int count) {
        std::string json = R"({"contacts":[)";
        for (int i = 0; i < count; ++i)
            json += std::string(i ? "," : "") + R"({"name":"n)" + std::to_string(i) + R"(","number":"+1)" +
                    std::to_string(1000 + i) + "\"}";
        return json + "]}";
    }

    void refreshAndSettle() {
        contacts()->updateContactsInfo();
        contacts()->joinRefresh();
        ASSERT_TRUE(settle());
        frame();
        ASSERT_TRUE(settle());
    }

    std::string addressBook_;
    int addressBookReads_ = 0;
    int lastSince_ = -2;
};

TEST_F(ContactsManagerTest, AnAddressBookOf170NumbersGoesToTheGatewayIn80_80And10) {
    phoneLogin();
    addressBook_ = addressBookOf(170);
    refreshAndSettle();
    auto batches = requestsTo("/prod/social-update");
    ASSERT_EQ(batches.size(), 3u);
    size_t sizes[3];
    for (size_t i = 0; i < 3; ++i) {
        auto doc = parse(batches[i].body);
        sizes[i] = doc["RequestItems"]["sm_social_map"]["Keys"].Size();
        EXPECT_EQ(batches[i].header("X-API-KEY"), "key");
    }
    EXPECT_EQ(sizes[0], 80u);
    EXPECT_EQ(sizes[1], 80u);
    EXPECT_EQ(sizes[2], 10u);
    auto first = parse(batches[0].body);
    EXPECT_STREQ(first["RequestItems"]["sm_social_map"]["Keys"][0]["phone_num"]["S"].GetString(), "+11000");
    EXPECT_EQ(settings().getDoubleForKey(ContactsManager::kLastUpdateKey), now());
}

TEST_F(ContactsManagerTest, TheAddressBookIsReadAtMostEvery48Hours) {
    phoneLogin();
    addressBook_ = addressBookOf(2);
    contacts();  // the first open resets the stamp
    struct Case {
        int secondsAgo;
        bool reads;
    } cases[] = {{0, false}, {172799, false}, {172800, true}, {400000, true}};
    for (const Case& c : cases) {
        const size_t gatewayBefore = requestsTo("/prod/social-update").size();
        const size_t mapsBefore = requestsTo("/qids/map").size();
        addressBookReads_ = 0;
        settings().setDoubleForKey(ContactsManager::kLastUpdateKey, now() - c.secondsAgo);
        refreshAndSettle();
        EXPECT_EQ(addressBookReads_, c.reads ? 1 : 0) << c.secondsAgo;
        EXPECT_EQ(requestsTo("/prod/social-update").size() - gatewayBefore, c.reads ? 1u : 0u) << c.secondsAgo;
        EXPECT_EQ(requestsTo("/qids/map").size() - mapsBefore, 1u) << c.secondsAgo;
        if (c.reads) {
            EXPECT_EQ(lastSince_, now() - c.secondsAgo);
        }
    }
}

TEST_F(ContactsManagerTest, ATwiceAskedRefreshReadsTheAddressBookOnce) {
    phoneLogin();
    addressBook_ = addressBookOf(3);
    contacts()->updateContactsInfo();
    contacts()->updateContactsInfo();  // a cold start asks twice
    contacts()->joinRefresh();
    ASSERT_TRUE(settle());
    frame();
    ASSERT_TRUE(settle());
    EXPECT_EQ(addressBookReads_, 1);
    EXPECT_EQ(requestsTo("/prod/social-update").size(), 1u);
}

TEST_F(ContactsManagerTest, TheGatewaysAccountsAreMappedToQidsForPhoneLogin) {
    phoneLogin();
    addressBook_ = R"({"contacts":[{"name":"Ann","number":"+1"},{"name":"Ben","number":"+2"}]})";
    server.route("POST", "/prod/social-update",
                 {200, R"({"Responses":{"sm_social_map":[{"phone_num":{"S":"+2"},"fbaccid":{"S":"ak-2"}},)"
                       R"({"phone_num":{"S":"+9"}}]}})"});
    server.route("POST", "/qids/map", {200, R"({"ak-2":{"18":"702"}})"});
    refreshAndSettle();
    auto maps = requestsTo("/qids/map");
    ASSERT_FALSE(maps.empty());
    EXPECT_EQ(maps.back().body, R"({"fromNetwork":45,"uids":["ak-2"]})");
    EXPECT_EQ(contacts()->getQidForSnUid("ak-2"), "702");
    EXPECT_EQ(contacts()->getAccIdForPhoneNo("+2"), "ak-2");
    EXPECT_EQ(contacts()->getQidForPhoneNo("+2"), "702");
    EXPECT_EQ(contacts()->getNameForQid("702"), "Ben");
    EXPECT_EQ(contacts()->getPlayers(), std::vector<std::string>{"702"});
    // The gateway's answer is counted once, with its number of items.
    int counted = 0;
    for (const auto& record : StatsManager::getInstance()->pendingRecords()) {
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        record.data.Accept(writer);
        const std::string json = text.GetString();
        if (json.find("\"kingdom\":\"num_friends\"") == std::string::npos) continue;
        ++counted;
        EXPECT_NE(json.find("\"value\":2"), std::string::npos) << json;
    }
    EXPECT_EQ(counted, 1);
}

TEST_F(ContactsManagerTest, NumbersAndIdsKeepTheirLeadingSignsAndZeros) {
    phoneLogin();
    addressBook_ = R"({"contacts":[{"name":"A","number":"+4412"},{"name":"B","number":"0712"}]})";
    server.route("POST", "/prod/social-update",
                 {200, R"({"Responses":{"sm_social_map":[{"phone_num":{"S":"0712"},"fbaccid":{"S":"007"}}]}})"});
    refreshAndSettle();
    auto batches = requestsTo("/prod/social-update");
    ASSERT_EQ(batches.size(), 1u);
    const rapidjson::Document batch = parse(batches[0].body);  // outlives the array read from it
    auto keys = batch["RequestItems"]["sm_social_map"]["Keys"].GetArray();
    EXPECT_STREQ(keys[0]["phone_num"]["S"].GetString(), "+4412");
    EXPECT_STREQ(keys[1]["phone_num"]["S"].GetString(), "0712");
    EXPECT_EQ(contacts()->getAccIdForPhoneNo("0712"), "007");
    EXPECT_EQ(contacts()->getPlayersSNUIDS(), std::vector<std::string>{"007"});
}

TEST_F(ContactsManagerTest, FacebookFriendsAreMappedToQidsAndPlayerIds) {
    facebookLogin();
    server.route("POST", "/qids/map", {200, R"({"fb-1":{"18":"501"},"fb-2":{"18":"502"}})"});
    server.route("POST", "//playerid/get",
                 {200, R"({"list":[{"networkId":{"qid":501},"playerIds":{"7213390":{"501":{"playerId":"9501"}}}},)"
                       R"({"networkId":{"qid":502},"playerIds":{"7213390":{"502":null}}},{"playerIds":{}}]})"});
    contacts()->updateFbFriends(R"({"data":[{"id":"fb-1","name":"One"},{"id":"fb-2","name":"Two"},{"name":"none"}]})");
    ASSERT_TRUE(settle());
    frame();
    ASSERT_TRUE(settle());
    auto lookups = requestsTo("//playerid/get");
    ASSERT_EQ(lookups.size(), 1u);
    EXPECT_EQ(lookups[0].body, R"({"networkIds":["501","502"],"appIds":[7213390]})");
    EXPECT_EQ(requestsTo("/qids/map")[0].body, R"({"fromNetwork":1,"uids":["fb-1","fb-2"]})");
    EXPECT_EQ(contacts()->getQidForSnUid("fb-1"), "501");
    EXPECT_EQ(contacts()->getSnUidForQid("502"), "fb-2");
    EXPECT_EQ(contacts()->getPlayerIdForQid("501"), "9501");
    EXPECT_EQ(contacts()->getQidForPlayerId("9501"), "501");
    EXPECT_EQ(contacts()->getPlayerIdForQid("502"), "");
    EXPECT_EQ(contacts()->getQidForSnUid("unknown"), "");
    EXPECT_EQ(contacts()->getNameForSnuId("unknown"), "");
    EXPECT_EQ(contacts()->getPlayers(), (std::vector<std::string>{"501", "502"}));
}

TEST_F(ContactsManagerTest, NamesWithQuotesAndSqlAreStoredUnchangedAndCutToSevenBytesAtACharacter) {
    facebookLogin();
    const std::string risky = "O'B\"; DROP TABLE fbfriends;--";
    const std::string wide = "\xC3\x85\xC3\x85\xC3\x85\xC3\x85";  // four two-byte letters
    contacts()->updateFbFriends(R"({"data":[{"id":"q","name":"O'B\"; DROP TABLE fbfriends;--"},)"
                                R"({"id":"w","name":")" + wide + R"("},{"id":"s","name":"Al"}]})");
    EXPECT_EQ(contacts()->getFBContactforFbId("q").name, risky);
    auto all = contacts()->getAllFacebookContacts();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].name, risky.substr(0, 7));
    EXPECT_EQ(all[1].name, "\xC3\x85\xC3\x85\xC3\x85");
    EXPECT_EQ(all[2].name, "Al");  // no padding
    EXPECT_EQ(contacts()->getNameForSnuId("w"), "\xC3\x85\xC3\x85\xC3\x85");
}

TEST_F(ContactsManagerTest, AFriendSeenAgainKeepsPictureAndGiftTime) {
    facebookLogin();
    server.route("GET", "/pic/1", {200, std::string("\x89PNG\x00\x01", 6)});
    contacts()->updateFbFriends(R"({"data":[{"id":"f","name":"Old","picture":{"data":{"url":")" +
                                server.url("/pic/1") + R"("}}}]})");
    ASSERT_TRUE(settle());
    auto pictures = requestsTo("/pic/1");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_FALSE(pictures[0].hasHeader("app-id"));  // a plain GET
    EXPECT_EQ(ContactsManager::getFbContactPicture("f"), std::string("\x89PNG\x00\x01", 6));
    contacts()->setLastGiftTS("f", 12345);
    contacts()->updateFbFriends(R"({"data":[{"id":"f","name":"New","picture":{"data":{"url":"http://127.0.0.1:1/x"}}}]})");
    ASSERT_TRUE(settle());
    FBContact again = contacts()->getFBContactforFbId("f");
    EXPECT_EQ(again.name, "New");
    EXPECT_EQ(again.picurl, "http://127.0.0.1:1/x");
    EXPECT_EQ(contacts()->getLastGiftTS("f"), 12345);
    EXPECT_EQ(ContactsManager::getFbContactPicture("f"), std::string("\x89PNG\x00\x01", 6));
    EXPECT_EQ(contacts()->getAllFacebookContacts().at(0).lastgiftts, 12345);
}

TEST_F(ContactsManagerTest, WithoutALoginNothingIsStoredOrAsked) {
    contacts()->updateContactsInfo();
    contacts()->joinRefresh();
    EXPECT_TRUE(contacts()->getPlayersSNUIDS().empty());
    EXPECT_EQ(addressBookReads_, 0);
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(ContactsManagerTest, FacebookLoginAsksTheJavaSideForFriendsAndProfile) {
    facebookLogin();
    int friends = 0, profile = 0;
    engine::JavaSide::registerHandler(kActivity, "getFBConnectedFriends", "()V", [&](const engine::JavaArgs&) {
        ++friends;
        return engine::JavaValue();
    });
    engine::JavaSide::registerHandler(kActivity, "getFBNameAndPic", "()V", [&](const engine::JavaArgs&) {
        ++profile;
        return engine::JavaValue();
    });
    contacts()->updateContactsInfo();
    EXPECT_EQ(friends, 1);
    EXPECT_EQ(profile, 1);
}

TEST_F(ContactsManagerTest, UnreadableListsAreSkippedElementByElement) {
    facebookLogin();
    const char* bad[] = {"not json", "[]", R"({"data":5})", R"({"nodata":[]})"};
    for (const char* text : bad) contacts()->updateFbFriends(text);
    contacts()->updateFbFriends(R"({"data":[7,{"id":5},{"id":"ok","name":3},null]})");
    auto all = contacts()->getAllFacebookContacts();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].fbId, "ok");
    EXPECT_EQ(all[0].name, "");
    phoneLogin();
    player()->setFbLoginConnected(false);
    addressBook_ = R"({"contacts":[{"name":"A"},{"number":"+5","name":"E"},"x"]})";
    refreshAndSettle();
    auto batches = requestsTo("/prod/social-update");
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(parse(batches[0].body)["RequestItems"]["sm_social_map"]["Keys"].Size(), 1u);
}

TEST_F(ContactsManagerTest, TheNativesHandTheirWorkToTheEngineThread) {
    facebookLogin();
    server.route("GET", "/me.png", {200, "ME"});
    std::thread java([this] {
        ContactsManager::fbConnectedContacts(R"({"data":[{"id":"t1","name":"Thread"}]})");
        ContactsManager::fbUserInfoUpdate("", "Mira", R"({"data":{"url":")" + server.url("/me.png") + "\"}}");
    });
    java.join();
    EXPECT_TRUE(contacts()->getAllFacebookContacts().empty());
    frame();
    EXPECT_EQ(contacts()->getAllFacebookContacts().size(), 1u);
    EXPECT_EQ(player()->getPlayerName(), "Mira");
    ASSERT_TRUE(settle());
    EXPECT_EQ(player()->getPicBuffer(), "ME");
    size_t before = server.requestCount();
    for (const char* picture : {"", "x", R"({"data":{}})", "junk"}) ContactsManager::fbUserInfoUpdate("", "M", picture);
    frame();
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.requestCount(), before);
}

TEST_F(ContactsManagerTest, TheFirstOpenRemovesTheOlderDatabaseOnce) {
    const std::string old = engine::FileUtils::getInstance()->getWritablePath() + "contacts.db";
    std::ofstream(old) << "old";
    settings().setDoubleForKey(ContactsManager::kLastUpdateKey, 99);
    contacts();
    EXPECT_FALSE(std::ifstream(old).good());
    EXPECT_EQ(settings().getDoubleForKey(ContactsManager::kLastUpdateKey), 0);
    EXPECT_TRUE(player()->isContactsDBEncrypted());
    ContactsManager::destroyInstance();
    std::ofstream(old) << "again";
    contacts();
    EXPECT_TRUE(std::ifstream(old).good());
}

// A database that no longer reads is set aside once and rebuilt: friends seen
// afterwards are stored, and the address book is read again at the next refresh.
TEST_F(ContactsManagerTest, ADamagedDatabaseIsSetAsideAndRebuilt) {
    const std::string path = ContactsManager::getDBPath();
    const std::string noise(8192, 'Q');
    std::ofstream(path, std::ios::binary) << noise;
    player()->setContactsDBEncrypted();  // no older database left to remove
    settings().setDoubleForKey(ContactsManager::kLastUpdateKey, now());
    engine::LogCapture::clear();

    facebookLogin();
    contacts()->updateFbFriends(R"({"data":[{"id":"fb-new","name":"New"}]})");
    ASSERT_TRUE(settle());
    EXPECT_EQ(engine::LogCapture::count("contactsFb.db"), 1u) << "one line says it";
    EXPECT_TRUE(engine::LogCapture::contains("contactsFb.db is damaged"));
    EXPECT_FALSE(engine::LogCapture::contains("create table failed"));
    std::ifstream kept(path + ".damaged-1", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), noise);
    ASSERT_EQ(contacts()->getAllFacebookContacts().size(), 1u);
    EXPECT_EQ(contacts()->getAllFacebookContacts()[0].name, "New");
    EXPECT_EQ(settings().getDoubleForKey(ContactsManager::kLastUpdateKey), 0);

    // Kept across a restart of the manager.
    ContactsManager::destroyInstance();
    EXPECT_EQ(contacts()->getFBContactforFbId("fb-new").name, "New");
}

TEST_F(ContactsManagerTest, ContactsWithALevelBecomeNeighbours) {
    contacts()->updateContactsCallback(R"([{"name":"a","number":"+7","level":12},{"number":"+8"},{"number":"+7","level":3}])");
    auto all = NeighborManager::InitList()->getAllNeighbors();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all.at("+7").getLevel(), 12);
}

}  // namespace
