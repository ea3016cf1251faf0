/*
 * Checks the player's saved state from both ends: what a restarted game reads back and what the
 * stored bytes hold. Tests change the player, call persistData, and then either restart over the
 * same settings file or decode the Base64 text under Player::kPlayerDataKey. In the other
 * direction they store a message built by hand for the next run, or pass its text to loadPlayer on
 * the running player. The schema tests read and build the same bytes through descriptors that
 * protoc makes from the schema file. The wall clock moves only when a test sets it, so time stamps
 * are compared exactly.
 */
#include <gtest/gtest.h>

#include "game/core/ProgressManager.h"

#include <cstdio>
#include <memory>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>

#include "engine/base/Log.h"
#include "game/model/PlayerFixture.h"
#include "protobuf/gen/velmora.pb.h"
#include "services/Base64.h"
#include "support/StatsQueue.h"

namespace {

using velmora_test::PlayerFixture;

// Takes the length from the string, so zero bytes inside a serialized message are encoded as well.
std::string encode(const std::string& bytes) {
    return base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()),
                         static_cast<unsigned int>(bytes.size()));
}

// Gives a message the form the game stores, which savedBytes() undoes. Tests use it both for text
// placed in the settings and for copies handed to loadPlayer.
std::string encodeMessage(const velmora::PlayerData_PB& message) {
    std::string bytes;
    message.SerializeToString(&bytes);
    return encode(bytes);
}

// Adds the Base64 helpers and one richly filled player to the fixture. PlayerSchemaTest inherits
// them, so the restart test and the field-by-field test examine the same values.
class PlayerPersistenceTest : public PlayerFixture {
protected:
    // Protobuf parses empty bytes as a valid empty message, so a successful parse alone doesn't
    // prove that a save was written. The tests therefore compare field values after parsing.
    std::string savedBytes() {
        return base64_decode(settings().getStringForKey(Player::kPlayerDataKey, ""));
    }
    // A stored message to start the next run from.
    Player* restartFrom(const velmora::PlayerData_PB& message) {
        // The text must be in the store before restart(), because the new player reads it while
        // the game starts. Callers go on with the returned pointer, as an earlier one belongs to
        // the game that was shut down.
        settings().setStringForKey(Player::kPlayerDataKey, encodeMessage(message));
        return restart();
    }
    // Level 1 is the least a loadable message needs: a level outside 1 to CoreLibrary::maxLevels
    // gets the whole text refused as damaged.
    static velmora::PlayerData_PB minimalMessage() {
        velmora::PlayerData_PB message;
        message.set_level(1);
        return message;
    }

    // Everything the saved message carries, set to values that differ from
    // the starting ones.
    void fillEveryCarriedItem(Player* p) {
        p->setPlayerName("Tester");
        p->setPhoneNumber("+15550100");
        p->setQid("q-1");
        p->setPlayerId("p-1");
        p->setDeviceId("d-1");
        p->setSessionToken("tok-SECRET-123");
        p->setSessionExpiryTS(kNow + 3600);
        p->setAnonPassword("pw-SECRET-456");
        p->setSessionCount(7);
        p->setPlayerRegistered(true);
        p->setAccountKitConnected(true);
        p->setFbLoginConnected(true);

        p->setLife(3, false);
        p->setInfiniteLifeReward(600);
        // The flag decides whether coins also count as earned. From 0, adding 1500 with it and
        // 2500 without it gives a total of 4000 and 1500 earned.
        p->setCoins(0, true);
        p->addCoins(1500, true);
        p->addCoins(2500, false);
        p->setCash(12);
        // Added in the order b, a. The schema test expects pack_a first in the saved list, so it
        // can tell sorted output from insertion order.
        p->setBundlePackPurchased("pack_b");
        p->setBundlePackPurchased("pack_a");
        p->setLastIncentivizedMap(3);
        p->addItem(1, 4);
        p->addItem(2, 5);

        p->setCurrentLevelForce(3);
        p->addLevelTry(1);
        p->addLevelSuccess(1);
        p->checkAndSetHighScore(1, 900);
        p->onLocalLeaderboardUpdate(1, 900);
        // Level 2 gets two tries, one failure, one exit and no success, so swapped counters would
        // show in at least one field.
        p->addLevelTry(2);
        p->addLevelTry(2);
        p->addLevelFailure(2);
        p->addLevelExit(2);
        p->checkAndSetHighScore(2, 450);
        p->onGlobalLeaderboardUpdate(2);

        p->setSoundOn(false);
        p->setEffectsSoundOn(true);
        // 0.25 and 0.5 are exact in binary floating point, so saving and loading adds no rounding.
        p->setSoundLevel(0.25f);
        p->setEffectsSoundLevel(0.5f);
        p->setFtueType(1);
        p->setLevelProgressionType(1);
        // The arguments are the level id, assistance factor, fail count and completion percentage,
        // as the saved fields show. Four different numbers make an exchanged pair visible.
        p->setCurrentlevelTuningData(3, 2, 1, 55);

        p->setInstallSource("shareit_abc");
        p->setInstallPin("P1");
        p->addShareITPin("PIN1");
        p->addShareITPin("PIN2");
        // Only PIN2 is marked as used. In the saved list the first pin has the stamp kNow and the
        // second has 0.
        p->setShareITPinUsed("PIN2");
        p->addShareItRewardDeviceId("dev-b");
        p->addShareItRewardDeviceId("dev-a");
        p->setShareItRewardCount(2);

        p->incrementAdsIncentivizationCount();
        p->incrementAdsIncentivizationCount();
        // The dates go in oldest first and fill the three slots. The newest ends up at index 0, so
        // the saved list starts with 01-01-2026.
        p->addDailySpinRewardedDate("30-12-2025");
        p->addDailySpinRewardedDate("31-12-2025");
        p->addDailySpinRewardedDate("01-01-2026");

        // Receipt R-2 is tracked before R-1, while the saved history is expected in ascending
        // receipt order.
        p->trackPurchase("coins_1000", "R-2", "$0.99", "$", 0.99f, 1000, "coins: 1000");
        p->trackPurchase("starter", "R-1", "4,99 EUR", "EUR", 5.5f, 500, "life: 7200");

        // The higher id is added first, so the highest applied id must come from a comparison: 9
        // stays the answer after 5 is added.
        p->addAdminInvAddKey(9, kNow - 10);
        p->addAdminInvAddKey(5, kNow - 20);
        p->addAdminEconAddKey(3, kNow - 30);
        p->setVersionCode(42);

        p->setGiftMessages({GiftTemplate(1, 1, "fb-1", p->getMessageId()),
                            GiftTemplate(0, 1, "fb-2", p->getMessageId())});
        // Experiment values live in QXPManager but travel in the player's message. shutdown()
        // destroys that manager, so after a restart these two can only come from the save.
        QXPManager::getInstance()->setExperimentValueJson("LEADERBOARD_SET", "{\"val\":false}");
        QXPManager::getInstance()->setExperimentValueJson("CUSTOM", "{\"val\":\"abc\"}");
    }
};

