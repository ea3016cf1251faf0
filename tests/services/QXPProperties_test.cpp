#include "services/QXPProperties.h"

#include <gtest/gtest.h>

#include "support/EngineTest.h"

namespace {

class QXPPropertiesTest : public velmora_test::EngineTest {};

TEST_F(QXPPropertiesTest, ExperimentRequestKeysAreTheirNames) {
    EXPECT_EQ(QXPProperties::appId, "appId");
    EXPECT_EQ(QXPProperties::includeGamewideExperiments, "includeGamewideExperiments");
    EXPECT_EQ(QXPProperties::gamewidePartitionId, "gamewidePartitionId");
    EXPECT_EQ(QXPProperties::debug, "debug");
}

}  // namespace
