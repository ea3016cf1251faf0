/*
 * Tests the parts of QXPManager that need no server. Values are held as small JSON texts of the
 * form {"val":...}: static functions build them from parsed JSON or from saved text, and the typed
 * lookups read them back through the shared instance. The table linking experiments to their
 * service names is checked in both directions.
 */
#include "services/QXPManager.h"

#include <gtest/gtest.h>

#include <iterator>

#include "support/EngineTest.h"

namespace {

class QXPManagerTest : public velmora_test::EngineTest {
protected:
    void TearDown() override {
        // The instance is shared, so values set in one test would otherwise still be there in the
        // next and upset checks such as the one on the map's size.
        QXPManager::destroyInstance();
        EngineTest::TearDown();
    }
    QXPManager* xp() { return QXPManager::getInstance(); }
};

TEST_F(QXPManagerTest, ValueDocumentsKeepOnlyScalarKinds) {
    // Whole numbers must fit a signed 32-bit integer: 3000000000 would fit an unsigned one but is
    // above 2147483647, so it gives an empty document. 2.0 keeps its decimal point, so it is still
    // a double when read again.
    struct Case {
        const char* json;
        const char* document;
    } cases[] = {
        {"2", "{\"val\":2}"},
        {"-7", "{\"val\":-7}"},
        {"2.5", "{\"val\":2.5}"},
        {"2.0", "{\"val\":2.0}"},
        {"true", "{\"val\":true}"},
        {"\"hi\"", "{\"val\":\"hi\"}"},
        {"null", "{}"},
        {"[1,2]", "{}"},
        {"{\"a\":1}", "{}"},
        {"4294967296", "{}"},  // beyond 32 bits
        {"3000000000", "{}"},
    };
    for (const Case& c : cases) {
        rapidjson::Document value;
        value.Parse(c.json);
        // A mistyped case stops here instead of looking like a wrong result.
        ASSERT_FALSE(value.HasParseError()) << c.json;
        EXPECT_EQ(QXPManager::makeValueDocument(value), c.document) << c.json;
    }
}

TEST_F(QXPManagerTest, TypedLookupsFollowTheValueKind) {
    xp()->setExperimentValueJson("INT", "{\"val\":2}");
    xp()->setExperimentValueJson("DBL", "{\"val\":2.0}");
    xp()->setExperimentValueJson("BOOL", "{\"val\":true}");
    xp()->setExperimentValueJson("STR", "{\"val\":\"text\"}");
    xp()->setExperimentValueJson("EMPTY", "{}");
    xp()->setExperimentValueJson("BROKEN", "{not json");

    EXPECT_EQ(xp()->getExperimentVariableInt("INT"), 2);
    // A lookup of the wrong kind gives that kind's zero value, even for the integer 2 read as a
    // double. Callers therefore cannot tell a mismatch from a stored zero.
    EXPECT_EQ(xp()->getExperimentVariableDouble("INT"), 0.0);
    EXPECT_FALSE(xp()->getExperimentVariableBool("INT"));
    EXPECT_EQ(xp()->getExperimentVariableString("INT"), "");

    EXPECT_EQ(xp()->getExperimentVariableInt("DBL"), 0);
    EXPECT_EQ(xp()->getExperimentVariableDouble("DBL"), 2.0);

    EXPECT_TRUE(xp()->getExperimentVariableBool("BOOL"));
    EXPECT_EQ(xp()->getExperimentVariableInt("BOOL"), 0);
    EXPECT_EQ(xp()->getExperimentVariableString("STR"), "text");

    // An empty document, unreadable text and a name that was not set all read alike.
    for (const char* name : {"EMPTY", "BROKEN", "UNKNOWN"}) {
        EXPECT_EQ(xp()->getExperimentVariableInt(name), 0) << name;
        EXPECT_FALSE(xp()->getExperimentVariableBool(name)) << name;
        EXPECT_EQ(xp()->getExperimentVariableDouble(name), 0.0) << name;
        EXPECT_EQ(xp()->getExperimentVariableString(name), "") << name;
    }
    // Text that does not parse still gets an entry, stored as null; at() would throw if there were
    // none.
    EXPECT_EQ(xp()->getExperimentValueMap().at("BROKEN"), "null");
}

TEST_F(QXPManagerTest, SetReplacesAnEarlierValue) {
    xp()->setExperimentValueJson("LEADERBOARD_SET", "{\"val\":false}");
    xp()->setExperimentValueJson("LEADERBOARD_SET", "{\"val\":true}");
    EXPECT_TRUE(xp()->getExperimentVariableBool("LEADERBOARD_SET"));
    // One entry shows that the second call replaced the value and did not add another.
    EXPECT_EQ(xp()->getExperimentValueMap().size(), 1u);
}

TEST_F(QXPManagerTest, SavedValuesOfBothFormsReadBack) {
    // Bare scalars are wrapped, and objects stay as they are. A null or an array is kept
    // unwrapped, unlike in makeValueDocument(), which gives {} for both. Unreadable text becomes
    // null.
    struct Case {
        const char* saved;
        const char* stored;
    } cases[] = {
        {"{\"val\":true}", "{\"val\":true}"},  // the document form
        {"true", "{\"val\":true}"},            // a bare value, as older saves hold it
        {"12", "{\"val\":12}"},
        {"\"abc\"", "{\"val\":\"abc\"}"},
        {"{}", "{}"},
        {"null", "null"},
        {"[1]", "[1]"},
        {"not json", "null"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QXPManager::normalizeSavedValue(c.saved), c.stored) << c.saved;
    }
}

// The names the experiment service knows each experiment by: the one pin.
TEST_F(QXPManagerTest, ExperimentNameTable) {
    using X = QXPExperiments;
    const struct {
        X experiment;
        const char* name;
    } rows[] = {
        {X::ACCOUNTKIT, "swirlet_accountkit"},
        {X::DYNAMIC_TUNING, "swirlet_dynamic_tuning"},
        {X::AD_BANNER, "swirlet_ad_banner"},
        {X::SHAREIT_INCENTIVIZATION, "swirlet_shareit_incentivization"},
        {X::HINTSYSTEM, "swirlet_hintsystem"},
        {X::IAP_AND_ECONOMY, "swirlet_iap_and_economy"},
        {X::REWARDED_ADS, "swirlet_rewarded_ads"},
        {X::UPDATE_DIALOG, "swirlet_update_dialog"},
        {X::REWARD_LN, "swirlet_reward_ln"},
        {X::ENGAGEMENT_LN, "swirlet_engagement_ln"},
        {X::FTUE_LN, "swirlet_ftue_ln"},
        {X::PLAYER_FEEDBACK, "swirlet_player_feedback"},
        {X::STARTER_PACK, "swirlet_starter_pack"},
        {X::SERVER_URL, "swirlet_server_url"},
        {X::SUNSET, "swirlet_sunset"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(QXPManager::getExperimentName(row.experiment), row.name);
        // The way back from the name must give the same number, so two experiments cannot share a
        // name.
        EXPECT_EQ(QXPManager::getExperimentType(row.name), static_cast<int>(row.experiment));
    }
    // The sizes must agree, so an experiment added to the map also needs a row here.
    EXPECT_EQ(QXPManager::getExperimentNameMap().size(), std::size(rows)) << "no other names";
    // Comparing addresses shows that the member and the getter give the same map, not a copy.
    EXPECT_EQ(&QXPManager::sExperimentNameMap, &QXPManager::getExperimentNameMap());
}

TEST_F(QXPManagerTest, UnknownExperimentsHaveNoName) {
    // Zero has no name, and getExperimentType() returns it for an unknown one, so no experiment
    // may use that number.
    EXPECT_EQ(QXPManager::getExperimentName(static_cast<QXPExperiments>(0)), "");
    EXPECT_EQ(QXPManager::getExperimentName(static_cast<QXPExperiments>(99)), "");
    EXPECT_EQ(QXPManager::getExperimentType("nope"), 0);
    EXPECT_EQ(QXPManager::getExperimentType(""), 0);
    EXPECT_EQ(QXPManager::getExperimentType("SWIRLET_SUNSET"), 0) << "names match exactly";
}

}  // namespace
