#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include <rapidjson/document.h>

#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "game/core/ContactsManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GiftManager.h"
#include "services/QAPI.h"
#include "tests/game/model/PlayerFixture.h"
#include "engine/testing/Testing.h"
#include "support/LocalMakerServices.h"

namespace {

// Two Facebook friends, each on a device of their own (settings and
// database files), taking turns against one set of maker services.
class FriendGiftsTest : public velmora_test::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        velmora_test::LocalMakerServices::Options options;
        options.gateway = false;
        ASSERT_TRUE(services_.start(tempDir() + "/maker.sqlite", options));
        freshHttpClient();
    }

    void TearDown() override {
        services_.stop();
        PlayerFixture::TearDown();
    }

    static void freshHttpClient() {
        engine::HttpClient::destroyInstance();
        engine::HttpClient::getInstance()->setTimeoutForConnect(5);
        engine::HttpClient::getInstance()->setTimeoutForRead(5);
    }

    bool pump(const std::function<bool()>& done, double seconds = 10.0) {
        return engine::testing::pumpUntil(done, seconds);
    }
    bool idle() {
        return pump([] { return engine::HttpClient::getInstance()->pendingCount() == 0; });
    }

    // One request of the other player's own set-up, straight to the services.
    std::string post(const std::string& path, const std::string& body) {
        std::string answer;
        bool done = false;
        QAPICallback callback;
        callback.success = [&](const std::string& b, const std::string&) { answer = b, done = true; };
        callback.failure = [&](const std::string&, const std::string&) { done = true; };
        QAPI::getInstance()->request(GameConfig::QAPI_URL + path, callback, HTTPMethod::POST, body.c_str(),
                                     body.size(), {});
        EXPECT_TRUE(pump([&] { return done; }));
        return answer;
    }

    // Both friends' accounts, each holding its qid as its player id, with a
    // session of its own.
    void registerFriends() {
        ASSERT_TRUE(services_.signIn(player()));  // the mapping needs a session
        rapidjson::Document map;
        map.Parse(post("qids/map", R"({"fromNetwork":1,"uids":["fb-alice","fb-bob"]})").c_str());
        ASSERT_TRUE(map.IsObject());
        alice_ = map["fb-alice"]["18"].GetString();
        bob_ = map["fb-bob"]["18"].GetString();
        for (const std::string& id : {alice_, bob_}) {
            ASSERT_TRUE(services_->assignPlayerId(GameConfig::Q_GAME_ID, std::stoll(id), id));
            tokens_[id] = services_->newTokenFor(std::stoll(id));
            ASSERT_FALSE(tokens_[id].empty());
        }
    }

    // The device of one friend, Facebook-connected, with the other as its
    // one Facebook friend, mapped to a player id through the services.
    void useDevice(const std::string& name, const std::string& playerId, const std::string& friendFbId) {
        shutdown();
        freshHttpClient();
        std::filesystem::create_directories(tempDir() + "/" + name);
        engine::FileUtils::getInstance()->setWritablePath(tempDir() + "/" + name);
        engine::SettingsStore::setStorePath(tempDir() + "/" + name + "/settings.sqlite");
        Player* p = player();
        p->setQid(playerId);
        p->setPlayerId(playerId);
        p->setSessionToken(tokens_[playerId]);
        p->setPlayerRegistered(true);
        p->setPlayerName(name);
        p->setFbLoginConnected(true);
        ContactsManager* contacts = ContactsManager::getInstance();
        contacts->updateFbFriends(R"({"data":[{"id":")" + friendFbId + R"(","name":"friend"}]})");
        ASSERT_TRUE(pump([&] { return !contacts->getPlayerIdForQid(contacts->getQidForSnUid(friendFbId)).empty(); }));
        ASSERT_TRUE(idle());
    }

    // One run of the 30 s poller and its answer.
    void poll() {
        size_t before = services_->requests().size();
        advance(GiftManager::kPollSeconds);
        ASSERT_TRUE(pump([&] { return services_->requests().size() > before; }));
        ASSERT_TRUE(idle());
        frame();
    }

    velmora_test::LocalMakerServices services_;
    std::string alice_, bob_;
    std::map<std::string, std::string> tokens_;
};

TEST_F(FriendGiftsTest, OneAsksTheOthersPollerSeesItAndSendsALifeAndTheFirstCollectsIt) {
    registerFriends();

    useDevice("alice", alice_, "fb-bob");
    const int requestedAt = now();
    GiftManager::getInstance()->batchRequestGifts({GiftTemplate(0, 1, "fb-bob", 0)});
    ASSERT_TRUE(pump([&] { return services_->pushBatches().size() == 1; }));
    ASSERT_TRUE(idle());
    rapidjson::Document asked;
    asked.Parse(services_->pushBatches()[0].c_str());
    ASSERT_TRUE(asked.IsArray());
    ASSERT_EQ(asked.Size(), 1u);
    EXPECT_NE(services_->pushBatches()[0].find(bob_), std::string::npos);
    EXPECT_NE(services_->pushBatches()[0].find(std::to_string(GiftManager::kRequestTemplateId)), std::string::npos);
    // Stamped while the request went out: the clock moves with every frame
    // the wait runs, so the second may have turned since.
    const auto stamped = ContactsManager::getInstance()->getLastGiftTS("fb-bob");
    EXPECT_GE(stamped, requestedAt);
    EXPECT_LE(stamped, now());

    useDevice("bob", bob_, "fb-alice");
    GiftManager* bobsGifts = GiftManager::getInstance();
    ASSERT_TRUE(bobsGifts->isPolling());
    poll();
    auto inbox = bobsGifts->getMessages();
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(inbox[0].kind, 0);
    EXPECT_EQ(inbox[0].giftType, 1);
    EXPECT_EQ(inbox[0].friendId, "fb-alice");
    bobsGifts->sendGift(inbox[0]);
    EXPECT_TRUE(bobsGifts->getMessages().empty());
    ASSERT_TRUE(pump([&] { return services_->pushBatches().size() == 2; }));
    ASSERT_TRUE(idle());
    EXPECT_NE(services_->pushBatches()[1].find(std::to_string(GiftManager::kGiftTemplateId)), std::string::npos);
    // The request was read once: the next poll finds nothing new.
    poll();
    EXPECT_TRUE(bobsGifts->getMessages().empty());

    useDevice("alice", alice_, "fb-bob");
    player()->setLife(2, true);
    GiftManager* alicesGifts = GiftManager::getInstance();
    poll();
    inbox = alicesGifts->getMessages();
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(inbox[0].kind, 1);
    EXPECT_EQ(inbox[0].friendId, "fb-bob");
    alicesGifts->acceptGift(inbox[0]);
    EXPECT_EQ(player()->getLivesLeft(), 3);
    EXPECT_TRUE(alicesGifts->getMessages().empty());
}

}  // namespace
