/*
 * Checks what StatsManager queues for each kind of event: the kind's name, the priority and the
 * exact JSON. logged() runs one call, compares the length of the pending queue before and after,
 * and returns the newest event as text. Whole texts are compared, so a missing, extra or reordered
 * member fails. The tests set the clock and the player id first, because both end up in the
 * events.
 */
#include "services/StatsManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "engine/platform/Application.h"
#include "engine/standins/JavaSide.h"
#include "game/core/CoreLibrary.h"
#include "game/utils/Utilities.h"
#include "services/QAPIHelper.h"
#include "tests/game/model/PlayerFixture.h"

namespace {

// No test here runs frames, so the save timer gets no chance to empty the queue between a call and
// its check.
class StatsManagerEventsTest : public velmora_test::PlayerFixture {
protected:
    // The one event the call queued, as compact JSON.
    std::string logged(const std::function<void()>& call, std::string* name = nullptr,
                       int* priority = nullptr) {
        // Earlier events stay queued, so only the growth counts: by the last row of the table
        // test, twelve events from the rows before it are already waiting.
        size_t before = StatsManager::getInstance()->pendingRecords().size();
        call();
        auto pending = StatsManager::getInstance()->pendingRecords();
        // The text can match no expected JSON. Its number is the whole queue and not the growth: a
        // call that adds nothing to an empty queue gives "<0 events>". Name and priority are then
        // left as they were.
        if (pending.size() != before + 1) return "<" + std::to_string(pending.size()) + " events>";
        if (name) *name = pending.back().name;
        if (priority) *priority = pending.back().priority;
        return QAPIHelper::jsonToString(pending.back().data);
    }
};

TEST_F(StatsManagerEventsTest, MembersOfEachEventKind) {
    player()->setPlayerId("77");
    GameManager::getInstance()->setSessionStartTime();
    // Taken before the clock moves on by 30 seconds, so start and ts differ. An event stamped with
    // the wrong one of the two then fails; visit uses start, and session carries both.
    const std::string start = std::to_string(now());
    setNow(kNow + 30);
    const std::string ts = std::to_string(now());
    engine::Application::setVersion("2.4.1");
    CoreLibrary::internetStatusOnStart = "wifi";
    const char* device = "com/quorvex/swirlet/DeviceInfo";
    const char* text = "()Ljava/lang/String;";
    engine::JavaSide::registerValue(device, "getOSVersion", text, "14");
    engine::JavaSide::registerValue(device, "getDeviceId", text, "adv-9");
    engine::JavaSide::registerValue(device, "getDeviceName", text, "Pixel 9");
    // These two members stand together in each kind of the table, though not always first: count
    // puts its counter before them, perf its metric and value.
    const std::string common = R"("qid":"77","clientId":"3")";
    // The calls run later, in the loop, but the JSON texts are built here, so the clock must
    // already stand at its final time. The last argument of each call is the priority, which shows
    // up in no JSON text. Payment turns 1.5 into the text "1.50" for phylum but keeps 2.25 a
    // number, and with nothing paid it leaves phylum out while still writing amount2 and an empty
    // currency code.
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* name;
        std::string json;
    } cases[] = {
        {"count with every text", [] {
             // The texts after the counter become kingdom, phylum, class, family and genus in
             // argument order; the value comes before attribute and milestone.
             StatsManager::count("c", "k", "p", "cl", "f", "g", 5, "a", "m", 1);
         }, "count",
         R"({"counter":"c",)" + common + R"(,"clientDeviceTs":)" + ts +
             R"(,"kingdom":"k","phylum":"p","class":"cl","family":"f","genus":"g","value":5,"attribute":"a","milestone":"m"})"},
        {"count with value 0 and no texts", [] {
             // Empty texts and a value of 0 are left out, but the counter is written even when
             // empty.
             StatsManager::count("", "", "", "", "", "", 0, "", "", 1);
         }, "count", R"({"counter":"",)" + common + R"(,"clientDeviceTs":)" + ts + "}"},
        {"count with a negative value", [] {
             // Only 0 is dropped, so a negative value is kept.
             StatsManager::count("c", "", "", "", "", "", -800, "", "", 1);
         }, "count", R"({"counter":"c",)" + common + R"(,"clientDeviceTs":)" + ts + R"(,"value":-800})"},
        {"visit, stamped with the session start", [] { StatsManager::visit("push", "t", 1); },
         "visit", "{" + common + R"(,"clientDeviceTs":)" + start + R"(,"channel":"push","kingdom":"t"})"},
        {"install", [] { StatsManager::install("store", 1); }, "install",
         "{" + common + R"(,"channel":"store","clientDeviceTs":)" + ts + "}"},
        {"payment", [] { StatsManager::payment("google", "coins", 500, 1.5f, 2.25f, "EUR", "k", "T1", 1); },
         "payment", "{" + common + R"(,"provider":"google","currency1":"coins","amount1":500,"clientDeviceTs":)" + ts +
             R"(,"kingdom":"k","phylum":"1.50","amount2":2.25,"local_currency_code":"EUR","transId":"T1"})"},
        {"payment with nothing paid", [] { StatsManager::payment("g", "c", 1, 0.0f, 0.0f, "", "", "", 1); },
         "payment", "{" + common + R"(,"provider":"g","currency1":"c","amount1":1,"clientDeviceTs":)" + ts +
             R"(,"amount2":0.0,"local_currency_code":""})"},
        {"associate", [] { StatsManager::associate("at", "v1", "24", "", "ph", "", "", "", "", "v3", "", 1); },
         "associate", "{" + common + R"(,"attribute":"at","value1":"v1","clientDeviceTs":)" + ts +
             R"(,"SNUid":"24","phylum":"ph","value3":"v3"})"},
        {"perf", [] { StatsManager::perf("load_ms", 0, "k", "", "", "", "", "", "m", 1); }, "perf",
         R"({"metric":"load_ms","value":0,)" + common + R"(,"clientDeviceTs":)" + ts + R"(,"kingdom":"k","milestone":"m"})"},
        {"economy", [] {
             // The empty third and fourth texts drop out and "6" becomes genus. Unlike the value
             // of count, an amount of 0 is written, here as amount4.
             StatsManager::economy("14", "broom", "", "", "6", "free_spend", 920, -80, -80, 920, 0, "coin", "", "", "", 1);
         }, "economy", "{" + common + R"(,"clientDeviceTs":)" + ts +
             R"(,"kingdom":"14","phylum":"broom","genus":"6","currency1":"coin","currencyFlow":"free_spend","amount1":-80,"amount2":-80,"amount3":920,"amount4":0,"totalAmount":920})"},
        {"level", [] { StatsManager::level("12", 1); }, "level",
         "{" + common + R"(,"clientDeviceTs":)" + ts + R"(,"level":"12"})"},
        {"message click", [] { StatsManager::messageClickSendKey("key-1", "open", 1); },
         "messageClickSendKey", "{" + common + R"(,"clientDeviceTs":)" + ts + R"(,"sendKey":"key-1","clickType1":"open"})"},
        {"session", [] { StatsManager::getInstance()->logSession(1); }, "session",
         "{" + common + R"(,"endTs":)" + ts + R"(,"startTs":)" + start + R"(,"clientDeviceTs":)" + ts +
             R"(,"kingdom":"2.4.1","phylum":"14","class":"wifi","family":"adv-9","genus":"Pixel 9"})"},
    };
    for (const Case& c : cases) {
        std::string name;
        // logged() fills in name before the next line reads it; if the call did not queue exactly
        // one event, name stays empty and that check fails as well.
        EXPECT_EQ(logged(c.call, &name), c.json) << c.what;
        EXPECT_EQ(name, c.name) << c.what;
    }
}