TEST_F(PlayerPersistenceTest, EveryCarriedItemSurvivesARestart) {
    Player* before = player();
    fillEveryCarriedItem(before);
    // These are copies, taken while the first player still exists: restart() ends the game it
    // belongs to. Comparing whole containers afterwards also catches lost, extra or changed
    // entries that the single checks don't name.
    const auto levels = before->getAllLevelData();
    const auto inventory = before->getInventory();
    const auto packs = before->getBundlePacks();
    const auto tuning = before->currentLevelPerformanceData();
    const auto pins = before->getShareItPins();
    const auto devices = before->getShareItRewardDevices();
    const auto history = before->getPurchaseHistory();
    const auto invGrants = before->getAdminInvGrants();
    const auto econGrants = before->getAdminEconGrants();
    const auto dates = before->getDailySpinRewardedDates();
    const int lastPaid = before->getLastPaidTs();
    const float paid = before->getTotalPaidUSD();
    // The three moments are kept apart: changes at kNow, the save 30 seconds later, the restart at
    // 90. A stamp in the restored player therefore tells which moment it was taken from.
    setNow(kNow + 30);
    ASSERT_TRUE(before->persistData(false));

    setNow(kNow + 90);
    Player* p = restart();
    EXPECT_EQ(p->getPlayerName(), "Tester");
    EXPECT_EQ(p->getPhoneNumber(), "+15550100");
    EXPECT_EQ(p->getQid(), "q-1");
    EXPECT_EQ(p->getPlayerId(), "p-1");
    EXPECT_EQ(p->getDeviceId(), "d-1");
    EXPECT_EQ(p->getSessionToken(), "tok-SECRET-123");
    EXPECT_EQ(p->getSessionExpityTS(), kNow + 3600);
    EXPECT_EQ(p->getAnonPassword(), "pw-SECRET-456");
    EXPECT_EQ(p->getSessionCount(), 7);
    EXPECT_TRUE(p->isPlayerRegistered());
    EXPECT_TRUE(p->isAccountKitConnected());
    EXPECT_TRUE(p->isFbLoginConnected());

    // The 90 seconds that passed are too short for a fourth life to regenerate.
    EXPECT_EQ(p->getLivesLeft(), 3);
    // The reward keeps its own start at kNow. Taking the save time instead would lengthen the 600
    // seconds by 30.
    EXPECT_EQ(p->getInfiniteLifeStart(), kNow);
    EXPECT_EQ(p->getInfiniteLifeDuration(), 600);
    EXPECT_EQ(p->getCoins(), 4000);
    EXPECT_EQ(p->getEarnedCoins(), 1500);
    EXPECT_EQ(p->getCash(), 12);
    EXPECT_EQ(p->getBundlePacks(), packs);
    EXPECT_EQ(p->getLastIncentivizedMap(), 3);
    EXPECT_EQ(p->getInventory(), inventory);

    EXPECT_EQ(p->getCurrentLevel(), 3);
    EXPECT_EQ(p->getAllLevelData(), levels);
    EXPECT_EQ(p->getGlobalLeaderboardLevel(), 2);
    EXPECT_EQ(p->getSoundSettings().soundOn, false);
    EXPECT_EQ(p->getSoundSettings().effectsOn, true);
    EXPECT_FLOAT_EQ(p->getSoundLevel(), 0.25f);
    EXPECT_FLOAT_EQ(p->getEffectsSoundLevel(), 0.5f);
    EXPECT_EQ(p->getFtueType(), 1);
    EXPECT_EQ(p->getLevelProgressionType(), 1);
    EXPECT_EQ(p->currentLevelPerformanceData(), tuning);

    EXPECT_EQ(p->getInstallSource(), "shareit_abc");
    EXPECT_EQ(p->getInstallPin(), "P1");
    EXPECT_EQ(p->getShareItPins(), pins);
    EXPECT_EQ(p->getShareItRewardDevices(), devices);
    EXPECT_EQ(p->getShareItRewardCount(), 2);

    EXPECT_EQ(p->getAdsIncentivizationCount(), 2);
    EXPECT_EQ(p->getTodayAdsIncentivizationCount(), 2);
    EXPECT_EQ(p->getSessionAdsIncentivizationCount(), 0);  // not saved
    EXPECT_EQ(p->getLastIncentivizationTS(), kNow + 30);   // the save time
    EXPECT_EQ(p->getDailySpinRewardedDates(), dates);

    EXPECT_EQ(p->getNumTransactions(), 2);
    EXPECT_FLOAT_EQ(p->getTotalPaidUSD(), paid);
    EXPECT_EQ(p->getLastPaidTs(), lastPaid);
    EXPECT_EQ(p->getPurchaseHistory(), history);
    EXPECT_EQ(p->getAdminInvGrants(), invGrants);
    EXPECT_EQ(p->getAdminEconGrants(), econGrants);
    // The highest ids match the largest saved grants, 9 for inventory and 3 for economy.
    EXPECT_EQ(p->getHighestAdminInvId(), 9);
    EXPECT_EQ(p->getHighestAdminEconId(), 3);

    EXPECT_EQ(p->getVersionCode(), 42);
    EXPECT_EQ(p->getLastSyncTS(), kNow + 30);
    EXPECT_EQ(p->getLastSessionTS(), kNow + 30);

    ASSERT_EQ(p->getGiftMessages().size(), 2u);
    // Kind, friend and gift type are compared one by one, and the ids given by getMessageId() are
    // left out of the comparison.
    EXPECT_EQ(p->getGiftMessages()[0].kind, 1);
    EXPECT_EQ(p->getGiftMessages()[0].friendId, "fb-1");
    EXPECT_EQ(p->getGiftMessages()[0].giftType, 1);
    EXPECT_EQ(p->getGiftMessages()[1].kind, 0);
    EXPECT_EQ(p->getGiftMessages()[1].friendId, "fb-2");

    // Saved experiment values win over the defaults of the file.
    EXPECT_FALSE(QXPManager::getInstance()->getExperimentVariableBool("LEADERBOARD_SET"));
    EXPECT_EQ(QXPManager::getInstance()->getExperimentVariableString("CUSTOM"), "abc");
    // The fill does not touch this variable, so the value 10 shows that applying saved experiments
    // leaves the others usable.
    EXPECT_EQ(QXPManager::getInstance()->getExperimentVariableInt("DYNAMIC_TUNING_START_LEVEL"), 10);
}

