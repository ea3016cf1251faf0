/*
 * Drives AdjustUtils and checks what reaches the attribution SDK and the stats queue. Ordinary
 * events go to the SDK as a token with a list of parameters. Device tracking also queues an
 * "associate" record, and it needs both a registered account and an ad id from the SDK. It can be
 * started by a direct call or by the SDK's callbacks, so tests that start a session wait for the
 * SDK to become idle before they count results.
 */
#include "services/AdjustUtils.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/standins/AttributionSdk.h"
#include "engine/standins/JavaSide.h"
#include "game/core/GameConfig.h"
#include "game/model/PlayerFixture.h"
#include "services/AuthManager.h"
#include "services/DeviceInfo.h"
#include "services/KVStorage.h"
#include "services/StatsManager.h"

namespace {

using engine::AttributionEvent;
using engine::AttributionSdk;
using Params = std::vector<std::pair<std::string, std::string>>;

class AdjustUtilsTest : public velmora_test::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // A new instance for each test keeps what the singleton remembers, such as a device
        // already tracked, from passing into the next one.
        AdjustUtils::destroyInstance();
        // The tokens are static and outlive the test, so their values are kept here and written
        // back in TearDown.
        saved_ = {AdjustUtils::ADJUST_APP_TOKEN, AdjustUtils::TOKEN_APP_OPEN,
                  AdjustUtils::TOKEN_DEVICE_TRACKING, AdjustUtils::TOKEN_FTUE_COMPLETE,
                  AdjustUtils::TOKEN_GAME_UPDATED, AdjustUtils::TOKEN_PURCHASE,
                  AdjustUtils::TOKEN_REGISTRATION};
        AdjustUtils::ADJUST_APP_TOKEN = "apptok123456";
        AdjustUtils::TOKEN_APP_OPEN = "tkopen";
        AdjustUtils::TOKEN_DEVICE_TRACKING = "tkdevi";
        AdjustUtils::TOKEN_FTUE_COMPLETE = "tkftue";
        AdjustUtils::TOKEN_GAME_UPDATED = "tkupdt";
        AdjustUtils::TOKEN_PURCHASE = "tkpurc";
        AdjustUtils::TOKEN_REGISTRATION = "tkregi";
        engine::JavaSide::registerValue("com/quorvex/swirlet/Utilities", "hasInternetConnection",
                                        "()Z", false);
        player();
    }
    void TearDown() override {
        // The SDK is reset before the instance is destroyed because its callbacks call into
        // AdjustUtils.
        AttributionSdk::reset();
        AdjustUtils::destroyInstance();
        // This order must match the one used to fill saved_ in SetUp, since the values are put
        // back by index. A token added to one list has to be added at the same place in the other.
        std::string* tokens[] = {&AdjustUtils::ADJUST_APP_TOKEN, &AdjustUtils::TOKEN_APP_OPEN,
                                 &AdjustUtils::TOKEN_DEVICE_TRACKING, &AdjustUtils::TOKEN_FTUE_COMPLETE,
                                 &AdjustUtils::TOKEN_GAME_UPDATED, &AdjustUtils::TOKEN_PURCHASE,
                                 &AdjustUtils::TOKEN_REGISTRATION};
        for (size_t i = 0; i < saved_.size(); ++i) *tokens[i] = saved_[i];
        PlayerFixture::TearDown();
    }
    // The account manager takes the player's account id at its session step.
    void registerAccount(const std::string& qid) {
        // The id, the token and an expiry seven days ahead are in place before initSession runs,
        // because that call reads them to decide whether the player is registered.
        player()->setQid(qid);
        player()->setSessionToken("t");
        player()->setSessionExpiryTS(kNow + 7 * 86400);
        player()->playerIdUpdated();
        player()->playerIdRemoved();
        AuthManager::getInstance()->initSession();
        // ASSERT_TRUE returns from the function it stands in, so a helper that uses it has to
        // return void.
        ASSERT_TRUE(AuthManager::getInstance()->isPlayerRegistered());
    }
    // Builds the parameters shared by the events, in the order they are sent. The comparison is
    // between vectors, so a changed order fails just as a changed value does.
    static Params common(const std::string& name, const std::string& qid) {
        return {{"event_name", name},
                {"QID", qid},
                {"gameID", std::to_string(GameConfig::Q_GAME_ID)},
                {"client_device_ts", std::to_string(kNow)}};
    }
    std::vector<StatsManager::StatsRecord> associates() {
        std::vector<StatsManager::StatsRecord> out;
        for (auto& r : StatsManager::getInstance()->pendingRecords())
            if (r.name == "associate") out.push_back(r);
        return out;
    }
    std::vector<std::string> saved_;
};

