/*
 * Checks that KVStorage returns what was stored under a key, and a default for a key that is
 * absent.
 */
#include "services/KVStorage.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace {

class KVStorageTest : public velmora_test::EngineTest {};

TEST_F(KVStorageTest, AbsentKeysReadTheDefaults) {
    EXPECT_EQ(KVStorage::getInt("nothing"), 0);
    // getBool takes its default from the caller; the other getters here fall back to 0 or empty
    // text.
    EXPECT_FALSE(KVStorage::getBool("coppa_blocked", false));
    EXPECT_TRUE(KVStorage::getBool("coppa_blocked", true));
    EXPECT_DOUBLE_EQ(KVStorage::getDouble("nothing"), 0.0);
    EXPECT_EQ(KVStorage::getString("nothing"), "");
}

TEST_F(KVStorageTest, ValuesRoundTrip) {
    KVStorage::setInt("i", -42);
    KVStorage::setBool("b", true);
    // Near this size a float moves in steps of 128, so the .25 needs a full double.
    KVStorage::setDouble("d", 1767225600.25);
    KVStorage::setString("s", "caf\xc3\xa9 \"quoted\"");
    EXPECT_EQ(KVStorage::getInt("i"), -42);
    EXPECT_TRUE(KVStorage::getBool("b", false));
    EXPECT_DOUBLE_EQ(KVStorage::getDouble("d"), 1767225600.25);
    EXPECT_EQ(KVStorage::getString("s"), "caf\xc3\xa9 \"quoted\"");
    KVStorage::setString("s", "");
    EXPECT_EQ(KVStorage::getString("s"), "");
}

}  // namespace
