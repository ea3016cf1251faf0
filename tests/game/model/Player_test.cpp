/*
 * Checks the rules of the player's state: lives and their clock, coins, items, level records,
 * purchases, one-time grants and the values kept in the settings store. The tests drive the player
 * that player() hands out and read the result back through its getters, the log or the queued
 * statistics events. Time is a test clock that setNow() moves, so regeneration and expiry come out
 * to the second. The level list and its length are global to CoreLibrary and are set by the tests
 * that need special ones. The last tests place an experiments file before the game starts, because
 * the defaults are read at that point.
 */
#include "game/model/Player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <regex>
#include <vector>

#include "engine/base/Log.h"
#include "engine/standins/JavaSide.h"
#include "game/model/Level.h"
#include "game/model/PlayerNatives.h"
#include "game/model/Utf8.h"
#include "game/model/PlayerFixture.h"
#include "support/StatsQueue.h"

namespace {

using velmora_test::PlayerFixture;

class PlayerTest : public PlayerFixture {};

TEST_F(PlayerTest, FreshPlayerStartsFromTheStartingValues) {
    Player* p = player();
    EXPECT_EQ(p->getCoins(), 3000);
    EXPECT_EQ(p->getEarnedCoins(), 0);
    EXPECT_EQ(p->getLivesLeft(), 5);
    // Matches the whole name: the prefix and exactly three digits, so Anon042 fits and Anon42 does
    // not.
    EXPECT_TRUE(std::regex_match(p->getPlayerName(), std::regex("Anon[0-9]{3}")))
        << p->getPlayerName();
    EXPECT_EQ(p->getPhoneNumber(), "@");
    EXPECT_EQ(p->getQid(), "-1");
    EXPECT_EQ(p->getPlayerId(), "-1");
    EXPECT_EQ(p->getDeviceId(), "-1");
    EXPECT_EQ(p->getSessionToken(), "");
    EXPECT_EQ(p->getSessionExpityTS(), kNow);
    EXPECT_EQ(p->getFtueType(), 2);
    EXPECT_EQ(p->getLevelProgressionType(), 0);
    EXPECT_EQ(p->getCurrentLevel(), 1);
    EXPECT_EQ(p->getSessionCount(), 0);
    EXPECT_FALSE(p->isPlayerRegistered());
    EXPECT_EQ(p->getLastPaidTs(), -1);
    EXPECT_EQ(p->getNumTransactions(), 0);
    EXPECT_EQ(p->getHighestAdminInvId(), -1);
    EXPECT_EQ(p->getHighestAdminEconId(), -1);
    for (const std::string& date : p->getDailySpinRewardedDates()) EXPECT_EQ(date, "");
    EXPECT_EQ(p->getSoundSettings(), PlayerSettingsData());
    EXPECT_FALSE(p->isTimerActive());
    EXPECT_EQ(p->getInstallTime(), -1);
    EXPECT_TRUE(p->isNewPlayer());
    EXPECT_EQ(p->currentLevelPerformanceData().at("fail_count"), 0);
    // The defaults of the experiments file are in place.
    EXPECT_TRUE(QXPManager::getInstance()->getExperimentVariableBool("LEADERBOARD_SET"));
    EXPECT_EQ(QXPManager::getInstance()->getExperimentVariableInt("DYNAMIC_TUNING_START_LEVEL"), 10);
    // Nothing is written until the first save.
    EXPECT_FALSE(settings().hasKey(Player::kPlayerDataKey));
    EXPECT_EQ(p, Player::initPlayer());
}

// One regeneration step on the wall clock, from a given state.
TEST_F(PlayerTest, LifeClockRegeneratesOneLifePer1200Seconds) {
    // One life is due per full 1200 seconds since the stamp: 2399 seconds give 1, 2400 give 2.
    // When a life is given the stamp jumps to now, so the 1199 seconds left over from 2399 are
    // lost rather than carried on.
    struct Case {
        int lives, shareItRewards, stampAgo;  // stampAgo -1: no stamp stored
        int livesAfter;
        bool timerAfter, stampMovedToNow;
    } cases[] = {
        {4, 0, 2399, 5, false, true},   // the rest of the interval is dropped
        {3, 0, 2399, 4, true, true},
        {1, 0, 2400, 3, true, true},
        {4, 0, 1199, 4, true, false},   // not due yet
        {0, 0, 6000, 5, false, true},   // reaching the maximum stops the clock
        {2, 0, -1, 5, false, true},     // no stamp counts as 0
        {5, 0, 99999, 5, false, false}, // full: nothing to do
        {5, 5, 1200, 6, false, true},   // five share-it rewards raise the cap to 6
        {4, 4, 1200, 5, false, true},   // four do not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lives " << c.lives << ", stamp " << c.stampAgo
                                        << " s ago, rewards " << c.shareItRewards);
        Player* p = player();
        // One player serves all cases, so rewards, lives, timer and stamp are set anew in each.
        // The rewards come first, since they decide the maximum.
        p->setShareItRewardCount(c.shareItRewards);
        p->setLife(c.lives, false);
        p->setTimerActive(false);
        if (c.stampAgo < 0) {
            settings().deleteValueForKey(Player::kLifeLastRegenKey);
        } else {
            stampLifeClock(c.stampAgo);
        }
        p->checkAndRegenLife();
        EXPECT_EQ(p->getLivesLeft(), c.livesAfter);
        EXPECT_EQ(p->isTimerActive(), c.timerAfter);
        if (c.stampMovedToNow) {
            EXPECT_EQ(lifeClockStamp(), now());
        } else {
            EXPECT_EQ(lifeClockStamp(), now() - c.stampAgo);
        }
    }
}

