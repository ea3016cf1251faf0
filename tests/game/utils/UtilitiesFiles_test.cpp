/*
 * Checks the helpers of Utilities that write the key file, hash a phone number and build the
 * support link. The key file tests let Utilities write to a device path, which FileUtils maps into
 * the test's temporary folder, and then read the same file back through keyFile(). Encryption is a
 * Java call, answered here by a handler that puts "ENC:" before its input so that the plain JSON
 * stays readable. Several tests also search the captured log, both for expected messages and to
 * prove that a PIN, hash, suffix or phone number is absent from it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/standins/JavaSide.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "game/utils/Utilities.h"
#include "services/MD5.h"
#include "support/EngineTest.h"

namespace {

using engine::JavaArgs;
using engine::JavaSide;
using engine::JavaValue;

constexpr const char kEncryption[] = "com/quorvex/swirlet/EncryptionManager";
// In JNI notation this is one String in and one String out. The handler is registered under class,
// method name and this signature together.
constexpr const char kEncryptSig[] = "(Ljava/lang/String;)Ljava/lang/String;";

class UtilitiesFilesTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        player_ = GameManager::getInstance()->getPlayer();
        // The desktop "cipher": hands back what it was given, so the test can
        // read the text the game built.
        JavaSide::registerHandler(kEncryption, "encryptData", kEncryptSig,
                                  [](const JavaArgs& args) { return JavaValue("ENC:" + args.at(0).asString()); });
    }
    void TearDown() override {
        GameManager::destroyInstance();
        EngineTest::TearDown();
    }
    // Reads the whole key file by its device path. With the handler in place the content begins
    // with the four characters "ENC:", which callers cut off with substr(4) before they look at
    // the JSON.
    static std::string keyFile() {
        return engine::FileUtils::getInstance()->getStringFromFile(Utilities::SHARE_IT_KEY_FILE);
    }

    Player* player_ = nullptr;
};

TEST_F(UtilitiesFilesTest, KeyFileThatCannotBeOpenedIsReportedAsFailure) {
    // A folder where the key file should be: opening it for writing fails.
    auto* files = engine::FileUtils::getInstance();
    std::string blocked = files->resolveDevicePath(Utilities::SHARE_IT_KEY_FILE);
    // An unmapped path would make the next step create a folder at the real device location, so
    // the test stops here if no mapping took place.
    ASSERT_NE(blocked, Utilities::SHARE_IT_KEY_FILE);
    std::error_code ec;
    std::filesystem::create_directories(blocked, ec);
    ASSERT_FALSE(ec);

    const std::string error =
        "*** EROR: can not open file /storage/emulated/0/velmora_key.txt ***";
    EXPECT_FALSE(Utilities::updateShareItIncentiveFile());
    EXPECT_TRUE(engine::LogCapture::contains(error));
    // The PIN drawn for the file stays recorded on the player.
    EXPECT_EQ(player_->getShareItPins().size(), 1u);

    // The same error text was captured above. Without clearing, the search below would succeed on
    // the old line even if the install calls logged nothing.
    engine::LogCapture::clear();
    EXPECT_FALSE(Utilities::onGameInstall());
    EXPECT_FALSE(Utilities::initInstallFile());
    EXPECT_TRUE(engine::LogCapture::contains(error));
    // This line belongs to the read-back after a good write, so it must not appear when the file
    // could not be opened.
    EXPECT_FALSE(engine::LogCapture::contains("Content read from file"));
}

TEST_F(UtilitiesFilesTest, ShareItFileHoldsTheEncryptedPinAndDeviceId) {
    player_->setDeviceId("dev-1");
    ASSERT_TRUE(Utilities::updateShareItIncentiveFile());
    std::string content = keyFile();
    ASSERT_EQ(content.substr(0, 4), "ENC:");
    std::string json = content.substr(4);
    // The PIN is not known beforehand, so six X stand in for it and just the length is compared.
    ASSERT_EQ(json.size(), std::string("{\"pin\": \"XXXXXX\",\"id\":\"dev-1\"}").size());
    // The opening `{"pin": "` takes 9 characters, the PIN fills positions 9 to 14, and the rest of
    // the object starts at 15.
    EXPECT_EQ(json.substr(0, 9), "{\"pin\": \"");
    EXPECT_EQ(json.substr(15), "\",\"id\":\"dev-1\"}");
    std::string pin = json.substr(9, 6);
    EXPECT_TRUE(player_->hasShareITPin(pin));
    // Neither the PIN nor the content is logged.
    EXPECT_FALSE(engine::LogCapture::contains(pin));
    EXPECT_TRUE(engine::LogCapture::contains("File Path: /storage/emulated/0/velmora_key.txt"));
}

TEST_F(UtilitiesFilesTest, ShareItFileStaysInsideTheDeviceRoot) {
    ASSERT_TRUE(Utilities::updateShareItIncentiveFile());
    std::string mapped = engine::FileUtils::getInstance()->resolveDevicePath(Utilities::SHARE_IT_KEY_FILE);
    // rfind with start position 0 can match at the very beginning or not at all, which makes this
    // a prefix test: the mapped path must begin with the temporary folder.
    EXPECT_EQ(mapped.rfind(tempDir(), 0), 0u) << mapped;
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(mapped));
}

TEST_F(UtilitiesFilesTest, DeviceIdIsEscapedInTheJson) {
    // A quote, a backslash, a newline and control character 1 would each break the JSON if they
    // were written raw. Parsing the file and comparing the id proves both that the text is valid
    // and that nothing was lost.
    player_->setDeviceId("a\"b\\c\n\x01");
    ASSERT_TRUE(Utilities::updateShareItIncentiveFile());
    std::string json = keyFile().substr(4);
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    ASSERT_FALSE(doc.HasParseError()) << json;
    ASSERT_TRUE(doc.IsObject());
    // Two members mean that the quote in the id did not end the string early and start further
    // fields.
    EXPECT_EQ(doc.MemberCount(), 2u);
    EXPECT_EQ(std::string(doc["id"].GetString()), "a\"b\\c\n\x01");
    EXPECT_EQ(std::string(doc["pin"].GetString()).size(), 6u);
}

TEST_F(UtilitiesFilesTest, MissingCipherWritesAnEmptyFile) {
    JavaSide::unregisterClass(kEncryption);
    // A failed encryption still counts as a successful write: the call returns true, the file
    // exists but is empty, and the PIN stays recorded on the player.
    ASSERT_TRUE(Utilities::updateShareItIncentiveFile());
    EXPECT_TRUE(engine::LogCapture::contains("not able to encrypt data"));
    EXPECT_EQ(keyFile(), "");
    EXPECT_EQ(player_->getShareItPins().size(), 1u);
}

TEST_F(UtilitiesFilesTest, InstallFileDoesNotLogItsHash) {
    // A distinctive value, so that finding it in the file and not finding it in the log are both
    // clear results.
    GameConfig::INSTALL_FILE_HASH = "abcdefghijklmnopqrstuvwxyz";
    ASSERT_TRUE(Utilities::onGameInstall());
    rapidjson::Document doc;
    std::string content = keyFile();
    doc.Parse(content.c_str());
    ASSERT_TRUE(doc.IsObject()) << content;
    EXPECT_EQ(std::string(doc["Name"].GetString()), "Velmora");
    EXPECT_EQ(std::string(doc["Hash"].GetString()), "abcdefghijklmnopqrstuvwxyz");
    EXPECT_FALSE(engine::LogCapture::contains("abcdefghijklmnopqrstuvwxyz"));
    EXPECT_TRUE(engine::LogCapture::contains("Content read from file - "));
    EXPECT_FALSE(Utilities::initCheckInstallIncentivizer());
    EXPECT_EQ(Utilities::getOSName(), "android");
}

TEST_F(UtilitiesFilesTest, UncalledRegistrationHelperKeepsThePhoneNumberOutOfTheLog) {
    ASSERT_TRUE(player_->setPhoneNumber("9876543210"));
    Utilities::registerPlayer();
    EXPECT_TRUE(engine::LogCapture::contains("Making call to "));
    // The log shows the request up to its uid parameter; the check after this one makes sure that
    // the number set above is not part of what was logged.
    EXPECT_TRUE(engine::LogCapture::contains("register_user.php?uid="));
    EXPECT_FALSE(engine::LogCapture::contains("9876543210"));
    Utilities::registerUserCallback();
    Utilities::syncServerStatsCallback();
    EXPECT_TRUE(engine::LogCapture::contains("Register user callback.."));
    EXPECT_TRUE(engine::LogCapture::contains("Sync server stats callback.."));
}

TEST_F(UtilitiesFilesTest, HashPhoneNumAppendsTheSuffix) {
    GameConfig::DEVICE_ID_MD5_SUFFIX = "zz12345";
    // The hash covers number and suffix as one string, "5551234zz12345", with nothing between
    // them.
    EXPECT_EQ(Utilities::hashPhoneNum("5551234"), md5("5551234zz12345"));
    EXPECT_FALSE(engine::LogCapture::contains("zz12345"));
}

TEST_F(UtilitiesFilesTest, SupportScrambleRoundTrips) {
    std::string text = "gameid/7213390/uid/p-1/\xff\x00/";
    // A std::string built from a literal ends at the first zero byte, so the zero has to be
    // appended separately to become part of the text.
    text += std::string(1, '\0');
    std::string code = Utilities::encodeHelpShiftURL(text);
    // The code goes into a link as a query value, and letters and digits need no escaping there.
    // The cast is needed because isalnum is undefined for negative char values, which bytes such
    // as 0xff can be.
    for (char c : code) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)));
    EXPECT_EQ(Utilities::decodeHelpShiftURL(code), text);
    // Malformed codes answer with an empty string and do not throw.
    EXPECT_EQ(Utilities::decodeHelpShiftURL("12"), "");
    EXPECT_EQ(Utilities::decodeHelpShiftURL("999b"), "");
}

TEST_F(UtilitiesFilesTest, SupportLinkCarriesTheSortedFields) {
    JavaSide::registerValue("com/quorvex/swirlet/Utilities", "getLocaleId", "()Ljava/lang/String;", JavaValue("fr"));
    JavaSide::registerValue("com/quorvex/swirlet/DeviceInfo", "getDeviceName", "()Ljava/lang/String;",
                            JavaValue("maker/model"));
    player_->setPlayerId("p-77");
    std::string link = Utilities::getPlayerSupportLink(player_);
    std::string head = GameConfig::PLAYER_SUPPORT_LINK + "?locale=fr&id=";
    // This must stop the test on a mismatch: if the link were shorter than `head`, the
    // substr(head.size()) below would throw.
    ASSERT_EQ(link.substr(0, head.size()), head);
    std::string params = Utilities::decodeHelpShiftURL(link.substr(head.size()));
    ASSERT_FALSE(params.empty());
    EXPECT_EQ(params.substr(0, 11), "apptypeid/5");
    // The slash separates names from values, so the one inside "maker/model" arrives as a dash.
    // Left as it was, it would add a piece and shift all the pairs after it.
    EXPECT_NE(params.find("/deviceid/maker-model/"), std::string::npos);
    EXPECT_NE(params.find("/gameid/7213390/"), std::string::npos);
    EXPECT_NE(params.find("/locale/fr/"), std::string::npos);
    EXPECT_NE(params.find("/uid/p-77/"), std::string::npos);
    EXPECT_NE(params.find("/payer/false/"), std::string::npos);
    EXPECT_NE(params.find("/clientos/android/"), std::string::npos);
    EXPECT_EQ(params.back(), '/');
    // Field names in byte order.
    std::vector<std::string> names;
    auto pieces = Utilities::split(params, '/');
    // Names and values alternate, so the even pieces are names. The closing slash must not yield a
    // piece of its own: an empty last piece would be counted as a nineteenth name and would break
    // the sort order.
    for (size_t i = 0; i < pieces.size(); i += 2) names.push_back(pieces[i]);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(names.size(), 18u);
}

TEST_F(UtilitiesFilesTest, ReadFileContentsIsEmptyForAMissingFile) {
    EXPECT_EQ(Utilities::readFileContents("config/no_such_file.json"), "");
    EXPECT_EQ(Utilities::readFileContents(""), "");
    // The positive case shows that the empty answers above come from the missing file and not from
    // a reader that finds nothing at all.
    EXPECT_NE(Utilities::readFileContents("config/game_settings.json").find("QAPI_URL"), std::string::npos);
}

}  // namespace
