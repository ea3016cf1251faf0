/*
 * Checks the time helpers of Utilities against clocks that the tests set themselves. Wall time
 * drives the differences and dates, while the time since launch follows a separate monotonic
 * clock. The date texts are in local time, so the fixture pins the zone to UTC for each test and
 * puts the old one back afterwards.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/base/Clock.h"
#include "game/utils/Utilities.h"
#include "support/EngineTest.h"

namespace {

class UtilitiesTimeTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const char* tz = std::getenv("TZ");
        savedTz_ = tz ? tz : "";
        hadTz_ = tz != nullptr;
        setenv("TZ", "UTC", 1);
        // tzset makes the C library take up the new TZ; localtime_r is not required to read the
        // variable again by itself.
        tzset();
    }
    void TearDown() override {
        if (hadTz_) setenv("TZ", savedTz_.c_str(), 1); else unsetenv("TZ");
        tzset();
        EngineTest::TearDown();
    }

private:
    std::string savedTz_;
    // An unset TZ and an empty one both leave savedTz_ empty, and only this flag tells TearDown
    // which of the two to restore.
    bool hadTz_ = false;
};

// 2026-01-01 00:00:00 UTC, the fixture's virtual wall time.
constexpr long kStart = 1767225600;

TEST_F(UtilitiesTimeTest, DifferencesAgainstTheWallClock) {
    EXPECT_DOUBLE_EQ(Utilities::timeSince(kStart - 30), 30.0);
    EXPECT_DOUBLE_EQ(Utilities::timeSince(kStart + 30), -30.0);
    // With two arguments the second is subtracted from the first, 100 - 40, whereas the form with
    // one argument subtracts it from the current time.
    EXPECT_DOUBLE_EQ(Utilities::timeSince(100, 40), 60.0);
    EXPECT_DOUBLE_EQ(Utilities::timeTill(kStart + 15), 15.0);
    EXPECT_DOUBLE_EQ(Utilities::timeDiff(kStart + 10), 10.0);
    // timeDiff drops the sign, so ten seconds before and after now give the same result.
    EXPECT_DOUBLE_EQ(Utilities::timeDiff(kStart - 10), 10.0);
    advance(2.0);
    EXPECT_NEAR(Utilities::timeSince(kStart), 2.0, 0.02);
}

TEST_F(UtilitiesTimeTest, LocalDateTexts) {
    // 2026-03-07 09:05:04 UTC
    const long t = 1772874304;
    EXPECT_EQ(Utilities::dateFromTimestamp(t), 7);
    EXPECT_EQ(Utilities::timeStampToHReadble(t), "07-03-2026\n09:05:04");
    EXPECT_EQ(Utilities::getCurrentFullDate(), "01-01-2026");
    EXPECT_EQ(Utilities::dateFromTimestamp(0), 1);
    EXPECT_EQ(Utilities::timeStampToHReadble(0), "01-01-1970\n00:00:00");
}

TEST_F(UtilitiesTimeTest, TimestampsOutsideTheCalendarGiveNeutralTexts) {
    for (long t : {LONG_MAX, LONG_MIN}) {
        EXPECT_EQ(Utilities::dateFromTimestamp(t), 0) << t;
        EXPECT_EQ(Utilities::timeStampToHReadble(t), "") << t;
    }
    // Before 1970 is still a date.
    EXPECT_EQ(Utilities::dateFromTimestamp(-1), 31);
    EXPECT_EQ(Utilities::timeStampToHReadble(-1), "31-12-1969\n23:59:59");
}

TEST_F(UtilitiesTimeTest, TimeSinceLaunchIsMonotonicFromTheLastForeground) {
    engine::Clock::setMonotonicMillis(5000);
    Utilities::InitStatic();
    EXPECT_EQ(Utilities::getTimeSinceAppLaunchMS(), 0);
    engine::Clock::setMonotonicMillis(6250);
    EXPECT_EQ(Utilities::getTimeSinceAppLaunchMS(), 1250);
    // A wall-clock jump does not move it.
    engine::Clock::setWallSeconds(kStart - 86400);
    EXPECT_EQ(Utilities::getTimeSinceAppLaunchMS(), 1250);
    Utilities::InitStatic();
    // The monotonic clock still reads 6250; the result is 0 because InitStatic took that reading
    // as the new starting point.
    EXPECT_EQ(Utilities::getTimeSinceAppLaunchMS(), 0);
}

}  // namespace
