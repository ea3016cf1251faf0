/*
 * Checks the static settings of GameConfig and the tokens of AdjustUtils that come from the same
 * JSON text. applySettings fills the members that have a key in the text, loadSettings does so
 * from the asset file, and setting() looks up other string values with a fallback. Because the
 * members are static and keep their values between tests, a test that compares them first applies
 * the shipped text or sets a marker of its own.
 */
#include "game/core/GameConfig.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "services/AdjustUtils.h"
#include "support/EngineTest.h"

namespace {

class GameConfigTest : public velmora_test::EngineTest {
protected:
    // Reads the file straight from the source tree, so the engine's search paths do not matter. If
    // the file cannot be opened the result is an empty text, which applySettings rejects.
    static std::string shippedSettings() {
        std::ifstream in(sourceDir() + "/assets/config/game_settings.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(GameConfigTest, FixedIdentifiers) {
    EXPECT_EQ(GameConfig::Q_GAME_ID, 7213390);
    EXPECT_EQ(GameConfig::CLIENT_ID, "3");
    EXPECT_EQ(GameConfig::DYNAMODB_TABLE, "sm_social_map");
    EXPECT_EQ(GameConfig::UNITY_ADS_ID, "4802761");
    EXPECT_EQ(GameConfig::SNS_PROD_ID, "730264918551");
    EXPECT_EQ(GameConfig::ADJUST_ENV, "production");
}

TEST_F(GameConfigTest, ShippedSettingsFillTheSecretsWithTheirShapes) {
    ASSERT_TRUE(GameConfig::applySettings(shippedSettings()));
    EXPECT_EQ(GameConfig::AWS_KEY.size(), 40u);
    EXPECT_EQ(GameConfig::PHONE_NUM_ENCR_KEY.size(), 16u);
    EXPECT_EQ(GameConfig::SHAREIT_ENCR_KEY.size(), 16u);
    EXPECT_EQ(GameConfig::DEVICE_ID_MD5_SUFFIX.size(), 7u);
    EXPECT_EQ(GameConfig::INSTALL_FILE_HASH.size(), 26u);
    EXPECT_EQ(GameConfig::SUPPORT_LINK_ALPHABET.size(), 29u);
    // The cast is needed because std::isalnum is undefined for negative char values. The checks
    // cover length and character set, so a build with other values of the same form still passes.
    for (char c : GameConfig::AWS_KEY) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)));
    ASSERT_GE(GameConfig::QAPI_URL.size(), 9u);
    EXPECT_EQ(GameConfig::QAPI_URL.substr(0, 8), "https://");
    EXPECT_EQ(GameConfig::QAPI_URL.back(), '/');
    EXPECT_EQ(GameConfig::AWS_LINK.substr(GameConfig::AWS_LINK.size() - 6), "/prod/");
    EXPECT_EQ(GameConfig::PLAYER_SUPPORT_LINK.substr(GameConfig::PLAYER_SUPPORT_LINK.size() - 9), "/prod/cs/");
    const struct {
        const std::string& token;
        size_t size;
    } tokens[] = {
        {AdjustUtils::ADJUST_APP_TOKEN, 12},      {AdjustUtils::PREINSTALL_9APPS_TOKEN, 6},
        {AdjustUtils::TOKEN_APP_OPEN, 6},         {AdjustUtils::TOKEN_DEVICE_TRACKING, 6},
        {AdjustUtils::TOKEN_FTUE_COMPLETE, 6},    {AdjustUtils::TOKEN_GAME_UPDATED, 6},
        {AdjustUtils::TOKEN_PURCHASE, 6},         {AdjustUtils::TOKEN_REGISTRATION, 6},
    };
    for (const auto& t : tokens) {
        EXPECT_EQ(t.token.size(), t.size) << t.token;
        for (char c : t.token) {
            EXPECT_TRUE(std::islower(static_cast<unsigned char>(c)) ||
                        std::isdigit(static_cast<unsigned char>(c)))
                << t.token;
        }
    }
    // The token has its own member, so the general lookup does not know the key and returns the
    // fallback.
    EXPECT_EQ(GameConfig::setting("ADJUST_APP_TOKEN", "none"), "none");
}

TEST_F(GameConfigTest, ABuildCanReplaceValuesAndLeavesTheRest) {
    ASSERT_TRUE(GameConfig::applySettings(shippedSettings()));
    // Must be a copy, as a reference to the static member would compare equal to itself whatever
    // happened.
    std::string suffix = GameConfig::DEVICE_ID_MD5_SUFFIX;
    ASSERT_TRUE(GameConfig::applySettings(R"({"AWS_KEY": "replacedKey", "NEW_ONE": "x", "NUMBER": 5})"));
    EXPECT_EQ(GameConfig::AWS_KEY, "replacedKey");
    EXPECT_EQ(GameConfig::DEVICE_ID_MD5_SUFFIX, suffix);
    EXPECT_EQ(GameConfig::setting("NEW_ONE"), "x");
    // Only strings are kept for lookup; the number 5 counts as absent and gives the fallback.
    EXPECT_EQ(GameConfig::setting("NUMBER", "fallback"), "fallback");
    // Secrets are reachable only through their own members.
    EXPECT_EQ(GameConfig::setting("AWS_KEY", "none"), "none");
    EXPECT_EQ(GameConfig::setting("SHAREIT_ENCR_KEY", "none"), "none");
}

TEST_F(GameConfigTest, BadSettingsChangeNothingAndLogNoValue) {
    ASSERT_TRUE(GameConfig::applySettings(shippedSettings()));
    std::string key = GameConfig::AWS_KEY;
    EXPECT_FALSE(GameConfig::applySettings(""));
    EXPECT_FALSE(GameConfig::applySettings("[1, 2]"));
    EXPECT_FALSE(GameConfig::applySettings("{\"AWS_KEY\": "));
    EXPECT_EQ(GameConfig::AWS_KEY, key);
    EXPECT_FALSE(engine::LogCapture::contains(key));
}

TEST_F(GameConfigTest, LoadSettingsReadsTheAssetFile) {
    // Emptied first, so that the 16 characters below can only come from this load.
    GameConfig::SHAREIT_ENCR_KEY.clear();
    ASSERT_TRUE(GameConfig::loadSettings());
    EXPECT_EQ(GameConfig::SHAREIT_ENCR_KEY.size(), 16u);

    // A build without the file keeps what it has.
    engine::FileUtils::getInstance()->setSearchPaths({tempDir()});
    GameConfig::SHAREIT_ENCR_KEY = "kept";
    EXPECT_FALSE(GameConfig::loadSettings());
    EXPECT_EQ(GameConfig::SHAREIT_ENCR_KEY, "kept");
}

}  // namespace
