#include "engine/standins/AndroidLog.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

using engine::AndroidLog;

namespace {

using AndroidLogTest = velmora_test::EngineTest;

TEST_F(AndroidLogTest, EntriesKeepPriorityTagAndText) {
    AndroidLog::print(engine::ANDROID_LOG_DEBUG, "UnityAdsJNI", "placement id = %s", "rewardedVideoCoin");
    AndroidLog::write(engine::ANDROID_LOG_ERROR, "main", "boom");
    // A null tag and text still make an entry; the tag is stored as an empty string.
    AndroidLog::write(engine::ANDROID_LOG_INFO, nullptr, nullptr);
    auto entries = AndroidLog::entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].priority, 3);
    EXPECT_EQ(entries[0].tag, "UnityAdsJNI");
    EXPECT_EQ(entries[0].text, "placement id = rewardedVideoCoin");
    EXPECT_EQ(entries[1].priority, engine::ANDROID_LOG_ERROR);
    EXPECT_EQ(entries[2].tag, "");
    EXPECT_TRUE(AndroidLog::contains("UnityAdsJNI", "rewardedVideoCoin"));
    EXPECT_FALSE(AndroidLog::contains("main", "rewardedVideoCoin"));
    // Empty text matches whatever the entry says, so this counts by tag alone: one entry under
    // "main".
    EXPECT_EQ(AndroidLog::count("main", ""), 1u);
    AndroidLog::clear();
    EXPECT_TRUE(AndroidLog::entries().empty());
}

}  // namespace
