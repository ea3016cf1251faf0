/*
 * Takes phone and Facebook logins from the native callback through the game's managers to an
 * in-process server, then checks the player's ids and token, the result event and the requests
 * made. No real provider is involved: the server issues a login session, and the test passes it to
 * OnlineNatives as the provider's answer. Results arrive as "fb_login_result" events, which a
 * listener gathers in results_. A second device is played by moving to another settings file while
 * the server and the listener stay, so both devices meet in the same account.
 */
#include <gtest/gtest.h>


#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Scene.h"
#include "engine/standins/JavaSide.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameConfig.h"
#include "game/core/ProgressManager.h"
#include "game/layers/LayerSelectBlob.h"
#include "game/scenes/ScreenHooks.h"
#include "game/utils/ESceneTags.h"
#include "services/AppFrameNatives.h"
#include "services/AuthManager.h"
#include "services/LeaderboardUtils.h"
#include "services/OnlineNatives.h"
#include "services/QXPManager.h"
#include "tests/game/model/PlayerFixture.h"
#include "engine/testing/Testing.h"
#include "support/LocalMakerServices.h"

namespace {

constexpr const char kActivity[] = "com/quorvex/swirlet/AppActivity";
constexpr const char kGatewayKey[] = "gateway-test-key";
constexpr const char kPhone[] = "+15550001234";

// Experiment values served to the game. phoneLogin insists that ACCOUNTKIT_CONNECT has arrived as
// true before it starts the login.
const char kAssignments[] = R"({
  "swirlet_accountkit": {"variant": "on", "variables": {"ACCOUNTKIT_CONNECT": true}},
  "swirlet_server_url": {"variant": "off", "variables": {"HTTP_SERVER_URL": "NA", "WS_SERVER_URL": "NA"}}
})";

// Both devices of one player against the maker services, each its own
// settings file; the services' clock follows the game's.
class SocialLoginTest : public velmora_test::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // The screens' routes, as the app delegate installs them at launch.
        ScreenHooks::install();
        velmora_test::LocalMakerServices::Options options;
        // The key the server expects from the game; one test changes the game's side so that the
        // two differ.
        options.gatewayKey = kGatewayKey;
        options.assignments = kAssignments;
        ASSERT_TRUE(services_.start(tempDir() + "/maker.sqlite", options));
        engine::JavaSide::registerValue("com/quorvex/swirlet/Utilities", "hasInternetConnection",
                                        "()Z", true);
        // The handler only counts the call. Nothing comes back from the Java side by itself, so a
        // test must deliver the login result.
        engine::JavaSide::registerHandler(kActivity, "startLogin", "()V",
                                          [this](const engine::JavaArgs&) {
                                              ++loginsStarted_;
                                              return engine::JavaValue();
                                          });
        // The flag is static and outlives a test. Left set, it would end the chooser test's wait
        // before any remote copy was found.
        CoreLibrary::newBlobDetected = false;
        // Must follow the base SetUp, which leaves a fresh director with no listeners.
        listenForResults();
    }

    void TearDown() override {
        services_.stop();
        // These singletons would otherwise carry progress and scores into the next test.
        ProgressManager::destroyInstance();
        LeaderboardUtils::destroyInstance();
        PlayerFixture::TearDown();
    }

    void listenForResults() {
        engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            "fb_login_result", [this](engine::EventCustom* e) {
                auto* bytes = static_cast<unsigned char*>(e->getUserData());
                // The two bytes are copied out during the event. The tests see (1, 1) for a new
                // account that takes this device's id, (1, 0) for an account that already has
                // another id, and (0, 0) for a failed association.
                results_.push_back({bytes[0], bytes[1]});
            });
    }

    bool pump(const std::function<bool()>& done, double seconds = 10.0) {
        return engine::testing::pumpUntil(done, seconds);
    }
    bool idle() {
        // The inited flag is left out, so this also ends after a refused login. It is true at once
        // when nothing is under way, so a caller that expects a reply waits for a sign of it
        // first.
        return pump([] {
            return !AuthManager::getInstance()->isSessionStepRunning() &&
                   engine::HttpClient::getInstance()->pendingCount() == 0;
        });
    }

    void runTitleScene() {
        engine::Scene* scene = engine::Scene::create();
        scene->setTag(ESceneTags::START);
        engine::Director::getInstance()->runWithScene(scene);
        // One frame lets the director make the scene the running one.
        frame();
    }

    // A session, then the phone login from a login control.
    void phoneLogin(const std::string& accKitId) {
        // A fatal assertion in here leaves only this helper, not the test that called it, so
        // callers check results_ themselves.
        AuthManager::getInstance()->initSession();
        ASSERT_TRUE(idle());
        ASSERT_TRUE(QXPManager::getInstance()->getExperimentVariableBool("ACCOUNTKIT_CONNECT"));
        AuthManager::getInstance()->login();
        ASSERT_TRUE(AuthManager::getInstance()->loginInProgress);
        // The phone login hands the game a session its provider issued.
        session_ = services_->issueLoginSession(45, accKitId);
        ASSERT_FALSE(session_.empty());
        OnlineNatives::setPlayerRegistered(accKitId, session_, kPhone);
        // The result event can come while requests are still open, hence the second wait for idle.
        ASSERT_TRUE(pump([this] { return !results_.empty(); }));
        ASSERT_TRUE(idle());
    }

    // A second device: its own settings file, so a fresh anonymous account.
    void switchToSecondDevice() {
        // The order matters: the first device's run ends before its HTTP client and settings path
        // are replaced, and player() comes last so that it works on the new file. ProgressManager
        // goes too, as it would hold the first device's progress.
        shutdown();
        engine::HttpClient::destroyInstance();
        engine::HttpClient::getInstance()->setTimeoutForConnect(5);
        engine::HttpClient::getInstance()->setTimeoutForRead(5);
        engine::SettingsStore::setStorePath(tempDir() + "/second-device.sqlite");
        ProgressManager::destroyInstance();
        // Lets the second login be judged by its own result; the callers expect exactly one entry.
        results_.clear();
        player();  // the director, and so the result listener, stay
    }

    size_t requestsTo(const std::string& path) {
        size_t n = 0;
        // Adds 1 for each exact path match, whatever the method or status, so refused requests
        // count as well.
        for (const auto& r : services_->requests()) n += r.path == path;
        return n;
    }

    velmora_test::LocalMakerServices services_;
    std::vector<std::pair<int, int>> results_;
    std::string session_;
    int loginsStarted_ = 0;
};