TEST_F(AdjustUtilsTest, EachEventCarriesItsTokenAndParametersInOrder) {
    registerAccount("4242");
    // Not started: the SDK keeps what it was given and calls nothing back.
    AdjustUtils* a = AdjustUtils::getInstance();
    // Clearing the log after the registration limits the searches below to the lines written by
    // the five tracking calls.
    engine::LogCapture::clear();
    a->trackAppOpen();
    a->trackFtueComplete();
    a->trackGameUpdate();
    a->trackPurchase("desktop-txn-9");
    a->trackRegistration(45);
    std::vector<AttributionEvent> events = AttributionSdk::trackedEvents();
    ASSERT_EQ(events.size(), 5u);
    // The list is taken by value, so the extra parameter lands at the end of a copy, behind the
    // shared ones.
    auto with = [](Params p, const char* key, const char* value) {
        if (key) p.emplace_back(key, value);
        return p;
    };
    // The rows follow the order of the calls above and are matched to the events by index. The
    // registrar is passed as the number 45 and arrives as text.
    const struct {
        const char* token;
        Params params;
    } expected[] = {
        {"tkopen", with(common("AppOpen", "4242"), "UASDKVersion", "N/A")},
        {"tkftue", common("FTUEComplete", "4242")},
        {"tkupdt", common("GameUpdated", "4242")},
        {"tkpurc", with(common("Purchase", "4242"), "transaction_id", "desktop-txn-9")},
        {"tkregi", with(common("Registration", "4242"), "registrar", "45")},
    };
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(events[i].eventToken, expected[i].token);
        EXPECT_EQ(events[i].callbackParameters, expected[i].params) << expected[i].token;
        EXPECT_FALSE(engine::LogCapture::contains(expected[i].token)) << "a token was logged";
    }
    EXPECT_TRUE(engine::LogCapture::contains("Adjust Log: Tracking event Purchase"));
}

TEST_F(AdjustUtilsTest, UnknownTypeHasNoNameOrToken) {
    // Numbers outside the known types, above or below, give a fixed text from both lookups.
    EXPECT_EQ(AdjustUtils::getEventFriendlyName(6), "n/a");
    EXPECT_EQ(AdjustUtils::getEventToken(-1), "n/a");
    EXPECT_EQ(AdjustUtils::getEventFriendlyName(1), "adjust_device_tracking");
}

TEST_F(AdjustUtilsTest, SessionStartPauseAndResume) {
    AdjustUtils* a = AdjustUtils::getInstance();
    a->initAdjustSession();
    a->pauseAction();
    EXPECT_TRUE(AttributionSdk::isPaused());
    a->resumeAction();
    EXPECT_FALSE(AttributionSdk::isPaused());
    std::vector<AttributionSdk::Record> records = AttributionSdk::records();
    // The session callback may add records of its own, so only the first three are fixed; the
    // fatal check guards the indexing below.
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records[0].op, "start");
    EXPECT_EQ(records[0].appToken, "apptok123456");
    EXPECT_EQ(records[0].environment, AttributionSdk::kEnvironmentProduction);
    EXPECT_EQ(records[1].op, "pause");
    EXPECT_EQ(records[2].op, "resume");
}

TEST_F(AdjustUtilsTest, DeviceTrackedOnceAfterRegistration) {
    AttributionSdk::setAdidOnSuccess("adid-xyz");
    AdjustUtils* a = AdjustUtils::getInstance();
    a->initAdjustSession();
    AttributionSdk::waitIdle();  // the session callback tried, unregistered
    // An attempt made without an account must leave the device untracked, or the one after
    // registration would be skipped.
    EXPECT_FALSE(a->isDeviceTracked());
    EXPECT_TRUE(AttributionSdk::trackedEvents().empty());
    EXPECT_TRUE(associates().empty());

    registerAccount("4242");
    a->trackDevice();
    a->trackDevice();
    AttributionSdk::waitIdle();  // the event's callback tries again: nothing more
    EXPECT_TRUE(a->isDeviceTracked());
    std::vector<AttributionEvent> events = AttributionSdk::trackedEvents();
    // The second call and the attempt from the event's callback add nothing, neither an SDK event
    // here nor a stats record below.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].eventToken, "tkdevi");
    EXPECT_EQ(events[0].callbackParameters, common("adjust_device_tracking", "4242"));
    std::vector<StatsManager::StatsRecord> stats = associates();
    ASSERT_EQ(stats.size(), 1u);
    const rapidjson::Value& d = stats[0].data;
    EXPECT_STREQ(d["attribute"].GetString(), "adjust_device_tracking");
    EXPECT_STREQ(d["family"].GetString(), "aid") << "no advertising id stored";
    // Without a stored advertising id the record falls back to the id from DeviceInfo and names
    // its family "aid"; the SDK's ad id travels separately in value4.
    EXPECT_EQ(d["value1"].GetString(), DeviceInfo::getAdvertId());
    EXPECT_STREQ(d["value4"].GetString(), "adid-xyz");
}