TEST_F(PlayerPersistenceTest, SecretsAndTheSavedTextNeverReachTheLog) {
    fillEveryCarriedItem(player());
    // The filled player is registered and the save is forced, so the cloud path writes its log
    // lines too. The restart that follows adds those of loading.
    player()->persistData(true);
    const std::string text = settings().getStringForKey(Player::kPlayerDataKey, "");
    // An empty text must stop the test here: searching a line for an empty string succeeds at
    // position 0, so the last check in the loop would fail on every line.
    ASSERT_FALSE(text.empty());
    restart();
    for (const std::string& line : engine::LogCapture::lines()) {
        EXPECT_EQ(line.find("tok-SECRET"), std::string::npos) << line;
        EXPECT_EQ(line.find("pw-SECRET"), std::string::npos) << line;
        EXPECT_EQ(line.find("PIN1"), std::string::npos) << line;
        EXPECT_EQ(line.find("+15550100"), std::string::npos) << line;
        // 24 Base64 characters stand for the first 18 saved bytes. Searching for this prefix also
        // finds a log line that holds only the beginning of the text.
        EXPECT_EQ(line.find(text.substr(0, 24)), std::string::npos) << line;
    }
}

TEST_F(PlayerPersistenceTest, RewardedVideoCountOfTodayOnlyOnTheSameDay) {
    // savedStamp is the time stamp expected in the message and todayAfter the count after the
    // restart. Without views the stamp stays 0 although a save took place, and a day later two
    // views count as none for today.
    struct Case {
        int views, daysLater;
        int savedStamp, todayAfter;
    } cases[] = {
        {0, 0, 0, 0},
        {2, 0, kNow, 2},
        {2, 1, kNow, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.views << " views, " << c.daysLater << " days later");
        setNow(kNow);
        Player* p = restart();
        p->setGiftMessages({});
        while (p->getTodayAdsIncentivizationCount() < c.views) p->incrementAdsIncentivizationCount();
        p->persistData(false);
        velmora::PlayerData_PB saved;
        ASSERT_TRUE(saved.ParseFromString(savedBytes()));
        EXPECT_EQ(saved.rewardedadsincentivizationdata().lastincentivizationts(), c.savedStamp);
        // Moves the clock between the save and the next load, since the day comparison shows its
        // result in the reloaded player.
        setNow(kNow + c.daysLater * 86400);
        p = restart();
        EXPECT_EQ(p->getTodayAdsIncentivizationCount(), c.todayAfter);
        // Without this the next case would load the counts of this one instead of starting from
        // zero, and the loop that adds views only counts upwards.
        settings().deleteValueForKey(Player::kPlayerDataKey);
    }
}

TEST_F(PlayerPersistenceTest, MessageShapesFromOtherWriters) {
    // Five daily-spin dates: the first three count.
    velmora::PlayerData_PB message = minimalMessage();
    // The player holds three dates, so d4 and d5 have to be dropped without disturbing the first
    // three.
    for (const char* d : {"d1", "d2", "d3", "d4", "d5"}) message.add_dailyspinrewardeddates(d);
    // The same level twice: the later entry is kept.
    auto* first = message.add_levelinfo();
    first->set_id(4);
    first->set_highscore(10);
    auto* second = message.add_levelinfo();
    second->set_id(4);
    second->set_highscore(20);
    // Coins above the cap are capped.
    message.mutable_economydata()->set_totalcoins(1200000);
    // Grants 5 and 9 set the highest applied id to 9.
    message.mutable_adminmetadata()->add_admininvadd()->set_reqid(9);
    message.mutable_adminmetadata()->add_admininvadd()->set_reqid(5);
    // An experiment value in the bare form of older saves.
    auto* experiment = message.add_experiments();
    experiment->set_expvarname("OLD_FLAG");
    experiment->set_expvarval("true");
    // 64-bit numbers: only the low 32 bits count.
    message.mutable_authsettings()->set_sessioncount((int64_t{1} << 32) + 7);

    Player* p = restartFrom(message);
    // Held by reference, so the load of oneDate further down shows through it. A copy would still
    // hold d1 there.
    const auto& dates = p->getDailySpinRewardedDates();
    EXPECT_EQ(dates[0], "d1");
    EXPECT_EQ(dates[2], "d3");
    EXPECT_EQ(p->getLevelData(4).highScore, 20);
    EXPECT_EQ(p->getCoins(), 999999);
    EXPECT_EQ(p->getHighestAdminInvId(), 9);
    // No economy grant is in the message, and -1 marks that none has been applied.
    EXPECT_EQ(p->getHighestAdminEconId(), -1);
    EXPECT_TRUE(QXPManager::getInstance()->getExperimentVariableBool("OLD_FLAG"));
    EXPECT_EQ(p->getSessionCount(), 7);
    // The message carries no version code, which reads back as 0 and does not stop the load.
    EXPECT_EQ(p->getVersionCode(), 0);
    EXPECT_EQ(p->getCurrentLevel(), 1);

    // One date over three held: only the first changes.
    velmora::PlayerData_PB oneDate = minimalMessage();
    oneDate.add_dailyspinrewardeddates("new");
    ASSERT_TRUE(p->loadPlayer(encodeMessage(oneDate), true));
    // Loading into a running player overwrites slots from the front and leaves the rest. One date
    // against d1, d2, d3 gives new, d2, d3.
    EXPECT_EQ(dates[0], "new");
    EXPECT_EQ(dates[1], "d2");
    EXPECT_EQ(dates[2], "d3");

    // A negative balance in a copy leaves the balance as it is.
    p->setCoins(500, false);
    velmora::PlayerData_PB negative = minimalMessage();
    negative.mutable_economydata()->set_totalcoins(-5);
    ASSERT_TRUE(p->loadPlayer(encodeMessage(negative), true));
    EXPECT_EQ(p->getCoins(), 500);
}