TEST_F(PlayerTest, FirstDeductionStartsTheClockAndLaterOnesKeepIt) {
    Player* p = player();
    p->setLife(5, false);
    // An old stamp at full lives must not count. If the first deduction kept it, 5000 / 1200 = 4
    // lives would fall due at once; a new stamp makes the player wait the full 1200 seconds.
    stampLifeClock(5000);
    p->deductLife(1);
    EXPECT_EQ(p->getLivesLeft(), 4);
    EXPECT_TRUE(p->isTimerActive());
    EXPECT_EQ(lifeClockStamp(), kNow);

    setNow(kNow + 100);
    p->deductLife(1);
    EXPECT_EQ(p->getLivesLeft(), 3);
    EXPECT_EQ(lifeClockStamp(), kNow);
    // The clock began 100 seconds ago, so 1100 are left for the next life. Two lives are missing,
    // so the full count needs 2400 - 100 = 2300.
    EXPECT_EQ(p->timeTillNextLife(), 1100);
    EXPECT_EQ(p->timeTillFullLife(), 2 * 1200 - 100);

    p->deductLife(10);
    EXPECT_EQ(p->getLivesLeft(), 0);
    p->deductLife(-1);
    EXPECT_TRUE(engine::LogCapture::contains("-ve value (-1) passed to deduct life.. "));
    EXPECT_EQ(p->getLivesLeft(), 0);
    p->addLife(-2);
    EXPECT_TRUE(engine::LogCapture::contains("-ve value (-2) passed to add life.. "));
    EXPECT_EQ(p->getLivesLeft(), 0);
}

TEST_F(PlayerTest, AddingUpToTheMaximumStopsTheClock) {
    Player* p = player();
    p->deductLife(1);
    ASSERT_TRUE(p->isTimerActive());
    p->addLife(1);
    EXPECT_EQ(p->getLivesLeft(), 5);
    EXPECT_TRUE(p->isLifeFull());
    EXPECT_FALSE(p->isTimerActive());

    p->deductLife(2);
    p->addLife(7);  // past the maximum
    EXPECT_EQ(p->getLivesLeft(), 5);
    EXPECT_FALSE(p->isTimerActive());
}

TEST_F(PlayerTest, InfiniteLifeDurationsAndEffect) {
    Player* p = player();
    // Accepted durations run from 1 to 86400 seconds. The values tried here lie just outside that
    // range or below zero, and a refused one leaves no reward behind.
    for (int refused : {0, -5, 86401}) {
        p->setInfiniteLifeReward(refused);
        EXPECT_FALSE(p->hasInfiniteLife()) << refused;
        EXPECT_TRUE(engine::LogCapture::contains("Invalid duration " + std::to_string(refused) +
                                                 " for infinite life reward"));
    }
    p->setInfiniteLifeReward(86400);
    EXPECT_TRUE(p->hasInfiniteLife());
    EXPECT_EQ(p->getInfiniteLifeTimeLeft(), 86400);
    // A new reward replaces the running one, here 86400 by 1; the times are not added.
    p->setInfiniteLifeReward(1);
    EXPECT_EQ(p->getInfiniteLifeDuration(), 1);

    p->setInfiniteLifeReward(600);
    p->setLife(0, false);
    // While the reward runs, hasLife() holds even at zero lives, and deductLife() takes nothing.
    EXPECT_TRUE(p->hasLife());
    p->setLife(3, false);
    p->deductLife(1);
    EXPECT_EQ(p->getLivesLeft(), 3);

    setNow(kNow + 601);
    p->setLife(0, false);
    EXPECT_FALSE(p->hasInfiniteLife());
    EXPECT_EQ(p->getInfiniteLifeTimeLeft(), 0);
    EXPECT_FALSE(p->hasLife());
}