TEST_F(SocialLoginTest, ThePhoneRoadEndToEnd) {
    phoneLogin("ak-100");
    EXPECT_EQ(loginsStarted_, 1);
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0], std::make_pair(1, 1));  // a new account takes this device's id
    Player* p = player();
    EXPECT_TRUE(p->isAccountKitConnected());
    EXPECT_EQ(p->getAccKitId(), "ak-100");
    EXPECT_NE(p->getQid(), p->getPlayerId());  // the phone account, the device's storage id
    EXPECT_EQ(AuthManager::getInstance()->getQid(), p->getQid());
    // The second field is the number the session was issued under: 45 in phoneLogin, 1 in the
    // Facebook test.
    EXPECT_EQ(p->getSessionToken(), "nat|45|7213390|" + session_);
    // The composed token is a session of the phone account.
    EXPECT_EQ(services_->accountForToken(p->getSessionToken()), std::stoll(p->getQid()));
    EXPECT_EQ(services_->phoneNumberFor("ak-100"), kPhone);
    EXPECT_EQ(requestsTo("/identities/associate"), 1u);
    EXPECT_EQ(requestsTo("/playerid/assign"), 1u);
    // Neither the phone number nor the login session may reach the log.
    EXPECT_FALSE(engine::LogCapture::contains(kPhone));
    EXPECT_FALSE(engine::LogCapture::contains(session_));
}

// The services take a Facebook login only with a session issued for that
// Facebook id: a made-up one fails as a failed association does.
TEST_F(SocialLoginTest, TheFacebookRoadTakesOnlyASessionIssuedForItsId) {
    AuthManager::getInstance()->initSession();
    ASSERT_TRUE(idle());
    const std::string deviceQid = player()->getQid();
    // The server never issued this session, so the association fails and the device must keep its
    // own account.
    OnlineNatives::fbRegistrationSuccess("fb-300", "made-up-session", "");
    ASSERT_TRUE(pump([this] { return !results_.empty(); }));
    ASSERT_TRUE(idle());
    EXPECT_EQ(results_.back(), std::make_pair(0, 0));
    EXPECT_TRUE(engine::LogCapture::contains("FBLOGIN: onFbLoginQidAssociateCallbackFailure"));
    EXPECT_FALSE(player()->isFbLoginConnected());
    EXPECT_EQ(player()->getQid(), deviceQid);

    // The Facebook id is the same as before; only the session differs, so the session alone
    // decides the outcome.
    const std::string session = services_->issueLoginSession(1, "fb-300");
    OnlineNatives::fbRegistrationSuccess("fb-300", session, "");
    // Waiting on results_ would end at once here, because it still holds the failed attempt's
    // entry.
    ASSERT_TRUE(pump([this] { return player()->isFbLoginConnected(); }));
    ASSERT_TRUE(idle());
    EXPECT_NE(player()->getQid(), deviceQid);
    EXPECT_EQ(player()->getSessionToken(), "nat|1|7213390|" + session);
    EXPECT_EQ(services_->accountForToken(player()->getSessionToken()), std::stoll(player()->getQid()));
}

