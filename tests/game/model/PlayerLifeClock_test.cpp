/*
 * Tests how the stored life stamp becomes waiting times and regained lives. Each case writes the
 * stamp to the settings store or has setLife write it, sets the fixture's fixed clock, and then
 * asks the player.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "PlayerFixture.h"

namespace velmora_test {
namespace {

class PlayerLifeClockTest : public PlayerFixture {};

// Stamps no clock of this game could have written: the arithmetic must not
// overflow, and the clock starts again from now, logged once.
TEST_F(PlayerLifeClockTest, AStampThatCannotBeOneRegeneratesFromNow) {
    const std::string stamps[] = {
        "-9223372036854775808",
        "9223372036854775807",
        "99999999999999999999",
        "-99999999999999999999",
        std::to_string(static_cast<long long>(kNow) - 20LL * 365 * 86400),
        std::to_string(static_cast<long long>(kNow) + 3600),
        "0",
    };
    for (const std::string& stamp : stamps) {
        SCOPED_TRACE(stamp);
        Player* p = player();
        p->setLife(3, false);
        settings().setStringForKey(Player::kLifeLastRegenKey, stamp);
        engine::LogCapture::clear();
        EXPECT_EQ(p->timeTillNextLife(), Player::kLifeRegenSeconds);
        // Three of five lives leave two to regenerate, so the full wait is two whole periods.
        EXPECT_EQ(p->timeTillFullLife(), 2 * Player::kLifeRegenSeconds);
        EXPECT_EQ(lifeClockStamp(), now());
        // Two queries ran, yet one line is logged: the first replaced the bad stamp with the
        // current time, so the second found a valid one.
        EXPECT_EQ(engine::LogCapture::count("life clock stamp"), 1u);
        p->checkAndRegenLife();
        EXPECT_EQ(p->getLivesLeft(), 3);
    }
}

TEST_F(PlayerLifeClockTest, ALongRealAbsenceStillFillsTheLives) {
    Player* p = player();
    p->setLife(1, false);
    stampLifeClock(3 * 365 * 86400);
    engine::LogCapture::clear();
    p->checkAndRegenLife();
    EXPECT_EQ(p->getLivesLeft(), p->getMaxLife());
    EXPECT_FALSE(engine::LogCapture::contains("life clock stamp"));
}

TEST_F(PlayerLifeClockTest, StampsPastTheYear2038StayWhole) {
    // This is above 2147483647, so the test compares text instead of using now() and
    // lifeClockStamp(), which go through int.
    const long long later = 4102444800LL;  // 2100-01-01
    engine::Clock::setWallSeconds(static_cast<double>(later));
    Player* p = player();
    p->setLife(2, true);
    EXPECT_EQ(settings().getStringForKey(Player::kLifeLastRegenKey), std::to_string(later));
    engine::Clock::setWallSeconds(static_cast<double>(later + 500));
    EXPECT_EQ(p->timeTillNextLife(), Player::kLifeRegenSeconds - 500);
    // Three lives are missing, and the 500 seconds already waited shorten only the first period.
    EXPECT_EQ(p->timeTillFullLife(), 3 * Player::kLifeRegenSeconds - 500);
}

}  // namespace
}  // namespace velmora_test
