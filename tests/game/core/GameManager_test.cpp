/*
 * Checks three duties of the shared game manager: handing out the one player, remembering when the
 * session last started, and spacing out cloud saves. The tests move the fixture's clock with
 * setNow and compare against kNow, so their results don't depend on real time.
 */
#include "game/core/GameManager.h"

#include <gtest/gtest.h>

#include "game/model/PlayerFixture.h"

namespace {

class GameManagerTest : public velmora_test::PlayerFixture {};

TEST_F(GameManagerTest, OneManagerHoldsTheOnePlayer) {
    GameManager* gm = GameManager::getInstance();
    ASSERT_NE(gm->getPlayer(), nullptr);
    EXPECT_EQ(gm, GameManager::getInstance());
    EXPECT_EQ(gm->getPlayer(), Player::initPlayer());
}

TEST_F(GameManagerTest, SessionStartIsTheWallSecondOfTheLastForegroundStep) {
    GameManager* gm = GameManager::getInstance();
    EXPECT_EQ(gm->getSessionStartTime(), -1);  // no foreground step yet
    setNow(kNow + 42);
    gm->setSessionStartTime();
    EXPECT_EQ(gm->getSessionStartTime(), kNow + 42);
    setNow(kNow + 100);
    gm->setSessionStartTime();
    EXPECT_EQ(gm->getSessionStartTime(), kNow + 100);
}

TEST_F(GameManagerTest, CloudSavesAreSpacedFifteenMinutesApart) {
    GameManager* gm = GameManager::getInstance();
    EXPECT_TRUE(gm->canSyncBlob());  // nothing synced yet in this run
    gm->blobSynced();
    // The distance to the last sync counts in both directions. 899 seconds later is too soon and
    // 900 is due, and a clock set back by 900 is due as well.
    struct Case {
        int secondsLater;
        bool due;
    } cases[] = {{0, false}, {60, false}, {899, false}, {900, true}, {-900, true}, {-899, false}};
    for (const Case& c : cases) {
        setNow(kNow + c.secondsLater);
        EXPECT_EQ(gm->canSyncBlob(), c.due) << c.secondsLater;
    }
}

}  // namespace