TEST_F(PlayerTest, SetAndAddCoins) {
    Player* p = player();
    // setCoins() cuts to 999999 and still reports success; a negative amount is refused and keeps
    // the balance. addCoins() ignores a negative amount too.
    EXPECT_TRUE(p->setCoins(1000000, false));
    EXPECT_EQ(p->getCoins(), 999999);
    EXPECT_FALSE(p->setCoins(-1, false));
    EXPECT_EQ(p->getCoins(), 999999);
    EXPECT_TRUE(engine::LogCapture::contains("-ve value given for set Coins - -1"));
    p->addCoins(10, false);  // adding applies no cap
    EXPECT_EQ(p->getCoins(), 1000009);
    p->addCoins(-5, true);
    EXPECT_EQ(p->getCoins(), 1000009);
    // With true, setCoins() sets the earned coins along with the balance, and addCoins() raises
    // both, so 700 + 50 gives 750 twice.
    EXPECT_TRUE(p->setCoins(700, true));
    EXPECT_EQ(p->getEarnedCoins(), 700);
    p->addCoins(50, true);
    EXPECT_EQ(p->getCoins(), 750);
    EXPECT_EQ(p->getEarnedCoins(), 750);
}

TEST_F(PlayerTest, CoinSpendsSplitPaidAndFreeCoins) {
    // Paid coins go first. With 300 of 1000 paid, a spend of 300 is "paid_spend", while 500 uses
    // the 300 and 200 free ones and is "mixed_spend". With none paid, or an amount of zero or
    // less, it is "free_spend".
    struct Case {
        int coins, earned, spend;
        const char* kind;
        int coinsAfter, earnedAfter;
    } cases[] = {
        {1000, 800, 500, "paid_spend", 500, 300},
        {1000, 300, 300, "paid_spend", 700, 0},
        {1000, 300, 500, "mixed_spend", 500, 0},
        {1000, 0, 500, "free_spend", 500, 0},
        {1000, 800, 0, "free_spend", 1000, 800},
        {1000, 800, -3, "free_spend", 1000, 800},
        {500, 500, 500, "paid_spend", 0, 0},
        // refused: short of coins; nothing moves and no spend is reported
        {100, 50, 500, "", 100, 50},
        // a balance that rewards raised above the cap is not trimmed to it
        {1200000, 0, 100, "free_spend", 1199900, 0},
        {1200000, 1000, 100, "paid_spend", 1199900, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coins << " coins, " << c.earned << " paid, spend "
                                        << c.spend);
        Player* p = player();
        // Zeroes both counts, then builds the balance from its paid and free parts. addCoins() is
        // needed because setCoins() would cut the 1200000 of the last cases to 999999.
        p->setCoins(0, true);
        p->addCoins(c.earned, true);
        p->addCoins(c.coins - c.earned, false);
        ASSERT_EQ(p->getCoins(), c.coins);
        EXPECT_EQ(p->deductCoins(c.spend), c.kind);
        EXPECT_EQ(p->getCoins(), c.coinsAfter);
        EXPECT_EQ(p->getEarnedCoins(), c.earnedAfter);
    }
}

TEST_F(PlayerTest, InventoryStaysWithinEachItemsCap) {
    Player* p = player();
    EXPECT_EQ(p->getItemCount(1), 0);
    p->addItem(1, 5);
    EXPECT_EQ(p->getItemCount(1), 5);
    EXPECT_TRUE(p->hasItem(1));
    p->addItem(2, 10);
    // Item 2 has a cap of 5, so 10 given leave 5. Further down, removing more than there is stops
    // at 0.
    EXPECT_EQ(p->getItemCount(2), 5);
    p->removeItem(1, 10);
    EXPECT_EQ(p->getItemCount(1), 0);
    EXPECT_FALSE(p->hasItem(1));
    p->addItem(1, 0);
    p->removeItem(2, -1);
    EXPECT_EQ(p->getItemCount(1), 0);
    EXPECT_EQ(p->getItemCount(2), 5);
    p->addItem(999, 1);
    EXPECT_TRUE(engine::LogCapture::contains("Invalid item id: 999"));
    EXPECT_EQ(p->getItemCount(999), 0);
    // Neither the refused grant nor the lookup just above may leave an entry for the unknown id.
    EXPECT_EQ(p->getInventory().count(999), 0u);
}

