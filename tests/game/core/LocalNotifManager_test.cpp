/*
 * Tests which local notifications are scheduled for a player and with what delay. The manager
 * posts them by calling a Java class, which is replaced here by a recorder, so a test sets up the
 * player, levels and experiment switches, runs the scheduling and reads the recorded calls back as
 * Posted values. Player, experiment values and levels are shared by the whole program, which is
 * why the fixture resets them around each test.
 */
#include "game/core/LocalNotifManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/standins/JavaSide.h"
#include "game/core/CoreLibrary.h"
#include "game/model/Level.h"
#include "game/model/Player.h"
#include "services/QXPManager.h"
#include "support/EngineTest.h"

namespace {

using engine::JavaSide;
using engine::JavaValue;

constexpr const char kLnClass[] = "com/quorvex/swirlet/notifications/LNManager";

// The three integers of one recorded call, in the order they are passed: the notification id, the
// delay and an argument that holds the player's current level.
struct Posted {
    int id, delay, arg;
    bool operator==(const Posted& o) const { return id == o.id && delay == o.delay && arg == o.arg; }
};

class LocalNotifManagerTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The signature has to match the call the manager makes: three integers and no result.
        JavaSide::registerValue(kLnClass, "showLocalNotification", "(III)V", JavaValue::null());
        JavaSide::registerValue(kLnClass, "clearAllNotifications", "()V", JavaValue::null());
        player_ = Player::initPlayer();
        // Starts without experiment values, in which case the switches count as off. With full
        // lives as well, a test begins with nothing to schedule.
        QXPManager::getInstance()->clearExperimentValues();
        player_->setSessionCount(1);
        player_->setLife(player_->getMaxLife(), true);
    }
    void TearDown() override {
        // The level table and both singletons outlive a test, so they are cleared here to keep one
        // test's levels, failures and switches from reaching the next.
        CoreLibrary::Levels.clear();
        CoreLibrary::maxLevels = 0;
        Player::destroyInstance();
        QXPManager::destroyInstance();
        EngineTest::TearDown();
    }

    static void experiment(const char* name, bool on) {
        QXPManager::getInstance()->setExperimentValueJson(name, on ? R"({"val":true})" : R"({"val":false})");
    }

    static std::vector<Posted> posted() {
        std::vector<Posted> out;
        // Reads the calls recorded since the last clearCalls(), so a test that schedules
        // repeatedly has to clear them or it sees the earlier ones too.
        for (const auto& call : JavaSide::callsTo(kLnClass, "showLocalNotification")) {
            out.push_back({call.args.at(0).asInt(), call.args.at(1).asInt(), call.args.at(2).asInt()});
        }
        return out;
    }

    static std::vector<int> postedIds() {
        std::vector<int> ids;
        for (const Posted& p : posted()) ids.push_back(p.id);
        return ids;
    }

    // Levels 1..n of difficulty 1 (optimal tries 2).
    static void loadEasyLevels(int n) {
        CoreLibrary::Levels.assign(n, Level());
        for (auto& level : CoreLibrary::Levels) level.Difficulty = 1;
        CoreLibrary::maxLevels = n;
    }

    Player* player_ = nullptr;
};

TEST_F(LocalNotifManagerTest, FullLivesScheduleNoLifeNotification) {
    LocalNotifManager::scheduleNotifs(player_);
    EXPECT_TRUE(posted().empty());
}

TEST_F(LocalNotifManagerTest, NoLifeSchedulesBothWithTheirDelays) {
    player_->setLife(0, true);
    LocalNotifManager::scheduleNotifs(player_);
    // Id 11 announces the next single life and id 12 the full set. Both delays come from the
    // player's own timers.
    EXPECT_EQ(posted(), (std::vector<Posted>{{11, player_->timeTillNextLife(), 1},
                                             {12, player_->timeTillFullLife(), 1}}));
    EXPECT_GT(player_->timeTillNextLife(), 0);
}

TEST_F(LocalNotifManagerTest, SomeLivesLeftScheduleOnlyTheFullLifeOne) {
    // With a life in hand there is no need to announce the next one, so id 11 is left out. The
    // lives are still not full, so id 12 stays.
    player_->setLife(2, true);
    LocalNotifManager::scheduleNotifs(player_);
    EXPECT_EQ(postedIds(), (std::vector<int>{12}));
}

TEST_F(LocalNotifManagerTest, InfiniteLifeWithoutNormalLifeGetsNoSingleLifeNotification) {
    player_->setLife(0, true);
    // The reward makes hasLife() true although the normal count is 0, and that is enough to hold
    // back id 11.
    player_->setInfiniteLifeReward(3600);
    ASSERT_TRUE(player_->hasLife());
    LocalNotifManager::scheduleSingleLifeNotif(player_);
    EXPECT_TRUE(posted().empty());
}

TEST_F(LocalNotifManagerTest, AllSwitchesOffLeaveOnlyLifeNotifications) {
    player_->setLife(0, true);
    player_->setSessionCount(0);
    experiment("ftue_ln_toggle", false);
    experiment("engagement_ln_toggle", false);
    experiment("reward_ln_toggle", false);
    LocalNotifManager::scheduleNotifs(player_);
    EXPECT_EQ(postedIds(), (std::vector<int>{11, 12}));
}