TEST_F(SocialLoginTest, AWrongGatewayKeyLeavesThePhoneLoginUnconnected) {
    // Changes only the game's copy of the key; the server was started with kGatewayKey.
    GameConfig::AWS_KEY = "wrong";
    AuthManager::getInstance()->initSession();
    ASSERT_TRUE(idle());
    const std::string deviceQid = player()->getQid();
    AuthManager::getInstance()->login();
    // The login session is a properly issued one, which leaves the key as the only reason for
    // refusal.
    OnlineNatives::setPlayerRegistered("ak-101", services_->issueLoginSession(45, "ak-101"), kPhone);
    // The recorded request is the sign that the login got this far; idle() then lets the game
    // handle the refusal.
    ASSERT_TRUE(pump([this] { return requestsTo("/prod/phone-num") == 1; }));
    ASSERT_TRUE(idle());
    EXPECT_FALSE(player()->isAccountKitConnected());
    EXPECT_EQ(requestsTo("/identities/associate"), 0u);
    // The manager's qid stays the device's until an association succeeds.
    EXPECT_EQ(AuthManager::getInstance()->getQid(), deviceQid);
    EXPECT_EQ(player()->getQid(), deviceQid);
}

TEST_F(SocialLoginTest, ASecondDeviceOnTheSameAccountIsOfferedTheChooser) {
    phoneLogin("ak-200");
    ASSERT_EQ(results_.size(), 1u);
    Player* first = player();
    // Level 6 here and level 3 on the second device differ so that the final check can tell whose
    // progress was taken.
    first->setCurrentLevelForce(6);
    first->persistData(true);  // the cloud copy (made on first use)
    ASSERT_TRUE(idle());
    // Copied now because the first device's player is not used after the switch.
    const std::string firstPlayerId = first->getPlayerId();
    ASSERT_EQ(requestsTo("/storage/v1/app/7213390/blob/primary_progress/user/" + firstPlayerId) > 0,
              true);

    switchToSecondDevice();
    // The chooser is looked for among the running scene's children, so a scene has to be up before
    // the login.
    runTitleScene();
    player()->setCurrentLevelForce(3);
    phoneLogin("ak-200");
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0], std::make_pair(1, 0));  // the account already has another id
    EXPECT_EQ(AuthManager::getInstance()->getRemotePlayerId(), firstPlayerId);
    ASSERT_TRUE(pump([] { return CoreLibrary::newBlobDetected; }));
    // Gives the chooser 120 frames to appear once the remote copy has been noticed.
    advance(2.0);
    LayerSelectBlob* chooser = nullptr;
    for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren()) {
        if (auto* c = dynamic_cast<LayerSelectBlob*>(child)) chooser = c;
    }
    ASSERT_NE(chooser, nullptr);
    // Calls the choice directly instead of tapping it; level 6 afterwards shows that the remote
    // progress replaced the local 3.
    chooser->remoteBlobSelect();
    EXPECT_EQ(player()->getCurrentLevel(), 6);
}

TEST_F(SocialLoginTest, ScoresReachTheLeaderboardAfterTheLogin) {
    phoneLogin("ak-300");
    // This experiment is not in kAssignments, so it is switched on by hand before the score is
    // sent.
    QXPManager::getInstance()->setExperimentValueJson("LEADERBOARD_SET", R"({"val":true})");
    LeaderboardUtils::setGlobalLeaderboardScore(1);
    ASSERT_TRUE(idle());
    // The score is filed under the account's qid, not the device's player id, and must be sent
    // exactly once.
    EXPECT_EQ(requestsTo("/leaderboards/v2/app/7213390/leaderboard/perm---global/id/" +
                         player()->getQid()),
              1u);
}

}  // namespace