TEST_F(StatsManagerEventsTest, PlaceholderWhileThePlayerHasNoServerId) {
    // An empty id and "-1" both mean that no id is known yet.
    for (const char* id : {"", "-1"}) {
        player()->setPlayerId(id);
        StatsManager::count("c", "", "", "", "", "", 0, "", "", 1);
        // The queue grows with each round, so the event just counted is the last one.
        auto pending = StatsManager::getInstance()->pendingRecords();
        ASSERT_FALSE(pending.empty());
        EXPECT_STREQ(pending.back().data["qid"].GetString(), "%%%%QID%%%") << id;
    }
}

TEST_F(StatsManagerEventsTest, EventsKeepTheirPriority) {
    std::string name;
    int priority = 0;
    // The returned JSON is not needed; name is passed only to reach the priority parameter.
    logged([] { StatsManager::count("c", "", "", "", "", "", 0, "", "", 4); }, &name, &priority);
    EXPECT_EQ(priority, 4);
}

TEST_F(StatsManagerEventsTest, DemographicWaitsForTheFacebookProfile) {
    player()->setPlayerId("77");
    player()->setAge(31);
    player()->setFirstName("Ana");
    player()->setLastName("Lee");
    player()->setPlayerName("ana_l");
    player()->setGender("f");
    player()->setEmail("a@example.com");
    player()->setFbLoginId("fb-5");
    player()->setFbLoginConnected(true);
    player()->setIsFBInfoAvailable(false);
    // Forgets calls made while the player was set up, so the single getFBUserInfo call found below
    // belongs to demographicData().
    engine::JavaSide::clearCalls();
    // Without the profile no event is queued; the call asks the Java side for the profile instead.
    EXPECT_EQ(logged([] { StatsManager::demographicData(1); }), "<0 events>");
    EXPECT_EQ(engine::JavaSide::callCount("com/quorvex/swirlet/AppActivity", "getFBUserInfo"), 1u);

    // Stands for the profile having arrived. The test then calls demographicData() again to get
    // the event.
    player()->setIsFBInfoAvailable(true);
    const std::string ts = std::to_string(now());
    EXPECT_EQ(logged([] { StatsManager::demographicData(1); }),
              R"({"qid":"77","age":31,"firstName":"Ana","lastName":"Lee","userName":"ana_l","gender":"f","email":"a@example.com","locale":")" +
                  Utilities::getLocaleId() + R"(","timezone":")" + Utilities::getTimezone() +
                  R"(","clientId":"3","clientDeviceTs":)" + ts + R"(,"SNUid":"fb-5"})");
}

TEST_F(StatsManagerEventsTest, EventsFromOtherThreadsAreAllKept) {
    // Set before the threads start, so none of them runs while the player is being changed.
    player()->setPlayerId("77");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 250; ++i) StatsManager::count("c", "", "", "", "", "", i, "", "", 1);
        });
    }
    // The queue is read only after all threads have ended; a std::thread destroyed while still
    // joinable would also terminate the program.
    for (auto& t : threads) t.join();
    // 4 threads of 250 events each make 1000; an event lost between threads would leave fewer.
    EXPECT_EQ(StatsManager::getInstance()->pendingRecords().size(), 1000u);
}

}  // namespace
