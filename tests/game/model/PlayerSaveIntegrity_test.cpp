/*
 * Checks that a player's progress survives damaged, missing, unchecked and half-written saves. The
 * tests write saves through the player or plant hand-built ones in the settings store, change the
 * stored keys or make a write fail, then start the game again and read what comes back. Distinct
 * coin amounts tell which copy was loaded: the current save, the previous good one or fresh
 * values. The store outlives a restart, while the player object is made anew from it, so the store
 * has to be changed before the game starts again.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/base/Log.h"
#include "game/model/Level.h"
#include "game/model/PlayerFixture.h"
#include "game/model/SaveChecksum.h"
#include "game/utils/Utilities.h"
#include "protobuf/gen/velmora.pb.h"
#include "services/Base64.h"

namespace {

using velmora_test::PlayerFixture;

std::string encode(const std::string& bytes) {
    return base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()),
                         static_cast<unsigned int>(bytes.size()));
}

// player() also serves as the start of a run: called after shutdown(), it loads what the store
// holds at that moment, so planted or damaged keys must be in place before the call.
class PlayerSaveIntegrityTest : public PlayerFixture {
protected:
    // Two confirmed saves: 1111 coins, then 2222 coins.
    void saveTwice() {
        // The order matters: the second save moves the first to the previous-copy keys, which
        // leaves 2222 as the current save and 1111 as the one to fall back to.
        Player* p = player();
        p->setCoins(1111, false);
        p->persistData(false);
        p->setCoins(2222, false);
        p->persistData(false);
    }
    std::string stored(const char* key) { return settings().getStringForKey(key, ""); }
    // The result differs from c and stays inside the Base64 alphabet, so a check of the characters
    // alone does not notice the damage: 'A' becomes 'B', 'x' becomes 'A'.
    static char otherBase64Char(char c) { return c == 'A' ? 'B' : 'A'; }

    // A save of the coins during which the process dies at the step-th write
    // to the settings store (counted from 1; a step past the save's last write
    // lets it finish). Answers whether the save was confirmed.
    bool saveKilledAt(int coins, int step) {
        using Fault = engine::SettingsStore::WriteFault;
        // The hook captures by value, and its captures are const inside it; through shared
        // pointers it can still count the writes and report the kill back to this function.
        auto writes = std::make_shared<int>(0);
        auto killed = std::make_shared<bool>(false);
        engine::SettingsStore::setWriteFaultHook([=](const std::string&) {
            // Counting before comparing makes the first write number 1. With step 2, write 1 goes
            // through, write 2 is the kill, and the count has passed the step by any later write.
            if (++*writes != step) return Fault::NONE;
            *killed = true;
            return Fault::KILL;
        });
        player()->setCoins(coins, false);
        player()->persistData(false);
        // The hook is global to the store class. Left in place, it would go on counting during the
        // next start and could fire there if the save had used fewer writes than step.
        engine::SettingsStore::setWriteFaultHook(nullptr);
        return !*killed;
    }
    // A new run, as at start-up: the level list not read yet.
    void startUpBeforeTheLevelList() {
        shutdown();
        CoreLibrary::Levels.clear();
        CoreLibrary::maxLevels = 0;
        Utilities::isLevelLoaded = false;
    }
    void forgetEverySave() {
        for (const char* key : {Player::kPlayerDataKey, Player::kPlayerDataChecksumKey,
                                Player::kPreviousPlayerDataKey, Player::kPreviousPlayerDataChecksumKey,
                                Player::kDamagedPlayerDataKey, Player::kUncheckedPlayerDataKey}) {
            settings().deleteValueForKey(key);
        }
    }
};

TEST_F(PlayerSaveIntegrityTest, EverySaveKeepsItsChecksumAndThePreviousGoodSave) {
    saveTwice();
    const std::string text = stored(Player::kPlayerDataKey);
    // The checksum is taken over the decoded message, not over its Base64 text, hence the decoding
    // before the comparison.
    EXPECT_EQ(stored(Player::kPlayerDataChecksumKey), saveChecksum(base64_decode(text)));
    const std::string previous = stored(Player::kPreviousPlayerDataKey);
    velmora::PlayerData_PB earlier;
    ASSERT_TRUE(earlier.ParseFromString(base64_decode(previous)));
    EXPECT_EQ(earlier.economydata().totalcoins(), 1111);
    EXPECT_EQ(stored(Player::kPreviousPlayerDataChecksumKey), saveChecksum(base64_decode(previous)));
    // "player_data" itself stays the Base64 of the message.
    velmora::PlayerData_PB current;
    ASSERT_TRUE(current.ParseFromString(base64_decode(text)));
    EXPECT_EQ(current.economydata().totalcoins(), 2222);
}

TEST_F(PlayerSaveIntegrityTest, DamagedSavesFallBackToThePreviousGoodSaveThenToFreshValues) {
    struct Case {
        const char* what;
        // Damages the stored keys of two good saves (1111 coins before 2222).
        std::function<void(engine::SettingsStore&)> damage;
        int coins;              // what the next start shows
        bool damagedKeptAside;  // the current text kept under "player_data_damaged"
    };
    auto setKey = [](const char* key, const std::string& v) {
        return [key, v](engine::SettingsStore& t) { t.setStringForKey(key, v); };
    };
    auto changeOneChar = [](const char* key, size_t at) {
        return [key, at](engine::SettingsStore& t) {
            std::string s = t.getStringForKey(key, "");
            // The position wraps round the length, so 1000 falls inside a shorter text too: with
            // 300 characters it is position 100. The key must hold some text, as a remainder by
            // zero is undefined.
            s[at % s.size()] = otherBase64Char(s[at % s.size()]);
            t.setStringForKey(key, s);
        };
    };
    auto truncate = [](const char* key) {
        return [key](engine::SettingsStore& t) {
            std::string s = t.getStringForKey(key, "");
            // Half the length, rounded down to a multiple of four, cuts between Base64 groups: 90
            // characters give 45, then 44. The rest has whole groups, so a broken last group
            // cannot give the loss away.
            t.setStringForKey(key, s.substr(0, (s.size() / 2) & ~size_t{3}));
        };
    };
    auto both = [](std::function<void(engine::SettingsStore&)> a,
                   std::function<void(engine::SettingsStore&)> b) {
        return [a, b](engine::SettingsStore& t) { a(t); b(t); };
    };
    // The coins show which copy wins. A wrong checksum condemns even an intact text, so 1111 comes
    // back, while a missing one lets a readable text through with 2222. An unreadable text, a
    // mismatch or no text leads to the previous copy; fresh values follow when that copy is
    // unusable too.
    const Case cases[] = {
        {"one character changed", changeOneChar(Player::kPlayerDataKey, 20), 1111, true},
        {"one character changed near the end", changeOneChar(Player::kPlayerDataKey, 1000), 1111, true},
        {"truncated", truncate(Player::kPlayerDataKey), 1111, true},
        {"not base64", setKey(Player::kPlayerDataKey, "%%%not base64%%%"), 1111, true},
        {"checksum damaged", changeOneChar(Player::kPlayerDataChecksumKey, 3), 1111, true},
        {"checksum missing (an older build)",
         [](engine::SettingsStore& t) { t.deleteValueForKey(Player::kPlayerDataChecksumKey); },
         2222, false},
        {"checksum missing and the text damaged",
         both([](engine::SettingsStore& t) { t.deleteValueForKey(Player::kPlayerDataChecksumKey); },
              setKey(Player::kPlayerDataKey, "%%%")),
         1111, true},
        {"save missing", [](engine::SettingsStore& t) { t.deleteValueForKey(Player::kPlayerDataKey); },
         1111, false},
        {"both copies damaged",
         both(changeOneChar(Player::kPlayerDataKey, 20), changeOneChar(Player::kPreviousPlayerDataKey, 20)),
         Player::kFreshCoins, true},
        {"damaged with no previous copy",
         both(truncate(Player::kPlayerDataKey),
              [](engine::SettingsStore& t) { t.deleteValueForKey(Player::kPreviousPlayerDataKey); }),
         Player::kFreshCoins, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* key : {Player::kPlayerDataKey, Player::kPlayerDataChecksumKey,
                                Player::kPreviousPlayerDataKey, Player::kPreviousPlayerDataChecksumKey,
                                Player::kDamagedPlayerDataKey}) {
            settings().deleteValueForKey(key);
        }
        // Without this, saveTwice() would go on with the last case's player. The second shutdown
        // puts the damage between two runs.
        shutdown();
        saveTwice();
        shutdown();
        c.damage(settings());
        // Taken after the damage and before the start: the copy set aside must be this exact text,
        // even in the case where the checksum alone was wrong.
        const std::string damagedText = stored(Player::kPlayerDataKey);
        engine::LogCapture::clear();
        Player* p = restart();
        EXPECT_EQ(p->getCoins(), c.coins);
        if (c.damagedKeptAside) {
            EXPECT_EQ(stored(Player::kDamagedPlayerDataKey), damagedText);
        } else {
            EXPECT_EQ(stored(Player::kDamagedPlayerDataKey), "");
        }
        if (c.coins == 1111) {
            EXPECT_TRUE(engine::LogCapture::contains("restoring the previous good save"));
        } else if (c.coins == Player::kFreshCoins) {
            EXPECT_TRUE(engine::LogCapture::contains("starting from fresh values"));
        }

        // The next save is sound again and keeps the restored state as the previous good one.
        p->persistData(false);
        shutdown();
        EXPECT_EQ(restart()->getCoins(), c.coins);
    }
}

// Every one-character change of a real saved text either leaves its content
// as it was or is caught by the checksum (or the Base64 check before it).
TEST_F(PlayerSaveIntegrityTest, NoOneCharacterDamageLoadsChangedContent) {
    Player* p = player();
    p->setCoins(4000, false);
    p->setPlayerName("Saved Player");
    p->addItem(1, 12);
    p->persistData(false);
    const std::string text = stored(Player::kPlayerDataKey);
    const std::string checksum = stored(Player::kPlayerDataChecksumKey);
    const std::string bytes = base64_decode(text);
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    size_t changedContent = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        for (char c : alphabet) {
            if (c == text[i]) continue;
            std::string damaged = text;
            damaged[i] = c;
            const std::string decoded = base64_decode(damaged);
            // Some changes do no harm: the last character before padding carries bits that belong
            // to no byte, so "QQ==" and "QR==" can both decode to "A". Those are skipped and not
            // counted.
            if (decoded == bytes) continue;
            ++changedContent;
            ASSERT_NE(saveChecksum(decoded), checksum) << "position " << i << " as " << c;
        }
    }
    // Guards against a loop that skips nearly everything and so proves nothing. A text of 400
    // characters must yield more than 20000 changes that altered the content.
    EXPECT_GT(changedContent, text.size() * 50);
}

TEST_F(PlayerSaveIntegrityTest, ASaveWrittenByAnOlderBuildLoadsCheckedKeptAsideOnceNeverCertified) {
    velmora::PlayerData_PB message;
    message.set_level(4);
    message.set_life(99);
    message.mutable_economydata()->set_totalcoins(4321);
    const std::string older = encode(message.SerializeAsString());
    settings().setStringForKey(Player::kPlayerDataKey, older);
    engine::LogCapture::clear();
    Player* p = restart();
    EXPECT_EQ(p->getCoins(), 4321);
    EXPECT_EQ(p->getLivesLeft(), p->getMaxLife()) << "the range checks ran";
    EXPECT_TRUE(engine::LogCapture::contains("accepted unchecked"));
    for (const std::string& line : engine::LogCapture::lines())
        EXPECT_EQ(line.find(older), std::string::npos) << "the save's text is never logged";
    EXPECT_EQ(stored(Player::kUncheckedPlayerDataKey), older);

    // Its first save carries a checksum of its own, but the older text is not
    // made a "good" copy with one: nothing vouches for its content.
    p->persistData(false);
    EXPECT_FALSE(stored(Player::kPlayerDataChecksumKey).empty());
    EXPECT_EQ(stored(Player::kPreviousPlayerDataKey), "");
    EXPECT_EQ(stored(Player::kPreviousPlayerDataChecksumKey), "");
    EXPECT_EQ(restart()->getCoins(), 4321);

    // A second unchecked text later leaves the first one kept.
    message.mutable_economydata()->set_totalcoins(999);
    settings().setStringForKey(Player::kPlayerDataKey, encode(message.SerializeAsString()));
    // The stored checksum belongs to the save of 4321 coins. Left there, it would not match the
    // new text, and the start would treat that text as damaged instead of unchecked.
    settings().deleteValueForKey(Player::kPlayerDataChecksumKey);
    engine::LogCapture::clear();
    EXPECT_EQ(restart()->getCoins(), 999);
    EXPECT_TRUE(engine::LogCapture::contains("accepted unchecked"));
    EXPECT_EQ(stored(Player::kUncheckedPlayerDataKey), older);
}

// At start-up the level list is not read yet; a save without a checksum still
// meets the level bounds.
TEST_F(PlayerSaveIntegrityTest, AnOlderSaveMeetsTheLevelBoundsBeforeTheLevelListIsRead) {
    velmora::PlayerData_PB message;
    message.set_level(4);
    message.mutable_economydata()->set_totalcoins(4321);
    for (int id : {3, 70000}) message.add_levelinfo()->set_id(id);
    startUpBeforeTheLevelList();
    settings().setStringForKey(Player::kPlayerDataKey, encode(message.SerializeAsString()));
    Player* p = player();
    EXPECT_GT(CoreLibrary::maxLevels, 0);
    ASSERT_EQ(p->getAllLevelData().size(), 1u);
    EXPECT_EQ(p->getAllLevelData().begin()->first, 3);

    // A current level beyond the list is no save to load.
    message.set_level(70000);
    startUpBeforeTheLevelList();
    settings().setStringForKey(Player::kPlayerDataKey, encode(message.SerializeAsString()));
    // A level record beyond the list is dropped on its own, as above, but a current level beyond
    // it rejects the entire save. With no previous good copy to turn to, fresh values follow.
    EXPECT_EQ(player()->getCoins(), Player::kFreshCoins);
    EXPECT_EQ(stored(Player::kDamagedPlayerDataKey), encode(message.SerializeAsString()));
}

TEST_F(PlayerSaveIntegrityTest, ValuesOutsideTheirRangesAreBroughtInOnLoad) {
    velmora::PlayerData_PB message;
    message.set_level(3);
    message.set_name("Ranged");
    message.set_life(99);
    message.mutable_economydata()->set_totalcoins(4000);
    auto item = [&](int id, int qty) {
        auto* e = message.add_inventorydata();
        e->set_id(id);
        e->set_qty(qty);
    };
    item(1, 500);  // cap 99
    item(2, 3);
    item(77, 4);   // no such item
    item(2, 3);
    auto level = [&](int id, int score) {
        auto* e = message.add_levelinfo();
        e->set_id(id);
        e->set_highscore(score);
    };
    level(0, 10);
    level(5, 500);
    level(31, 10);  // beyond the last of 30
    level(-3, 10);
    settings().setStringForKey(Player::kPlayerDataKey, encode(message.SerializeAsString()));
    engine::LogCapture::clear();
    Player* p = restart();
    EXPECT_EQ(p->getLivesLeft(), p->getMaxLife());
    EXPECT_EQ(p->getItemCount(1), 99);
    EXPECT_EQ(p->getItemCount(2), 3);
    EXPECT_EQ(p->getInventory().count(77), 0u);
    ASSERT_EQ(p->getAllLevelData().size(), 1u);
    EXPECT_EQ(p->getAllLevelData().begin()->first, 5);
    EXPECT_EQ(p->getAllLevelData().begin()->second.highScore, 500);
    EXPECT_EQ(p->getCoins(), 4000);
    EXPECT_EQ(p->getPlayerName(), "Ranged");
    EXPECT_EQ(p->getCurrentLevel(), 3);
    // The six are the lives, the 500 of item 1, the unknown item 77 and the levels 0, 31 and -3.
    // The repeated item 2 is not among them; its count stays 3, not 6.
    EXPECT_TRUE(engine::LogCapture::contains("6 saved values were outside their ranges"));
}

TEST_F(PlayerSaveIntegrityTest, AValueInsideItsRangeIsLeftAlone) {
    velmora::PlayerData_PB message;
    message.set_level(2);
    // Six lives exceed the starting maximum of five. The load must know the reward devices before
    // it judges the lives, or it would cut a rightful one.
    message.set_life(6);
    // Five rewarding devices raise the maximum to six lives.
    for (const char* d : {"d1", "d2", "d3", "d4", "d5"}) {
        message.mutable_shareitincentivedata()->add_receivedrewardsdeviceids()->set_deviceid(d);
    }
    settings().setStringForKey(Player::kPlayerDataKey, encode(message.SerializeAsString()));
    engine::LogCapture::clear();
    Player* p = restart();
    EXPECT_EQ(p->getLivesLeft(), 6);
    EXPECT_FALSE(engine::LogCapture::contains("outside their ranges"));
}

// Stored levels another build or damage left as numbers no level can be.
TEST_F(PlayerSaveIntegrityTest, AStoredLevelThatIsNoLevelNumberReadsAsTheFirst) {
    // 4294967297 is 2^32 + 1 and would turn into 1 if cut to 32 bits, so the level alone does not
    // prove the refusal; the logged key does. The loop variable hides the stored() helper in this
    // test.
    for (const char* stored : {"nan", "inf", "1e300", "-1e300", "4294967297"}) {
        SCOPED_TRACE(stored);
        settings().setStringForKey(Player::kGameLevelKey, stored);
        engine::LogCapture::clear();
        EXPECT_EQ(restart()->getCurrentLevel(), 1);
        EXPECT_TRUE(engine::LogCapture::contains("game_level"));
        EXPECT_FALSE(engine::LogCapture::contains(stored));
    }
}

// A process killed during a save, many times over: the next start has the
// last confirmed save or the one under way, never less and never fresh values.
TEST_F(PlayerSaveIntegrityTest, KilledDuringASaveComesBackWithTheLastConfirmedSave) {
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        // The child must not inherit a running player: it starts its own on the same store, and
        // the parent starts one again after the kill.
        shutdown();
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            Player* p = player();
            for (int i = 1;; ++i) {
                p->setCoins(10000 + round * 1000 + i, false);
                p->persistData(false);
                // The number goes out after persistData() has returned, so what the parent reads
                // counts finished saves. An int is far below the size up to which a pipe write is
                // atomic, so no number arrives in halves.
                if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(1);
            }
        }
        // While the parent holds a write end, the pipe never reports its end, and the second read
        // loop would hang after the child is gone.
        close(fds[1]);
        int last = 0, n = 0;
        const int stopAt = 3 + round * 4;
        while (last < stopAt && read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) last = n;
        kill(child, SIGKILL);
        int status = 0;
        // Waiting first makes sure that the child writes no more. The reads after it collect saves
        // reported between the last read and the kill, without which last would be too low.
        waitpid(child, &status, 0);
        while (read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) last = n;
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status));
        // Takes the round's base off again: 12012 coins in round 2 are save 12. One more than the
        // last report is allowed, because a save may be stored before its number is sent.
        const int coins = player()->getCoins() - 10000 - round * 1000;
        EXPECT_GE(coins, last);
        EXPECT_LE(coins, last + 1);
    }
}

// Kills at every write of two saves in a row, each followed by a restart:
// the game always comes back with the last confirmed save or the one under
// way, never with fresh values.
TEST_F(PlayerSaveIntegrityTest, KillsAtEveryStepOfTwoSavesInARowNeverStartAfresh) {
    constexpr int kSteps = 6;  // past the last write of any save
    for (int first = 1; first <= kSteps; ++first) {
        for (int second = 1; second <= kSteps; ++second) {
            SCOPED_TRACE("killed at write " + std::to_string(first) + " then " +
                         std::to_string(second));
            forgetEverySave();
            shutdown();
            saveTwice();
            int confirmed = 2222;
            for (const auto& [coins, step] : {std::pair<int, int>{3333, first}, {4444, second}}) {
                if (saveKilledAt(coins, step)) confirmed = coins;
                engine::LogCapture::clear();
                const int loaded = restart()->getCoins();
                // A killed save may still come back whole if the kill fell late enough, so both
                // amounts are right. After a finished save the two are the same, and one answer is
                // left.
                ASSERT_TRUE(loaded == confirmed || loaded == coins) << "loaded " << loaded;
                ASSERT_FALSE(engine::LogCapture::contains("starting from fresh values"));
                // What this start loaded is now what the next kill must not lose: 3333 if the
                // interrupted save landed, otherwise still 2222.
                confirmed = loaded;
            }
        }
    }
}

// A full disk or a store error in the middle of a save: nothing of it lands.
TEST_F(PlayerSaveIntegrityTest, ASaveThatCannotBeStoredLeavesTheLastOneWholeAndSaysSo) {
    saveTwice();
    const std::string before = stored(Player::kPlayerDataKey);
    engine::SettingsStore::setWriteFaultHook([](const std::string& key) {
        return key == Player::kPlayerDataChecksumKey ? engine::SettingsStore::WriteFault::FAIL
                                                     : engine::SettingsStore::WriteFault::NONE;
    });
    engine::LogCapture::clear();
    player()->setCoins(5555, false);
    player()->persistData(false);
    engine::SettingsStore::setWriteFaultHook(nullptr);
    EXPECT_TRUE(engine::LogCapture::contains("the save could not be stored"));
    // The fault hits the write of the checksum alone, yet the text must be unchanged as well: a
    // new text beside the old checksum would read as damaged at the next start.
    EXPECT_EQ(stored(Player::kPlayerDataKey), before);
    EXPECT_EQ(restart()->getCoins(), 2222);
}

TEST_F(PlayerSaveIntegrityTest, ThousandsOfRandomKillsNeverLoseAConfirmedSave) {
    std::mt19937 random(20261229);
    std::uniform_int_distribution<int> step(1, 6);
    std::uniform_int_distribution<int> restartAnyway(0, 3);
    saveTwice();
    int confirmed = 2222;
    int kills = 0;
    // Finished saves do not count towards the 2000, so the number of rounds is higher. Each round
    // has its own amount, which makes an older save recognisable.
    for (int round = 1; kills < 2000; ++round) {
        const int coins = 10000 + round;
        if (saveKilledAt(coins, step(random))) {
            confirmed = coins;
            // Three times out of four the run goes on after a finished save, so that a later kill
            // also meets a player with several saves behind it.
            if (restartAnyway(random) != 0) continue;
        } else {
            ++kills;
        }
        const int loaded = restart()->getCoins();
        ASSERT_TRUE(loaded == confirmed || loaded == coins)
            << "round " << round << ": loaded " << loaded << ", confirmed " << confirmed;
        confirmed = loaded;
    }
}

}  // namespace
