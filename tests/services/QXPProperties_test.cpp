/*
 * Pins thirteen string constants of QXPProperties to texts equal to their member names, so a
 * renamed or mistyped request key fails here. Four of them are compared directly as well as in the
 * table.
 */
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
    const struct {
        // Held by reference, so the rows copy no text when the constants are std::string objects.
        const std::string& member;
        const char* text;
    } rows[] = {
        {QXPProperties::appId, "appId"},
        {QXPProperties::assignments, "assignments"},
        {QXPProperties::attributes, "attributes"},
        {QXPProperties::clientId, "clientId"},
        {QXPProperties::environment, "environment"},
        {QXPProperties::experiment, "experiment"},
        {QXPProperties::gamewidePartitionId, "gamewidePartitionId"},
        {QXPProperties::includeGamewideExperiments, "includeGamewideExperiments"},
        {QXPProperties::playerId, "playerId"},
        {QXPProperties::snId, "snId"},
        {QXPProperties::userId, "userId"},
        {QXPProperties::qid, "qid"},
        {QXPProperties::debug, "debug"},
    };
    // EXPECT_EQ does not end the test, so one run reports every key that differs.
    for (const auto& row : rows) EXPECT_EQ(row.member, row.text);
}

}  // namespace
