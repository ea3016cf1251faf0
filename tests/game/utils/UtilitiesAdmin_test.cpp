/*
 * Runs the admin shortcuts of Utilities against the live player: level jumps, powerup changes,
 * lives, coins and level locks. The fixture fills CoreLibrary with 200 default levels and takes
 * the player from GameManager; the tests then call static helpers and read the effect back from
 * that same player. The manager and the level list are shared statics, so teardown destroys the
 * one and empties the other before the next test.
 */
#include <gtest/gtest.h>

#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/model/Level.h"
#include "game/model/Player.h"
#include "game/utils/Utilities.h"
#include "support/EngineTest.h"

namespace {

class UtilitiesAdminTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The list and maxLevels are set to the same size, which makes 200 the last level and 201
        // the first number past the end.
        CoreLibrary::Levels.assign(200, Level());
        CoreLibrary::maxLevels = 200;
        player_ = GameManager::getInstance()->getPlayer();
    }
    void TearDown() override {
        GameManager::destroyInstance();
        CoreLibrary::Levels.clear();
        CoreLibrary::maxLevels = 0;
        EngineTest::TearDown();
    }
    Player* player_ = nullptr;
};

TEST_F(UtilitiesAdminTest, SetLevelBackDropsTheLaterRecords) {
    ASSERT_TRUE(player_->setCurrentLevelForce(8));
    for (int level = 1; level <= 8; ++level) player_->addLevelTry(level);
    Utilities::adminSetLevel(5);
    EXPECT_EQ(player_->getCurrentLevel(), 5);
    for (int level = 1; level <= 5; ++level) EXPECT_TRUE(player_->hasLevelData(level)) << level;
    for (int level = 6; level <= 8; ++level) EXPECT_FALSE(player_->hasLevelData(level)) << level;
}

TEST_F(UtilitiesAdminTest, SetLevelOutsideTheListKeepsLevelAndRecords) {
    // Zero, a negative number and one past the end. Level and records are set up again for each
    // value, so the outcome of one does not colour the next.
    for (int bad : {0, -3, 201}) {
        ASSERT_TRUE(player_->setCurrentLevelForce(8));
        for (int level = 1; level <= 8; ++level) player_->addLevelTry(level);
        Utilities::adminSetLevel(bad);
        EXPECT_EQ(player_->getCurrentLevel(), 8) << bad;
        for (int level = 1; level <= 8; ++level) {
            EXPECT_TRUE(player_->hasLevelData(level)) << bad << " record " << level;
        }
    }
}

TEST_F(UtilitiesAdminTest, SetLevelForwardKeepsEveryRecord) {
    ASSERT_TRUE(player_->setCurrentLevelForce(3));
    player_->addLevelTry(3);
    Utilities::adminSetLevel(9);
    EXPECT_EQ(player_->getCurrentLevel(), 9);
    EXPECT_TRUE(player_->hasLevelData(3));
}

TEST_F(UtilitiesAdminTest, PowerupsAddedAndRemovedForEveryItem) {
    Utilities::addXToAllPowerup(0);
    Utilities::addXToAllPowerup(-2);
    int before = player_->getItemCount(1);
    // `before` is read after the zero and negative calls, so the check below measures the +3
    // alone.
    Utilities::addXToAllPowerup(3);
    EXPECT_EQ(player_->getItemCount(1), before + 3);
    Utilities::removeAllPowerups();
    for (int id = 1; id <= 7; ++id) EXPECT_EQ(player_->getItemCount(id), 0) << id;
}

TEST_F(UtilitiesAdminTest, LivesAndCoins) {
    player_->setLife(2, true);
    Utilities::adminAddLife();
    EXPECT_EQ(player_->getLivesLeft(), 3);
    Utilities::adminDeductLife();
    Utilities::adminDeductLife();
    // Life goes 2 + 1 - 2 = 1.
    EXPECT_EQ(player_->getLivesLeft(), 1);
    int coins = player_->getCoins();
    Utilities::adminAddCoins(250);
    EXPECT_EQ(player_->getCoins(), coins + 250);
    Utilities::adminRemoveAllCoins();
    EXPECT_EQ(player_->getCoins(), 0);
}

TEST_F(UtilitiesAdminTest, LevelUnlocks) {
    ASSERT_TRUE(player_->setCurrentLevelForce(13));
    // From 13 the jump ends at 20 and not at 23: it goes up to the next multiple of ten.
    Utilities::unlock10Levels();
    EXPECT_EQ(player_->getCurrentLevel(), 20);
    Utilities::unlockAllLevels();
    EXPECT_EQ(player_->getCurrentLevel(), 200);
    // A record is planted at 4 to show that locking drops records as well as going back to level
    // 1.
    player_->addLevelTry(4);
    Utilities::lockAllLevels();
    EXPECT_EQ(player_->getCurrentLevel(), 1);
    EXPECT_FALSE(player_->hasLevelData(4));
}

}  // namespace