// The two lists in a copy follow different rules: gifts replace those the player holds, while
// bundle packs are merged with them.
TEST_F(PlayerPersistenceTest, ACopyLoadedOverTheRunningPlayerReplacesItsGifts) {
    Player* p = player();
    p->setBundlePackPurchased("local_pack");
    p->setGiftMessages({GiftTemplate(1, 1, "fb-old", p->getMessageId())});

    velmora::PlayerData_PB copy = minimalMessage();
    copy.set_level(5);
    auto* pack = copy.mutable_economydata()->add_bundlepacksdata();
    pack->set_bundlepackid("cloud_pack");
    pack->set_purchasedat(kNow - 100);
    auto* gift = copy.add_giftmessagedata();
    gift->set_fbid("fb-cloud");
    gift->set_giftid(1);
    gift->set_mode(false);
    const std::string text = encodeMessage(copy);

    ASSERT_TRUE(p->loadPlayer(text, true));
    // The second load of the same text must change nothing. If gifts were appended, the list would
    // hold two entries here.
    ASSERT_TRUE(p->loadPlayer(text, true));  // offered twice
    ASSERT_EQ(p->getGiftMessages().size(), 1u);
    EXPECT_EQ(p->getGiftMessages()[0].friendId, "fb-cloud");
    EXPECT_EQ(p->getGiftMessages()[0].kind, 0);
    // Both packs must be there: a purchase known only to this device survives a copy that does not
    // list it.
    EXPECT_EQ(p->getBundlePacks().count("local_pack"), 1u);
    EXPECT_EQ(p->getBundlePacks().count("cloud_pack"), 1u);
    EXPECT_EQ(p->getCurrentLevel(), 5);
    EXPECT_EQ(lifeClockStamp(), kNow);  // a cloud copy stamps the life clock
}