TEST_F(LocalNotifManagerTest, EverySwitchOnSchedulesTheGroupsInOrder) {
    loadEasyLevels(10);
    // Difficulty 1 allows 2 tries, so the third failure exceeds it. Without this, id 10 would be
    // missing from the list below.
    for (int i = 0; i < 3; ++i) player_->addLevelFailure(1);
    ASSERT_TRUE(player_->hasExceededOptimalLevelTries());
    experiment("ftue_ln_toggle", true);
    experiment("engagement_ln_toggle", true);
    experiment("reward_ln_toggle", true);
    LocalNotifManager::scheduleNotifs(player_);
    EXPECT_EQ(postedIds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    for (const Posted& p : posted()) {
        // These notifications pass -1 instead of a delay of their own, unlike the life ones, which
        // are absent here because the lives are full.
        EXPECT_EQ(p.delay, -1);
        EXPECT_EQ(p.arg, player_->getCurrentLevel());
    }
}

TEST_F(LocalNotifManagerTest, NewPlayerNotificationOnlyEarlyInTheFirstSession) {
    loadEasyLevels(10);
    experiment("ftue_ln_toggle", true);
    // Both limits must hold: at most session 1 and at most level 4. The third case fails on the
    // session alone and the last one on the level alone.
    const struct {
        int sessions, level;
        bool scheduled;
    } cases[] = {{1, 4, true}, {0, 1, true}, {2, 2, false}, {1, 5, false}};
    for (const auto& c : cases) {
        // Calls recorded for the previous case would otherwise be counted again.
        JavaSide::clearCalls();
        player_->setSessionCount(c.sessions);
        ASSERT_TRUE(player_->setCurrentLevelForce(c.level));
        LocalNotifManager::scheduleNotifs(player_);
        EXPECT_EQ(postedIds() == std::vector<int>{1}, c.scheduled) << c.sessions << "/" << c.level;
    }
}

TEST_F(LocalNotifManagerTest, LevelLapserNeedsTooManyTriesOnTheCurrentLevel) {
    loadEasyLevels(10);
    LocalNotifManager::scheduleLevelLapserNotif(player_);
    EXPECT_TRUE(posted().empty());
    for (int i = 0; i < 3; ++i) player_->addLevelFailure(1);
    LocalNotifManager::scheduleLevelLapserNotif(player_);
    // The same call that posted nothing before the failures now posts id 10 for level 1.
    EXPECT_EQ(posted(), (std::vector<Posted>{{10, -1, 1}}));
}

TEST_F(LocalNotifManagerTest, ClearingRepostsEveryIdFarAhead) {
    LocalNotifManager::clearAllNotifs();
    EXPECT_EQ(JavaSide::callCount(kLnClass, "clearAllNotifications"), 1u);
    std::vector<Posted> expected;
    // After the Java side has cleared its notifications, the ids are posted again with one very
    // large delay. They follow the order of getAllLnIds(), in which 10 stands between 4 and 5.
    for (int id : {11, 12, 1, 2, 3, 4, 10, 5, 6, 7, 8, 9}) expected.push_back({id, 315360000, 1});
    EXPECT_EQ(posted(), expected);
    EXPECT_EQ(LocalNotifManager::getAllLnIds(), (std::vector<int>{11, 12, 1, 2, 3, 4, 10, 5, 6, 7, 8, 9}));
}

TEST_F(LocalNotifManagerTest, AdminTriggerSpacesEveryIdTwoSecondsApart) {
    loadEasyLevels(10);
    ASSERT_TRUE(player_->setCurrentLevelForce(3));
    LocalNotifManager::triggerAllLNsAdmin(player_);
    std::vector<Posted> expected;
    int k = 0;
    // k is raised before it is used, so the delays run 2, 4, 6 and so on up to 24 for the twelfth
    // id.
    for (int id : LocalNotifManager::getAllLnIds()) expected.push_back({id, 2 * ++k, 3});
    EXPECT_EQ(posted(), expected);
}

TEST_F(LocalNotifManagerTest, MissingJavaManagerIsSkippedSilently) {
    // With the class gone the calls may still be recorded, but as not found, and scheduling and
    // clearing must go on without failing.
    JavaSide::unregisterClass(kLnClass);
    player_->setLife(0, true);
    LocalNotifManager::scheduleNotifs(player_);
    LocalNotifManager::clearAllNotifs();
    for (const auto& call : JavaSide::callsTo(kLnClass, "showLocalNotification")) EXPECT_FALSE(call.found);
    // A null player must be accepted as well.
    LocalNotifManager::scheduleNotifs(nullptr);
}

TEST_F(LocalNotifManagerTest, RewardMovesConstant) {
    EXPECT_EQ(LocalNotifManager::LN_REWARD_EXTRA_MOVES, 10);
    EXPECT_STREQ(LocalNotifManager::LN_MANAGER_CLASS, kLnClass);
}

}  // namespace