// Grants from outside may be huge; a sum past the int range must not wrap
// round to a negative count (which would empty the stock or the balance).
TEST_F(PlayerTest, HugeGrantsStopAtTheTopInsteadOfWrapping) {
    // 3 + 2147483647 would wrap to -2147483646. Items and lives stop at their own caps, 99 and 5;
    // coins have no cap when added, so they stop at the largest int.
    const int kHuge = std::numeric_limits<int>::max();
    struct Case {
        const char* what;
        std::function<void(Player*)> grant;
        std::function<int(Player*)> read;
        int expected;
    } cases[] = {
        {"items", [&](Player* p) { p->addItem(1, 3); p->addItem(1, kHuge); },
         [](Player* p) { return p->getItemCount(1); }, 99},
        {"lives", [&](Player* p) { p->setLife(2, false); p->addLife(kHuge); },
         [](Player* p) { return p->getLivesLeft(); }, 5},
        {"coins", [&](Player* p) { p->addCoins(kHuge, false); },
         [](Player* p) { return p->getCoins(); }, kHuge},
        {"paid coins", [&](Player* p) { p->addCoins(1, true); p->addCoins(kHuge, true); },
         [](Player* p) { return p->getEarnedCoins(); }, kHuge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Player* p = restart();
        c.grant(p);
        EXPECT_EQ(c.read(p), c.expected);
    }
}

TEST_F(PlayerTest, LevelOverKeepsTheRecordsLivesAndLevel) {
    Player* p = player();
    CoreLibrary::currentLevel = 3;
    ASSERT_TRUE(p->setCurrentLevelForce(3));

    p->onLevelStart(3);
    EXPECT_EQ(p->getLevelTries(3), 1);
    p->deductLife(1);  // the first points of the level take a life
    // The arguments are the level, whether it was won, the moves left, the score, the power-ups
    // created and triggered by kind, and the completion percentage.
    p->onLevelOver(3, false, 0, 1200, {{1, 2}}, {{4, 1}}, 40);
    EXPECT_EQ(p->getLevelFails(3), 1);
    EXPECT_EQ(p->getLevelSuccessCount(3), 0);
    EXPECT_EQ(p->getCurrentLevel(), 3);
    EXPECT_EQ(p->getLivesLeft(), 4);  // a loss gives nothing back
    auto tuning = p->currentLevelPerformanceData();
    EXPECT_EQ(tuning.at("level_id"), 3);
    EXPECT_EQ(tuning.at("fail_count"), 1);
    EXPECT_EQ(tuning.at("last_level_completion_percent"), 40);
    EXPECT_TRUE(settings().hasKey(Player::kPlayerDataKey));  // the level end saves
    EXPECT_EQ(p->getLastSyncTS(), kNow);

    // Moving the clock by 60 seconds makes the second sync time differ from the first, so the
    // check below shows that the win saved again.
    setNow(kNow + 60);
    p->onLevelStart(3);
    p->deductLife(1);
    p->onLevelOver(3, true, 7, 5000, {}, {}, 100);
    EXPECT_EQ(p->getLevelTries(3), 2);
    EXPECT_EQ(p->getLevelSuccessCount(3), 1);
    EXPECT_EQ(p->getHighScore(3), 5000);
    EXPECT_EQ(p->getLivesLeft(), 4);  // the life taken in the level comes back
    EXPECT_EQ(p->getCurrentLevel(), 4);
    tuning = p->currentLevelPerformanceData();
    EXPECT_EQ(tuning.at("fail_count"), 0);
    EXPECT_EQ(p->getLastSyncTS(), kNow + 60);
    EXPECT_FALSE(CoreLibrary::firstPaintLastLevel);

    // A lower score keeps the record of 5000, and winning a level below the current one does not
    // move it, but the success still counts.
    p->onLevelOver(3, true, 0, 100, {}, {}, 100);  // replaying a won level
    EXPECT_EQ(p->getHighScore(3), 5000);
    EXPECT_EQ(p->getCurrentLevel(), 4);
    EXPECT_EQ(p->getLevelSuccessCount(3), 2);

    p->onLevelStart(4);
    p->onLevelExit(4, 3);
    EXPECT_EQ(p->getLevelData(4), PlayerLevelData(4, 0, 1, 0, 0, 1, 0));
    EXPECT_EQ(p->getCurrentWonLevel(), 3);
}

// The level bookkeeping's analytics, field by field (counter, kingdom,
// phylum, class, family, genus, value, attribute, milestone, priority).
TEST_F(PlayerTest, LevelBookkeepingSendsItsAnalyticsEvents) {
    CoreLibrary::Levels.assign(30, Level());
    // Level numbers start at 1 and the list at 0, so index 2 is level 3.
    CoreLibrary::Levels[2].ObjectiveType = 2;
    CoreLibrary::Levels[2].MovesAvailable = 25;
    // A score of 250 passes the first two targets, and the win event reports 2.
    CoreLibrary::Target1Star = 100;
    CoreLibrary::Target2Star = 200;
    CoreLibrary::Target3Star = 300;
    Player* p = player();
    // The session count turns up as the attribute, the 4 near the end of the gameplay events.
    p->setSessionCount(4);
    ASSERT_TRUE(p->setCurrentLevelForce(3));
    // The steps share one player and must run in this order: each onLevelStart(3) adds a try,
    // which the events show as tries_1, tries_2 and tries_3.
    struct Step {
        const char* what;
        std::function<void()> run;
        std::vector<std::string> events;
    } steps[] = {
        {"start", [&] { p->onLevelStart(3); },
         {"gameplay|3|level_started|level_start_count||1|1|4||1",
          "gameplay|3|level_started|level_type|collect|1|1|4||1"}},
        {"loss", [&] { p->onLevelOver(3, false, 0, 150, {{4, 2}, {1, 3}}, {{64, 1}}, 40); },
         {"gameplay|3|final_match_normal_powerups_created||horizontal_rocket|1|3|4||1",
          "gameplay|3|final_match_normal_powerups_created||chakra|1|2|4||1",
          "gameplay|3|final_match_normal_powerups_triggered||square|1|1|4||1",
          "level_failed|collect|25|0|3|tries_1|1|||1",
          "gameplay|3|how_level_ended|lose_moves|25_0_NA|1|1|4||1"}},
        {"exit", [&] { p->onLevelStart(3); p->onLevelExit(3, 6); },
         {"level_exit|collect|6||3|tries_2|1|||1"}},
        {"win", [&] { p->onLevelStart(3); p->onLevelOver(3, true, 7, 250, {}, {}, 100); },
         {"level_success|collect|25|7|3|tries_3|1|||1",
          "gameplay|3|how_level_ended|win|2|3|250|4||1",
          "gameplay|3|how_level_ended|win_moves|25_7_NA|3|1|4||1"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        engine::LogCapture::clear();
        step.run();
        for (const std::string& event : step.events) {
            EXPECT_TRUE(velmora_test::hasQueuedStat("count " + event)) << event;
        }
    }
    // The list and the targets are global, so they are emptied for the tests that follow.
    CoreLibrary::Levels.clear();
    CoreLibrary::Target1Star = CoreLibrary::Target2Star = CoreLibrary::Target3Star = 0;
}

TEST_F(PlayerTest, WinningTheLastLevelKeepsTheLevelAndMarksTheMap) {
    Player* p = player();
    ASSERT_TRUE(p->setCurrentLevelForce(30));
    p->onLevelStart(30);
    p->onLevelOver(30, true, 2, 900, {}, {}, 100);
    EXPECT_EQ(p->getCurrentLevel(), 30);
    EXPECT_TRUE(CoreLibrary::firstPaintLastLevel);
    // After a win of level 3 the current level was 4 and the won one 3, one below it. On the last
    // level the current level cannot move on, so the won level is 30 itself.
    EXPECT_EQ(p->getCurrentWonLevel(), 30);
}

TEST_F(PlayerTest, LevelRecordsWithoutARecord) {
    Player* p = player();
    EXPECT_EQ(p->getCurrentWonLevel(), 0);
    EXPECT_EQ(p->getLevelData(7), PlayerLevelData(7));
    EXPECT_FALSE(p->hasLevelData(7));
    EXPECT_EQ(p->getHighScore(7), 0);
    p->checkAndSetHighScore(7, 10);
    EXPECT_TRUE(p->hasLevelData(7));
    // A leaderboard score goes into an existing record and does not create one: level 7 has a
    // record from the high score above, level 8 has none.
    p->onLocalLeaderboardUpdate(7, 10);
    p->onLocalLeaderboardUpdate(8, 10);
    EXPECT_EQ(p->getLevelData(7).leaderboardScore, 10);
    EXPECT_FALSE(p->hasLevelData(8));
    p->resetLevelData(7);
    EXPECT_FALSE(p->hasLevelData(7));
}

TEST_F(PlayerTest, CurrentLevelRules) {
    Player* p = player();
    // setCurrentLevel() can raise the level up to the last one, 30: from 5 it refuses 5, 4 and 31.
    EXPECT_TRUE(p->setCurrentLevel(5));
    EXPECT_FALSE(p->setCurrentLevel(5));
    EXPECT_FALSE(p->setCurrentLevel(4));
    EXPECT_FALSE(p->setCurrentLevel(31));
    EXPECT_EQ(p->getCurrentLevel(), 5);
    // Forcing may lower the level, never leave 1..the number of levels.
    EXPECT_FALSE(p->setCurrentLevelForce(0));
    EXPECT_FALSE(p->setCurrentLevelForce(31));
    EXPECT_EQ(p->getCurrentLevel(), 5);
    EXPECT_TRUE(p->setCurrentLevelForce(2));
    EXPECT_EQ(p->getCurrentLevel(), 2);
    p->unlockAllLevels();
    EXPECT_EQ(p->getCurrentLevel(), 30);
    p->addLevelTry(4);
    EXPECT_TRUE(p->resetLevel());
    EXPECT_EQ(p->getCurrentLevel(), 1);
    EXPECT_TRUE(p->getAllLevelData().empty());
}

TEST_F(PlayerTest, UnlockTenLevelsStopsAt140) {
    // With 150 levels, the stop at 140 comes from unlock10Levels() and not from the length of the
    // list, and 145 can be set as a start.
    CoreLibrary::maxLevels = 150;
    // The level goes to the next multiple of ten, so both 1 and 9 lead to 10, and 10 leads to 20.
    // At 140 it stays, and 145, already past the limit, is not lowered.
    struct Case {
        int from, to;
    } cases[] = {{1, 10}, {9, 10}, {10, 20}, {137, 140}, {140, 140}, {145, 145}};
    for (const Case& c : cases) {
        player()->setCurrentLevelForce(c.from);
        player()->unlock10Levels();
        EXPECT_EQ(player()->getCurrentLevel(), c.to) << c.from;
    }
}

TEST_F(PlayerTest, OptimalTriesByDifficulty) {
    CoreLibrary::Levels.assign(30, Level());
    // Index 4 is level 5. Its difficulty allows five failures; the sixth exceeds the limit, and a
    // success brings the level back under it.
    CoreLibrary::Levels[4].Difficulty = 2;
    CoreLibrary::Levels[5].Difficulty = 7;  // no limit
    Player* p = player();
    p->setCurrentLevelForce(5);
    for (int i = 0; i < 5; ++i) p->addLevelFailure(5);
    EXPECT_FALSE(p->hasExceededOptimalLevelTries());
    p->addLevelFailure(5);
    EXPECT_TRUE(p->hasExceededOptimalLevelTries());
    p->addLevelSuccess(5);
    EXPECT_FALSE(p->hasExceededOptimalLevelTries());

    p->setCurrentLevelForce(6);
    for (int i = 0; i < 20; ++i) p->addLevelFailure(6);
    EXPECT_FALSE(p->hasExceededOptimalLevelTries());
    CoreLibrary::Levels.clear();
}

TEST_F(PlayerTest, TuningDataFollowsTheAssistanceFactor) {
    Player* p = player();
    // The arguments are level, assistance factor, failures and completion percentage. Under a new
    // factor 3 failures are kept as 1, under the same one as 3, and 0 stays 0.
    p->setCurrentlevelTuningData(5, 2, 3, 50);  // a new factor: any failure counts once
    p->setCurrentLevelForce(5);
    auto data = p->currentLevelPerformanceData();
    EXPECT_EQ(data.size(), 4u);
    EXPECT_EQ(data.at("assistance_factor"), 2);
    EXPECT_EQ(data.at("fail_count"), 1);
    EXPECT_EQ(data.at("last_level_completion_percent"), 50);
    p->setCurrentlevelTuningData(5, 2, 3, 60);  // same factor keeps the count
    EXPECT_EQ(p->currentLevelPerformanceData().at("fail_count"), 3);
    p->setCurrentlevelTuningData(5, 3, 0, 10);
    EXPECT_EQ(p->currentLevelPerformanceData().at("fail_count"), 0);

    // A record of another level than the current one starts over.
    CoreLibrary::currentLevel = 6;
    CoreLibrary::assistanceFactor = 3;
    // The tuning data set last belongs to level 5, so reading it for level 6 must give new values
    // instead of its percentage of 10.
    p->setCurrentLevelForce(6);
    data = p->currentLevelPerformanceData();
    EXPECT_EQ(data.at("level_id"), 6);
    EXPECT_EQ(data.at("fail_count"), 0);
    EXPECT_EQ(data.at("last_level_completion_percent"), 0);
}

TEST_F(PlayerTest, ShareItPinsAndRewardingDevices) {
    Player* p = player();
    p->addShareITPin("PIN123");
    // The value kept for a PIN has three meanings: the time it was added, 0 once used, -1 when
    // unknown. Adding it again changes neither the time nor the used mark.
    EXPECT_EQ(p->getShareItPinData("PIN123"), kNow);
    EXPECT_TRUE(p->isShareITPinValid("PIN123"));
    setNow(kNow + 10);
    p->addShareITPin("PIN123");
    EXPECT_EQ(p->getShareItPinData("PIN123"), kNow);
    EXPECT_FALSE(engine::LogCapture::contains("PIN123"));
    p->setShareITPinUsed("PIN123");
    p->addShareITPin("PIN123");
    EXPECT_EQ(p->getShareItPinData("PIN123"), 0);  // a used PIN stays used
    EXPECT_FALSE(p->isShareITPinValid("PIN123"));
    EXPECT_EQ(p->getShareItPinData("NOPE"), -1);
    EXPECT_FALSE(p->hasShareITPin("NOPE"));

    p->addShareItRewardDeviceId("dev-1");
    setNow(kNow + 20);
    p->addShareItRewardDeviceId("dev-1");
    // The time of the first reward stays, although the second call came 10 seconds later.
    EXPECT_EQ(p->getShareItRewardDevices().at("dev-1"), kNow + 10);
    EXPECT_TRUE(p->hasShareItRewardDeviceId("dev-1"));
    EXPECT_TRUE(engine::LogCapture::contains("DeviceId dev-1 already available. Not doing anything"));
}

TEST_F(PlayerTest, DailySpinDates) {
    Player* p = player();
    EXPECT_TRUE(p->isDateValidForDailySpinReward("01-01-2026"));
    p->addDailySpinRewardedDate("01-01-2026");
    EXPECT_FALSE(p->isDateValidForDailySpinReward("01-01-2026"));
    EXPECT_TRUE(p->isDateValidForDailySpinReward("02-01-2026"));
    p->addDailySpinRewardedDate("02-01-2026");
    p->addDailySpinRewardedDate("03-01-2026");
    p->addDailySpinRewardedDate("04-01-2026");
    // Three dates are kept, newest first. The fourth pushes out the first, which is therefore
    // valid again.
    EXPECT_TRUE(p->isDateValidForDailySpinReward("01-01-2026"));
    const auto& dates = p->getDailySpinRewardedDates();
    EXPECT_EQ(dates[0], "04-01-2026");
    EXPECT_EQ(dates[1], "03-01-2026");
    EXPECT_EQ(dates[2], "02-01-2026");
}

TEST_F(PlayerTest, AdminGrantsCompareWithTheHighestApplied) {
    Player* p = player();
    EXPECT_TRUE(p->canAddAdminInv(5));
    p->addAdminInvAddKey(7, 100);
    EXPECT_TRUE(p->hasAdminInvAddKey(7));
    EXPECT_FALSE(p->canAddAdminInv(7));
    // canAddAdminInv() goes by the highest key applied: 5 was never applied, yet it is refused
    // once 7 was.
    EXPECT_FALSE(p->canAddAdminInv(5));
    EXPECT_TRUE(p->canAddAdminInv(8));
    EXPECT_EQ(p->getHighestAdminInvId(), 7);
    EXPECT_TRUE(p->canAddAdminEcon(5));  // the two lists are separate
    p->addAdminEconAddKey(3, 100);
    p->addAdminEconAddKey(2, 101);
    EXPECT_EQ(p->getHighestAdminEconId(), 3);
}

TEST_F(PlayerTest, PurchasesAreTrackedByReceipt) {
    Player* p = player();
    EXPECT_FALSE(p->isPayer());
    // trackPurchase() gives no coins; it notes the balance as it finds it, 3000 + 1000 = 4000. So
    // the coins must be added before the call.
    p->addCoins(1000, true);
    p->trackPurchase("coins_1000", "R-1", "$0.99", "$", 0.99f, 1000, "coins: 1000");
    setNow(kNow + 5);
    p->trackPurchase("coins_1000", "R-1", "$0.99", "$", 0.99f, 1000, "coins: 1000");
    EXPECT_TRUE(p->isPayer());
    EXPECT_EQ(p->getNumTransactions(), 2);
    EXPECT_FLOAT_EQ(p->getTotalPaidUSD(), 1.98f);
    EXPECT_EQ(p->getLastPaidTs(), kNow + 5);
    // The history is keyed by receipt, so the second call with R-1 replaces the entry and its
    // time, while the number of transactions and the paid total count both calls: 2 and 1.98.
    ASSERT_EQ(p->getPurchaseHistory().size(), 1u);
    const PurchaseLog& log = p->getPurchaseHistory().at("R-1");
    EXPECT_EQ(log.ts, kNow + 5);
    EXPECT_EQ(log.currTotalCoins, 4000);
    EXPECT_EQ(log.paidAmout, "$0.99");
}

TEST_F(PlayerTest, NamesWithInvalidUtf8AreRepaired) {
    Player* p = player();
    // The literal is split because "a" is a hex digit and would otherwise be read as part of the
    // \xFF escape. The invalid byte becomes U+FFFD, in UTF-8 the bytes EF BF BD.
    EXPECT_TRUE(p->setPlayerName("Ann\xFF" "a"));
    EXPECT_TRUE(isValidUtf8(p->getPlayerName()));
    EXPECT_EQ(p->getPlayerName(), "Ann\xEF\xBF\xBD" "a");
    EXPECT_TRUE(p->setPlayerName("J\xC3\xBCrgen"));
    EXPECT_EQ(p->getPlayerName(), "J\xC3\xBCrgen");
}

TEST_F(PlayerTest, SettingsStoreValues) {
    Player* p = player();
    // Each call hands out a number and moves on to the next, starting at 0. The count is stored at
    // once, so the run after the restart continues with 2.
    EXPECT_EQ(p->getNewTransactionId(), 0);
    EXPECT_EQ(p->getNewTransactionId(), 1);
    p->setInstallTimeFlag(1);
    EXPECT_FALSE(p->isNewPlayer());
    p->setFirstRunTime();
    EXPECT_EQ(p->getFirstRunTime(), static_cast<double>(kNow));
    p->setUserId("anon-42");
    EXPECT_EQ(p->getUserId(), "anon-42");
    p->setPicBuffer("aGVsbG8=");
    EXPECT_EQ(p->getPicBuffer(), "hello");
    EXPECT_FALSE(p->isCoppaBlocked());
    p->setCoppaBlockState(true);
    EXPECT_TRUE(p->isCoppaBlocked());
    EXPECT_FALSE(p->isPlayerIdUpdated());
    p->playerIdUpdated();
    p->setPhoneNumEncrypted();
    p->setContactsDBEncrypted();
    p->playerIdRemoved();
    EXPECT_TRUE(p->isPlayerIdUpdated() && p->isPhoneNumEncrypted() && p->isContactsDBEncrypted() &&
                p->isPlayerIdRemoved());
    // These outlive the run without a save.
    Player* again = restart();
    EXPECT_EQ(again->getNewTransactionId(), 2);
    EXPECT_TRUE(again->isCoppaBlocked());
    EXPECT_EQ(again->getUserId(), "anon-42");
}

TEST_F(PlayerTest, SocialNetworkIdAndNames) {
    Player* p = player();
    // The id depends on the logins: 24 with none connected, 45 with the account kit, and 1 as soon
    // as the other login is connected too.
    EXPECT_EQ(p->getCurrentSnId(), 24);
    p->setAccountKitConnected(true);
    EXPECT_EQ(p->getCurrentSnId(), 45);
    p->setFbLoginConnected(true);
    EXPECT_EQ(p->getCurrentSnId(), 1);
    EXPECT_EQ(Player::getPowerupName(1), "horizontal_rocket");
    EXPECT_EQ(Player::getPowerupName(64), "square");
    EXPECT_EQ(Player::getPowerupName(5), "5");
    EXPECT_EQ(p->getMessageId(), 0);
    EXPECT_EQ(p->getMessageId(), 1);
}

TEST_F(PlayerTest, RewardedVideoCountsAddUp) {
    Player* p = player();
    p->incrementAdsIncentivizationCount();
    p->incrementAdsIncentivizationCount();
    EXPECT_EQ(p->getAdsIncentivizationCount(), 2);
    EXPECT_EQ(p->getTodayAdsIncentivizationCount(), 2);
    EXPECT_EQ(p->getSessionAdsIncentivizationCount(), 2);
    EXPECT_EQ(p->getLastIncentivizationTS(), 0);
}

TEST_F(PlayerTest, LevelStatisticsLiveForTheRunOnly) {
    Player* p = player();
    // This has to be a reference: the count is raised through it and read back by a second call.
    // levelstats is the same storage, so the change made to it directly shows there too.
    PlayerLevelStats& stats = p->getLevelStats(3);
    EXPECT_EQ(stats.counter, 0);
    EXPECT_FALSE(stats.completed);
    ++stats.counter;
    p->levelstats[3].completed = true;
    EXPECT_EQ(p->getLevelStats(3).counter, 1);
    EXPECT_TRUE(p->getLevelStats(3).completed);
    p->persistData(false);
    EXPECT_TRUE(restart()->levelstats.empty());
}

TEST_F(PlayerTest, TheJavaSideReadsTheAccountId) {
    PlayerNatives::registerNatives();
    player()->setQid("q-77");
    EXPECT_EQ(engine::NativeRegistry::call("com/quorvex/swirlet/XMessenger", "getQID").asString(),
              "q-77");
}

// Experiment defaults from a file the test writes in front of the assets.
class PlayerExperimentDefaultsTest : public PlayerFixture {
protected:
    // Call this before the player starts, as the defaults are read during the start. The folder
    // goes in front of the search paths and so hides the usual experiments file; a second call
    // overwrites the text.
    void useExperimentsFile(const std::string& text) {
        std::filesystem::create_directories(tempDir() + "/assets/config");
        std::ofstream(tempDir() + "/assets/config/experiments.json") << text;
        engine::FileUtils::getInstance()->addSearchPath(tempDir() + "/assets", true);
    }
    QXPManager* xp() { return QXPManager::getInstance(); }
};

TEST_F(PlayerExperimentDefaultsTest, ValuesOfEveryKindAndWrongKinds) {
    // A number, a truth value or a text is wrapped as {"val": ...}. Null, lists and objects are
    // not accepted, nor is 4294967296, which is 2^32 and too large for an int; those names stay
    // with a bare {} and read as 0 or false.
    useExperimentsFile(R"({"A": 2, "B": true, "C": 1.5, "D": "x", "E": null,
                          "F": [1], "G": {"h": 1}, "H": 4294967296})");
    player();
    auto values = xp()->getExperimentValueMap();
    EXPECT_EQ(values.at("A"), "{\"val\":2}");
    EXPECT_EQ(values.at("B"), "{\"val\":true}");
    EXPECT_EQ(values.at("C"), "{\"val\":1.5}");
    EXPECT_EQ(values.at("D"), "{\"val\":\"x\"}");
    for (const char* name : {"E", "F", "G", "H"}) {
        EXPECT_EQ(values.at(name), "{}") << name;
        EXPECT_EQ(xp()->getExperimentVariableInt(name), 0);
        EXPECT_FALSE(xp()->getExperimentVariableBool(name));
    }
    EXPECT_TRUE(engine::LogCapture::contains("Default Experiment: A => {\"val\":2}"));
}

TEST_F(PlayerExperimentDefaultsTest, FilesThatAreNotOneObjectChangeNothing) {
    for (const char* text : {"[1, 2]", "not json", "", "\"text\""}) {
        SCOPED_TRACE(text);
        useExperimentsFile(text);
        restart();
        // The map is empty because the bad file still hides the usual one; nothing falls back to
        // it, and the player itself starts as normal.
        EXPECT_TRUE(xp()->getExperimentValueMap().empty());
        EXPECT_EQ(player()->getCoins(), 3000);
    }
}

}  // namespace