TEST_F(PlayerPersistenceTest, DamagedSavesAreKeptAsideAndTheGameStartsFresh) {
    velmora::PlayerData_PB good = minimalMessage();
    good.mutable_economydata()->set_totalcoins(1234);
    good.set_name("Saved");
    // Serves twice: as raw material for a damaged case, and at the end as a copy that must load,
    // which shows that the damage alone caused the refusals.
    const std::string goodText = encodeMessage(good);

    velmora::PlayerData_PB noLevel = good;
    // A zero is left out when the message is serialized, so this case has no level field in its
    // bytes at all.
    noLevel.set_level(0);
    velmora::PlayerData_PB levelTooHigh = good;
    // The fixture sets the last level to 30, so 31 is the first value that must be refused.
    levelTooHigh.set_level(31);
    std::string badUtf8Bytes;
    {
        velmora::PlayerData_PB m = good;
        // The byte 0xFF cannot occur in UTF-8. Serializing still yields bytes, but a string field
        // with such content is refused on parsing.
        m.set_name("Bad\xFF");
        m.SerializePartialToString(&badUtf8Bytes);
    }
    std::string truncated;
    good.SerializeToString(&truncated);
    // economyData has the highest field number of those set and is written last. Cutting two bytes
    // leaves it shorter than its declared length, so the parser runs out of input.
    truncated.resize(truncated.size() - 2);

    // Each case names the text to store and the reason expected in the statistics. The foreign
    // character sits between two complete groups of four, so a decoder that skipped it would
    // recover the good message. That makes refusing it a real check.
    struct Case {
        const char* what;
        std::string text;
        const char* reason;  // as counted under "error_log"
    } cases[] = {
        {"not base64", "%%%not base64%%%", "not base64"},
        {"foreign character inside", goodText.substr(0, 4) + "!" + goodText.substr(4),
         "not base64"},
        {"bytes that do not parse", encode("\x0a\x05" "ab"), "does not parse"},
        {"truncated message", encode(truncated), "does not parse"},
        {"name not UTF-8", encode(badUtf8Bytes), "does not parse"},
        {"no level", encodeMessage(noLevel), "no valid level"},
        {"level beyond the last", encodeMessage(levelTooHigh), "no valid level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Comes before the settings are changed, so player() below builds a new game that reads
        // the damaged text. With the old game still running it would return the existing player
        // and load nothing.
        shutdown();
        settings().deleteValueForKey(Player::kDamagedPlayerDataKey);
        settings().setStringForKey(Player::kPlayerDataKey, c.text);
        // The level also has its own key outside the message. With the message refused, the new
        // player takes level 7 from there while the other values checked are fresh.
        settings().setIntegerForKey(Player::kGameLevelKey, 7);
        engine::LogCapture::clear();

        Player* p = player();
        EXPECT_EQ(p->getCoins(), 3000);  // the fresh values, nothing of the damaged text
        EXPECT_NE(p->getPlayerName(), "Saved");
        EXPECT_EQ(p->getCurrentLevel(), 7);
        // Kept character for character, not decoded or repaired, so nothing of the original is
        // lost.
        EXPECT_EQ(settings().getStringForKey(Player::kDamagedPlayerDataKey, ""), c.text);
        EXPECT_TRUE(engine::LogCapture::contains("kept under \"player_data_damaged\""));
        // The counter carries the reason, so the different kinds of damage can be told apart in
        // the statistics.
        EXPECT_TRUE(velmora_test::hasQueuedStat(
            std::string("count error_log|swirlet_player_data|1|") + c.reason + "|"));
        EXPECT_FALSE(p->restorePlayer());

        // The next save writes a sound copy and the damaged one stays aside.
        p->persistData(false);
        velmora::PlayerData_PB saved;
        EXPECT_TRUE(saved.ParseFromString(savedBytes()));
        EXPECT_EQ(saved.economydata().totalcoins(), 3000);
        EXPECT_EQ(settings().getStringForKey(Player::kDamagedPlayerDataKey, ""), c.text);
    }

    // A damaged copy offered to the running player changes nothing.
    Player* p = player();
    // 777 differs from both the fresh 3000 and the 1234 in goodText, so the balance shows whether
    // a load was refused, reset the player or went through.
    p->setCoins(777, false);
    EXPECT_FALSE(p->loadPlayer("%%%", true));
    EXPECT_EQ(p->getCoins(), 777);
    EXPECT_TRUE(p->loadPlayer(goodText, true));
    EXPECT_EQ(p->getCoins(), 1234);
}

TEST_F(PlayerPersistenceTest, InvalidUtf8TextsAreRepairedSoTheSaveParses) {
    Player* p = player();
    p->setPlayerName("Ann\xFF");
    // 0xC3 opens a two-byte sequence that has no second byte here. It covers text cut off inside a
    // character, unlike 0xFF and 0xFE, which are invalid anywhere.
    p->setInstallSource("src\xC3");
    p->setSessionToken("tok\xFE");
    p->persistData(false);
    velmora::PlayerData_PB saved;
    // One string field with invalid UTF-8 would make the whole parse fail, so this also covers the
    // session token, whose text is not compared.
    ASSERT_TRUE(saved.ParseFromString(savedBytes()));
    // The bad byte becomes U+FFFD, three bytes in UTF-8, so the name grows from four bytes to six.
    EXPECT_EQ(saved.name(), "Ann\xEF\xBF\xBD");
    Player* again = restart();
    EXPECT_EQ(again->getPlayerName(), "Ann\xEF\xBF\xBD");
    EXPECT_EQ(again->getInstallSource(), "src\xEF\xBF\xBD");
}

TEST_F(PlayerPersistenceTest, CloudCopyOnlyForRegisteredPlayersWhenDueOrForced) {
    // The log line is the measure of a cloud attempt, so the counts below are totals since the
    // start of the test and grow by one with each copy.
    const std::string attempt = "Progress : Attempting remote store of progress";
    Player* p = player();
    p->persistData(true);
    EXPECT_EQ(engine::LogCapture::count(attempt), 0u);  // never for an unregistered player

    // No server answers here: each copy sent stands for a successful exchange.
    auto answered = [] {
        // Runs after an attempt so that the next save meets a finished exchange and a free request
        // lock. Whether that save sends a copy then depends only on the time and the force flag.
        GameManager::getInstance()->blobSynced();
        ProgressManager::getInstance()->requestLock().unlock();
    };
    p->setPlayerRegistered(true);
    p->persistData(false);  // the first save of a run is due
    EXPECT_EQ(engine::LogCapture::count(attempt), 1u);
    answered();
    // Five minutes after the last exchange a normal save stays local, but the forced one right
    // after it still goes out.
    setNow(kNow + 5 * 60);
    p->persistData(false);
    EXPECT_EQ(engine::LogCapture::count(attempt), 1u);  // saved locally only
    p->persistData(true);
    EXPECT_EQ(engine::LogCapture::count(attempt), 2u);
    answered();
    // The second exchange was answered at minute 5, so the clock goes to minute 20 to leave 15
    // minutes since then, which makes a normal save due again.
    setNow(kNow + 5 * 60 + 15 * 60);
    p->persistData(false);
    EXPECT_EQ(engine::LogCapture::count(attempt), 3u);
}

TEST_F(PlayerPersistenceTest, ResetAndRegistration) {
    Player* p = player();
    // The setters up to setInstallTimeFlag move values away from their starting state, so the
    // checks after resetData() cannot pass merely because nothing had changed.
    p->setCurrentLevelForce(6);
    p->addLevelTry(5);
    p->setSessionCount(4);
    p->setCoins(100, true);
    p->setLife(1, false);
    p->setInstallTimeFlag(1);
    ASSERT_TRUE(p->resetData());
    EXPECT_EQ(p->getPlayerName(), "");
    EXPECT_EQ(p->getCurrentLevel(), 1);
    EXPECT_TRUE(p->getAllLevelData().empty());
    EXPECT_EQ(p->getInstallTime(), -1);
    EXPECT_EQ(p->getSessionCount(), 0);
    EXPECT_EQ(p->getCoins(), 3000);
    EXPECT_EQ(p->getEarnedCoins(), 100);  // the paid share stays
    EXPECT_EQ(p->getLivesLeft(), 5);
    EXPECT_EQ(lifeClockStamp(), kNow);
    velmora::PlayerData_PB saved;
    // No persistData call precedes this: resetData() has to write the save itself, or a restart
    // would bring the old progress back. The same holds for registerUser() below.
    ASSERT_TRUE(saved.ParseFromString(savedBytes()));
    EXPECT_EQ(saved.economydata().totalcoins(), 3000);

    ASSERT_TRUE(p->registerUser("Neo", "+1555"));
    EXPECT_EQ(p->getPlayerName(), "Neo");
    EXPECT_EQ(p->getPhoneNumber(), "+1555");
    EXPECT_EQ(p->getInstallTime(), 1);
    // Registration clears the earned coins that the reset above left at 100.
    EXPECT_EQ(p->getEarnedCoins(), 0);
    // Parsing clears the message first, so nothing from the earlier save remains in it.
    ASSERT_TRUE(saved.ParseFromString(savedBytes()));
    EXPECT_EQ(saved.name(), "Neo");
}

// The saved bytes read field by field against the schema file itself, through
// a descriptor built at run time, without the generated classes.
class PlayerSchemaTest : public PlayerPersistenceTest {
protected:
    void SetUp() override {
        // The base set-up runs first, as it prepares the fixture that the rest builds on. A fatal
        // failure in any later step makes GoogleTest skip the test body, so no test runs with
        // type_ or factory_ unset.
        PlayerPersistenceTest::SetUp();
        const std::string set = tempDir() + "/velmora.desc";
        // protoc must be found on the PATH. Its error output is redirected to standard output, so
        // it appears together with the other output of the test.
        const std::string command = "protoc --descriptor_set_out=" + set + " -I " + sourceDir() +
                                    "/proto " + sourceDir() + "/proto/velmora.proto 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::FILE* file = std::fopen(set.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        std::string bytes;
        // The descriptor set is binary, so each block is appended with the count just read.
        // Treating the buffer as a C string would stop at the first zero byte.
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
        std::fclose(file);
        google::protobuf::FileDescriptorSet files;
        ASSERT_TRUE(files.ParseFromString(bytes));
        ASSERT_EQ(files.file_size(), 1);
        // protoc writes imported files into the set only on request, and an import missing from
        // the pool makes BuildFile return null. This therefore works as long as the schema imports
        // nothing.
        ASSERT_NE(pool_.BuildFile(files.file(0)), nullptr);
        type_ = pool_.FindMessageTypeByName("velmora.PlayerData_PB");
        ASSERT_NE(type_, nullptr);
        factory_ = std::make_unique<google::protobuf::DynamicMessageFactory>(&pool_);
    }

    std::unique_ptr<google::protobuf::Message> newMessage() {
        // New() hands ownership to the caller. The message must be gone before the factory that
        // made its type; locals of a test are, since the fixture outlives the test body.
        return std::unique_ptr<google::protobuf::Message>(factory_->GetPrototype(type_)->New());
    }

    // Declared before factory_ so that it is destroyed after it: the factory's message types refer
    // to descriptors owned by this pool.
    google::protobuf::DescriptorPool pool_;
    const google::protobuf::Descriptor* type_ = nullptr;
    std::unique_ptr<google::protobuf::DynamicMessageFactory> factory_;
};

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// Looks the field up by its schema name and reports an unknown one together with the message type.
// EXPECT is used because ASSERT needs a function that returns void.
const FieldDescriptor* field(const Message& m, const char* name) {
    const FieldDescriptor* f = m.GetDescriptor()->FindFieldByName(name);
    EXPECT_NE(f, nullptr) << m.GetDescriptor()->full_name() << "." << name;
    return f;
}
// Reflection getters demand the exact field type, and GetInt64 on an int32 field is a fatal error.
// Picking int64Of or int32Of is therefore also a check of the declared type.
int64_t int64Of(const Message& m, const char* name) {
    return m.GetReflection()->GetInt64(m, field(m, name));
}
int32_t int32Of(const Message& m, const char* name) {
    return m.GetReflection()->GetInt32(m, field(m, name));
}
std::string textOf(const Message& m, const char* name) {
    return m.GetReflection()->GetString(m, field(m, name));
}
bool boolOf(const Message& m, const char* name) {
    return m.GetReflection()->GetBool(m, field(m, name));
}
float floatOf(const Message& m, const char* name) {
    return m.GetReflection()->GetFloat(m, field(m, name));
}
// For a sub-message that is absent, reflection returns the default instance, whose fields read as
// zero. Use has() where presence itself matters.
const Message& sub(const Message& m, const char* name) {
    return m.GetReflection()->GetMessage(m, field(m, name));
}
int count(const Message& m, const char* name) {
    return m.GetReflection()->FieldSize(m, field(m, name));
}
// For singular fields only, while count() serves repeated ones. A plain number or bool without
// presence tracking counts as present only when it is not zero.
bool has(const Message& m, const char* name) {
    return m.GetReflection()->HasField(m, field(m, name));
}
const Message& at(const Message& m, const char* name, int i) {
    return m.GetReflection()->GetRepeatedMessage(m, field(m, name), i);
}

TEST_F(PlayerSchemaTest, TopLevelFieldsHaveTheirNumbersAndTypes) {
    using T = FieldDescriptor;
    // Number, type and repetition decide how stored bytes are read, so a changed row would make
    // existing saves lose or misread that field. Names matter only to lookups by name.
    struct Row {
        const char* name;
        int number;
        T::Type type;
        bool repeated;
    } rows[] = {
        {"name", 1, T::TYPE_STRING, false},
        {"life", 2, T::TYPE_INT32, false},
        {"coins", 3, T::TYPE_INT32, false},
        {"cash", 4, T::TYPE_INT32, false},
        {"level", 5, T::TYPE_INT32, false},
        {"phoneNum", 6, T::TYPE_STRING, false},
        {"levelInfo", 11, T::TYPE_MESSAGE, true},
        {"inventoryData", 12, T::TYPE_MESSAGE, true},
        {"lifeReward", 13, T::TYPE_MESSAGE, false},
        {"soundSettings", 15, T::TYPE_MESSAGE, false},
        {"authSettings", 16, T::TYPE_MESSAGE, false},
        {"experiments", 17, T::TYPE_MESSAGE, true},
        {"isRegistered", 21, T::TYPE_BOOL, false},
        {"shareItIncentiveData", 23, T::TYPE_MESSAGE, false},
        {"versionCode", 24, T::TYPE_INT64, false},
        {"flags", 25, T::TYPE_MESSAGE, false},
        {"adminMetaData", 26, T::TYPE_MESSAGE, false},
        {"giftMessageData", 27, T::TYPE_MESSAGE, true},
        {"globalLeaderboardLevel", 31, T::TYPE_INT32, false},
        {"rewardedAdsIncentivizationData", 32, T::TYPE_MESSAGE, false},
        {"lastSyncTS", 33, T::TYPE_INT64, false},
        {"economyData", 34, T::TYPE_MESSAGE, false},
        {"currentLevelTuningData", 35, T::TYPE_MESSAGE, false},
        {"purchaseInfo", 36, T::TYPE_MESSAGE, false},
        {"purchaseHistory", 37, T::TYPE_MESSAGE, true},
        {"dailySpinRewardedDates", 38, T::TYPE_STRING, true},
    };
    // The loop below finds only the listed fields. The count makes the test fail when the schema
    // gains a field that has no row here.
    EXPECT_EQ(type_->field_count(), static_cast<int>(std::size(rows)));
    for (const Row& r : rows) {
        const FieldDescriptor* f = type_->FindFieldByName(r.name);
        ASSERT_NE(f, nullptr) << r.name;
        EXPECT_EQ(f->number(), r.number) << r.name;
        EXPECT_EQ(f->type(), r.type) << r.name;
        EXPECT_EQ(f->is_repeated(), r.repeated) << r.name;
    }
    EXPECT_EQ(type_->nested_type_count(), 20);
    // First and last are checked by index, so together with the count this fixes the ends of the
    // declaration order.
    EXPECT_EQ(type_->nested_type(0)->name(), "lifeReward_PB");
    EXPECT_EQ(type_->nested_type(19)->name(), "purchaseLog_PB");
}

TEST_F(PlayerSchemaTest, SavedBytesDecodeFieldByField) {
    Player* p = player();
    fillEveryCarriedItem(p);
    setNow(kNow + 30);
    p->persistData(false);
    const std::string bytes = savedBytes();

    auto decoded = newMessage();
    ASSERT_TRUE(decoded->ParseFromString(bytes));
    const Message& m = *decoded;
    // An unknown field would mean that the game saved something the schema file does not declare.
    EXPECT_TRUE(m.GetReflection()->GetUnknownFields(m).empty());
    // Written in field-number order, nothing more and nothing less.
    EXPECT_EQ(m.SerializeAsString(), bytes);

    EXPECT_EQ(textOf(m, "name"), "Tester");
    EXPECT_EQ(int32Of(m, "life"), 3);
    EXPECT_FALSE(has(m, "coins"));  // never written
    EXPECT_EQ(int32Of(m, "cash"), 12);
    EXPECT_EQ(int32Of(m, "level"), 3);
    EXPECT_EQ(textOf(m, "phoneNum"), "+15550100");
    EXPECT_TRUE(boolOf(m, "isRegistered"));
    EXPECT_EQ(int64Of(m, "versionCode"), 42);
    EXPECT_EQ(int32Of(m, "globalLeaderboardLevel"), 2);
    EXPECT_EQ(int64Of(m, "lastSyncTS"), kNow + 30);

    // Level 3 is the current level but has no record yet, so only levels 1 and 2 are listed, in
    // ascending order.
    ASSERT_EQ(count(m, "levelInfo"), 2);
    const Message& level2 = at(m, "levelInfo", 1);
    EXPECT_EQ(int32Of(level2, "id"), 2);
    EXPECT_EQ(int32Of(level2, "highScore"), 450);
    EXPECT_EQ(int32Of(level2, "tries"), 2);
    EXPECT_EQ(int32Of(level2, "succCount"), 0);
    EXPECT_EQ(int32Of(level2, "failCount"), 1);
    EXPECT_EQ(int32Of(level2, "exitCount"), 1);
    EXPECT_EQ(int32Of(at(m, "levelInfo", 0), "leaderboardScore"), 900);

    ASSERT_EQ(count(m, "inventoryData"), 2);
    EXPECT_EQ(int32Of(at(m, "inventoryData", 0), "id"), 1);
    EXPECT_EQ(int32Of(at(m, "inventoryData", 0), "qty"), 4);
    EXPECT_EQ(int32Of(at(m, "inventoryData", 1), "qty"), 5);

    // The stamps in this test separate two moments: the reward was given at kNow, while lastSyncTS
    // above holds the save time, 30 seconds later.
    EXPECT_EQ(int64Of(sub(m, "lifeReward"), "rewardedTs"), kNow);
    EXPECT_EQ(int64Of(sub(m, "lifeReward"), "rewardDuration"), 600);

    const Message& sound = sub(m, "soundSettings");
    EXPECT_FALSE(boolOf(sound, "soundOn"));
    EXPECT_TRUE(boolOf(sound, "effectsOn"));
    EXPECT_FLOAT_EQ(floatOf(sound, "soundLevel"), 0.25f);
    EXPECT_FLOAT_EQ(floatOf(sound, "effectsLevel"), 0.5f);

    const Message& auth = sub(m, "authSettings");
    EXPECT_EQ(textOf(auth, "qid"), "q-1");
    EXPECT_EQ(textOf(auth, "playerId"), "p-1");
    EXPECT_EQ(textOf(auth, "sessionToken"), "tok-SECRET-123");
    EXPECT_EQ(int64Of(auth, "tokenExpiry"), kNow + 3600);
    EXPECT_EQ(textOf(auth, "deviceId"), "d-1");
    EXPECT_EQ(textOf(auth, "anonPassword"), "pw-SECRET-456");
    EXPECT_EQ(int64Of(auth, "sessionCount"), 7);
    EXPECT_TRUE(boolOf(auth, "accKitConnected"));
    EXPECT_TRUE(boolOf(auth, "fbLoginConnected"));

    // Experiments in ascending name order, each value as its {"val":...} document.
    std::map<std::string, std::string> experiments;
    std::string previous;
    // previous starts empty and the comparison is strict, so an empty name, a repeated one or one
    // out of order fails here.
    for (int i = 0; i < count(m, "experiments"); ++i) {
        const Message& e = at(m, "experiments", i);
        EXPECT_LT(previous, textOf(e, "expVarName"));
        previous = textOf(e, "expVarName");
        experiments[previous] = textOf(e, "expVarVal");
    }
    EXPECT_EQ(experiments.at("LEADERBOARD_SET"), "{\"val\":false}");
    EXPECT_EQ(experiments.at("CUSTOM"), "{\"val\":\"abc\"}");
    // This variable was not set by the fill, so the save also carries values still at their
    // default, with numbers written without quotes.
    EXPECT_EQ(experiments.at("DYNAMIC_TUNING_START_LEVEL"), "{\"val\":10}");

    const Message& shareIt = sub(m, "shareItIncentiveData");
    EXPECT_EQ(textOf(shareIt, "installSource"), "shareit_abc");
    EXPECT_EQ(textOf(shareIt, "installPin"), "P1");
    ASSERT_EQ(count(shareIt, "shareItPins"), 2);
    EXPECT_EQ(textOf(at(shareIt, "shareItPins", 0), "pin"), "PIN1");
    EXPECT_EQ(int64Of(at(shareIt, "shareItPins", 0), "ts"), kNow);
    EXPECT_EQ(int64Of(at(shareIt, "shareItPins", 1), "ts"), 0);
    ASSERT_EQ(count(shareIt, "receivedRewardsDeviceIds"), 2);
    EXPECT_EQ(textOf(at(shareIt, "receivedRewardsDeviceIds", 0), "deviceId"), "dev-a");

    const Message& flags = sub(m, "flags");
    EXPECT_EQ(int32Of(flags, "ftueType"), 1);
    EXPECT_EQ(int32Of(flags, "levelProgressionType"), 1);

    const Message& admin = sub(m, "adminMetaData");
    ASSERT_EQ(count(admin, "adminInvAdd"), 2);
    // Grant 9 was added first but is saved after 5, and each entry keeps its own stamp: kNow - 10
    // belongs to 9.
    EXPECT_EQ(int64Of(at(admin, "adminInvAdd", 0), "reqId"), 5);
    EXPECT_EQ(int64Of(at(admin, "adminInvAdd", 1), "reqId"), 9);
    EXPECT_EQ(int64Of(at(admin, "adminInvAdd", 1), "ts"), kNow - 10);
    ASSERT_EQ(count(admin, "adminEconAdd"), 1);
    EXPECT_EQ(int64Of(at(admin, "adminEconAdd", 0), "reqId"), 3);

    ASSERT_EQ(count(m, "giftMessageData"), 2);
    EXPECT_EQ(textOf(at(m, "giftMessageData", 0), "fbId"), "fb-1");
    EXPECT_EQ(int64Of(at(m, "giftMessageData", 0), "giftId"), 1);
    // The gift's kind is stored as a bool: kind 1 gives true and kind 0 gives false.
    EXPECT_TRUE(boolOf(at(m, "giftMessageData", 0), "mode"));
    EXPECT_FALSE(boolOf(at(m, "giftMessageData", 1), "mode"));

    const Message& ads = sub(m, "rewardedAdsIncentivizationData");
    EXPECT_EQ(int64Of(ads, "totalIncentivizationCount"), 2);
    EXPECT_EQ(int64Of(ads, "todayIncentivizationCount"), 2);
    // The views were counted at kNow, but the stamp is taken when saving, hence the extra 30
    // seconds.
    EXPECT_EQ(int64Of(ads, "lastIncentivizationTS"), kNow + 30);

    const Message& economy = sub(m, "economyData");
    EXPECT_EQ(int64Of(economy, "earnedCoins"), 1500);
    EXPECT_EQ(int64Of(economy, "totalCoins"), 4000);
    EXPECT_EQ(int64Of(economy, "lastIncentivizedMapId"), 3);
    ASSERT_EQ(count(economy, "bundlePacksData"), 2);
    EXPECT_EQ(textOf(at(economy, "bundlePacksData", 0), "bundlePackId"), "pack_a");
    EXPECT_EQ(int64Of(at(economy, "bundlePacksData", 0), "purchasedAt"), kNow);

    const Message& tuning = sub(m, "currentLevelTuningData");
    EXPECT_EQ(int32Of(tuning, "id"), 3);
    EXPECT_EQ(int32Of(tuning, "assistanceFactor"), 2);
    EXPECT_EQ(int32Of(tuning, "failCount"), 1);
    EXPECT_EQ(int32Of(tuning, "levelCompletionPercentage"), 55);

    const Message& purchases = sub(m, "purchaseInfo");
    EXPECT_EQ(int64Of(purchases, "numTransactions"), 2);
    EXPECT_EQ(int64Of(purchases, "lastPaidTs"), kNow);
    EXPECT_FLOAT_EQ(floatOf(purchases, "totalPaidUSD"), 0.99f + 5.5f);

    ASSERT_EQ(count(m, "purchaseHistory"), 2);
    const Message& r1 = at(m, "purchaseHistory", 0);  // ascending receipt id
    EXPECT_EQ(textOf(r1, "receiptId"), "R-1");
    EXPECT_EQ(int64Of(r1, "ts"), kNow);
    EXPECT_EQ(textOf(r1, "currencySymbol"), "EUR");
    // The lookup needs the field name exactly as the schema spells it.
    EXPECT_EQ(textOf(r1, "paidAmout"), "4,99 EUR");
    EXPECT_EQ(int64Of(r1, "grantedCoins"), 500);
    // trackPurchase records the purchase without paying it out: the total is still 1500 + 2500 =
    // 4000, without the 500 granted coins.
    EXPECT_EQ(int64Of(r1, "currTotalCoins"), 4000);
    EXPECT_EQ(textOf(r1, "otherRewards"), "life: 7200");
    EXPECT_EQ(textOf(r1, "prodId"), "starter");

    ASSERT_EQ(count(m, "dailySpinRewardedDates"), 3);
    EXPECT_EQ(m.GetReflection()->GetRepeatedString(m, field(m, "dailySpinRewardedDates"), 0),
              "01-01-2026");
}

TEST_F(PlayerSchemaTest, FreshSaveLeavesZeroValuesOut) {
    player()->persistData(false);
    auto decoded = newMessage();
    ASSERT_TRUE(decoded->ParseFromString(savedBytes()));
    const Message& m = *decoded;
    EXPECT_FALSE(has(m, "versionCode"));
    EXPECT_FALSE(has(m, "cash"));
    EXPECT_FALSE(has(m, "isRegistered"));
    EXPECT_FALSE(has(m, "coins"));
    EXPECT_FALSE(has(sub(m, "shareItIncentiveData"), "installSource"));
    EXPECT_FALSE(has(sub(m, "rewardedAdsIncentivizationData"), "lastIncentivizationTS"));
    // The starting value is -1, not 0, so this field is written even for a player who has not
    // bought anything.
    EXPECT_EQ(int64Of(sub(m, "purchaseInfo"), "lastPaidTs"), -1);
    // Present sub-messages are written even when all their fields are zero.
    EXPECT_TRUE(has(m, "adminMetaData"));
    EXPECT_TRUE(has(m, "lifeReward"));
    // The three date slots are saved although no date was added here. A repeated field keeps its
    // entries whatever they contain.
    EXPECT_EQ(count(m, "dailySpinRewardedDates"), 3);
}

TEST_F(PlayerSchemaTest, AMessageBuiltFromTheSchemaAloneLoads) {
    auto message = newMessage();
    Message& m = *message;
    // This reflection object serves the top-level message only. Each sub-message below is filled
    // through its own, and the pointers returned for them stay owned by the parent.
    const auto* r = m.GetReflection();
    r->SetString(&m, field(m, "name"), "Other");
    r->SetInt32(&m, field(m, "life"), 2);
    r->SetInt32(&m, field(m, "level"), 9);
    Message* economy = r->MutableMessage(&m, field(m, "economyData"));
    economy->GetReflection()->SetInt64(economy, field(*economy, "totalCoins"), 4321);
    Message* item = r->AddMessage(&m, field(m, "inventoryData"));
    item->GetReflection()->SetInt32(item, field(*item, "id"), 1);
    item->GetReflection()->SetInt32(item, field(*item, "qty"), 3);
    Message* exp = r->AddMessage(&m, field(m, "experiments"));
    exp->GetReflection()->SetString(exp, field(*exp, "expVarName"), "STARTER_PACK");
    exp->GetReflection()->SetString(exp, field(*exp, "expVarVal"), "{\"val\":false}");
    r->AddString(&m, field(m, "dailySpinRewardedDates"), "05-01-2026");
    // Stored before restart() so that the new game loads it. No player state was saved earlier in
    // this test, so the values checked below come from this message.
    settings().setStringForKey(Player::kPlayerDataKey, encode(m.SerializeAsString()));

    Player* p = restart();
    EXPECT_EQ(p->getPlayerName(), "Other");
    EXPECT_EQ(p->getLivesLeft(), 2);
    EXPECT_EQ(p->getCurrentLevel(), 9);
    EXPECT_EQ(p->getCoins(), 4321);
    EXPECT_EQ(p->getItemCount(1), 3);
    EXPECT_FALSE(QXPManager::getInstance()->getExperimentVariableBool("STARTER_PACK"));
    EXPECT_EQ(p->getDailySpinRewardedDates()[0], "05-01-2026");
}

}  // namespace