TEST_F(AdjustUtilsTest, TheDeviceEventCarriesTheAppsVersionTextCutToThreeFields) {
    const std::string saved = engine::Application::getInstance()->getVersion();
    engine::Application::setVersion("2.7.31.4048");
    // The package number 58 differs from the version text on purpose of the check: "genus" has to
    // come from the text, where "2.7.31.4048" loses its fourth field.
    engine::JavaSide::registerValue("com/quorvex/swirlet/Utilities", "getPackageVersion", "()I", 58);
    AttributionSdk::setAdidOnSuccess("adid-xyz");
    registerAccount("4242");
    AdjustUtils::getInstance()->initAdjustSession();
    AttributionSdk::waitIdle();
    // The version is shared by the whole process, so it is put back before the first fatal check,
    // which could otherwise leave the test early.
    engine::Application::setVersion(saved);
    std::vector<StatsManager::StatsRecord> stats = associates();
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_STREQ(stats[0].data["genus"].GetString(), "2.7.31");
}

TEST_F(AdjustUtilsTest, StoredAdvertisingIdIsPreferred) {
    AttributionSdk::setAdidOnSuccess("adid-xyz");
    DeviceInfo::setGPSAdid("gps-123");
    registerAccount("4242");
    // The account is registered before the session starts, so the session callback can track the
    // device without a direct call to trackDevice.
    AdjustUtils::getInstance()->initAdjustSession();
    AttributionSdk::waitIdle();
    std::vector<StatsManager::StatsRecord> stats = associates();
    ASSERT_EQ(stats.size(), 1u) << "the session callback tracked the device";
    EXPECT_STREQ(stats[0].data["family"].GetString(), "gpsadid");
    EXPECT_STREQ(stats[0].data["value1"].GetString(), "gps-123");
}

TEST_F(AdjustUtilsTest, NoAdIdYetMeansLater) {
    registerAccount("4242");
    AdjustUtils::getInstance()->trackDevice();  // the SDK has no ad id before its session
    // A missing ad id must not mark the device as tracked, so that a later attempt can still send
    // the event.
    EXPECT_FALSE(AdjustUtils::getInstance()->isDeviceTracked());
    EXPECT_TRUE(associates().empty());
}

TEST_F(AdjustUtilsTest, TheRegistrationIsReadSafelyFromTheSdksThread) {
    // The SDK's callbacks ask whether the player is registered on their own
    // thread while the engine thread starts the session.
    std::atomic<bool> stop{false};
    std::atomic<bool> seenRegistered{false};
    std::thread sdk([&] {
        while (!stop.load()) seenRegistered.store(AuthManager::getInstance()->isPlayerRegistered());
    });
    registerAccount("4242");
    // The repeated session starts keep writing the registration state while the other thread is
    // reading it.
    for (int i = 0; i < 20; ++i) AuthManager::getInstance()->initSession();
    // The wait is bounded, so a registration that is never seen fails the test after five seconds
    // instead of hanging it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!seenRegistered.load() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
    stop.store(true);
    // The thread uses the two flags by reference and must be joined before they go out of scope;
    // destroying a joinable std::thread would end the process.
    sdk.join();
    EXPECT_TRUE(seenRegistered.load());
}

TEST_F(AdjustUtilsTest, ConcurrentCallbacksSendTheDeviceEventOnce) {
    AttributionSdk::setAdidOnSuccess("adid-xyz");
    AdjustUtils::getInstance()->initAdjustSession();
    // The session callback has to finish while the player is still unregistered. It then sends
    // nothing, and the single event is left for the threads below to compete for.
    AttributionSdk::waitIdle();
    registerAccount("4242");
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([] { AdjustUtils::getInstance()->trackDevice(); });
    for (auto& t : threads) t.join();
    // The event's own callback calls trackDevice once more, so the count is taken only after that
    // attempt has ended too.
    AttributionSdk::waitIdle();
    EXPECT_EQ(associates().size(), 1u);
}

}  // namespace
