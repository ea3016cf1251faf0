// The player's saved form: building PlayerData_PB from the player, applying
// one to it, the fresh-player values and the two whole-player resets.

#include <algorithm>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/SettingsStore.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/ItemManager.h"
#include "game/model/Player.h"
#include "game/model/SaveChecksum.h"
#include "game/model/Utf8.h"
#include "game/utils/Utilities.h"
#include "protobuf/gen/velmora.pb.h"
#include "services/Base64.h"
#include "services/QXPManager.h"

namespace {

// Used by keepDamagedSave once m_restored is set, so a damaged copy offered to a running player is
// filed apart from a damaged start-up save.
const char* const kDamagedRemoteDataKey = "player_data_damaged_remote";

// Keys under which buildMessage looks up m_tuning. They must match the spelling used where the map
// is filled: a mismatch raises no error, it just saves 0.
const char* const kTuneLevelId = "level_id";
const char* const kTuneFactor = "assistance_factor";
const char* const kTuneFailCount = "fail_count";
const char* const kTunePercent = "last_level_completion_percent";

engine::SettingsStore& store() { return *engine::SettingsStore::getInstance(); }

// A saved text stays parseable: invalid UTF-8 is repaired on the way out and
// reported by field name only (some fields are secrets).
std::string savedText(const std::string& text, const char* field) {
    if (isValidUtf8(text)) return text;
    engine::log("Persisting: repaired invalid UTF-8 in %s", field);
    return repairUtf8(text);
}

// Our own Base64 form: the alphabet, then at most two "=" closing a whole
// group. A foreign character inside is damage, not a shorter save.
bool isWellFormedBase64(const std::string& text) {
    // Trailing line breaks are left out of the length, so the group tests below count only the
    // encoded characters.
    size_t end = text.size();
    while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r')) --end;
    size_t i = 0;
    for (; i < end; ++i) {
        const char c = text[i];
        const bool inAlphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '+' || c == '/';
        if (!inAlphabet) break;
    }
    const size_t padding = end - i;
    // Whatever follows the first character outside the alphabet has to be "=", so a stray
    // character in the middle fails here, and so does data after the padding.
    for (size_t k = i; k < end; ++k) {
        if (text[k] != '=') return false;
    }
    if (padding > 2) return false;
    if (padding > 0 && end % 4 != 0) return false;
    // Four characters carry three bytes, and one left over carries just six bits, too few for a
    // byte. "QUI=" passes with i = 3 and one "=", and so does the unpadded "QUI". "QUJDR" fails
    // because 5 % 4 is 1, and "QUI==" has already failed above because its length of 5 is no whole
    // group. Empty text fails on i > 0.
    return i > 0 && i % 4 != 1;
}

}  // namespace

// At start-up: the stored save, else the previous good one, and only then
// fresh values.
bool Player::restorePlayer() {
    const std::string text = getPlayerData();
    const std::string previous = store().getStringForKey(kPreviousPlayerDataKey, "");
    // With nothing stored under either key this is a first start, and loadPlayer answers the empty
    // text with fresh values. A call on a player already restored takes the same way out and does
    // not try the previous save.
    if (m_restored || (text.empty() && previous.empty())) return loadPlayer(text, false);

    const std::string checksum = store().getStringForKey(kPlayerDataChecksumKey, "");
    // Without a checksum only the loader's own checks stand: the level
    // bounds among them need the level list, not yet read at start-up.
    if (!text.empty() && checksum.empty() && CoreLibrary::maxLevels <= 0) ensureLevelsLoaded();
    velmora::PlayerData_PB data;
    // checkSavedText parses as well as judges: when it returns null, data already holds the
    // message to apply.
    const char* damage = text.empty() ? "is missing" : checkSavedText(text, checksum, data);
    if (!damage) {
        if (checksum.empty()) acceptUncheckedSave(text);
        applyMessage(data, false);
        m_restored = true;
        return true;
    }
    // The previous save is examined only after the current one has failed, and against the
    // checksum stored beside it, not the current one.
    velmora::PlayerData_PB earlier;
    const char* earlierDamage =
        previous.empty()
            ? "is missing"
            : checkSavedText(previous, store().getStringForKey(kPreviousPlayerDataChecksumKey, ""),
                             earlier);
    // Both verdicts are known at this point and nothing has been applied yet, so a single log line
    // can give the damage together with what is done about it.
    const char* outcome = earlierDamage ? ", starting from fresh values" : ", restoring the previous good save";
    if (text.empty()) {
        engine::log("Player: saved data is missing%s", outcome);
    } else {
        // This has to run while m_restored is still false, because that flag selects the key the
        // text is kept under.
        keepDamagedSave(text, damage, outcome);
    }
    if (earlierDamage) {
        if (!previous.empty()) engine::log("Player: the previous good save %s too", earlierDamage);
        applyFreshDefaults();
    } else {
        applyMessage(earlier, false);
    }
    m_restored = true;
    // True means the player carries values from the previous save, false that both texts were
    // unusable and the player begins afresh.
    return !earlierDamage;
}

// restorePlayer calls this after the text has parsed and its level has passed. The copy is needed
// because the next persistData replaces the stored text.
void Player::acceptUncheckedSave(const std::string& text) {
    // The first such text is the one to go back to: a later one may already
    // carry what this build made of it.
    const bool keep = store().getStringForKey(kUncheckedPlayerDataKey, "").empty();
    if (keep) store().setStringForKey(kUncheckedPlayerDataKey, text);
    engine::log("Player: saved data has no checksum (an older build's save); accepted unchecked "
                "after the range checks%s",
                keep ? ", kept under \"player_data_unchecked\"" : "");
}

// ---------------------------------------------------------------- loading

const char* Player::checkSavedText(const std::string& text, const std::string& checksum,
                                   velmora::PlayerData_PB& data) const {
    // Returns null for a good text, otherwise a reason worded to complete the log line "saved data
    // ...". The form is tested before decoding, so base64_decode is not handed foreign characters
    // whose handling would decide what gets loaded.
    if (!isWellFormedBase64(text)) return "not base64";
    const std::string bytes = base64_decode(text);
    if (!data.ParseFromString(bytes)) {
        std::cerr << "Failed to parse player data." << std::endl;
        return "does not parse";
    }
    if (!isLoadableMessage(data)) return "no valid level";
    // Checked last, so a text that is plainly broken keeps its own reason.
    if (!checksum.empty() && checksum != saveChecksum(bytes)) return "checksum does not match";
    return nullptr;
}

// Applies a text for which the caller has no checksum. Empty text is not an error: it gives fresh
// values and true. False means the text was refused. stampLifeRegen is handed on through
// applyMessage to setLife.
bool Player::loadPlayer(const std::string& text, bool stampLifeRegen) {
    if (text.empty()) {
        applyFreshDefaults();
        m_restored = true;
        return true;
    }
    velmora::PlayerData_PB data;
    const char* damage = checkSavedText(text, "", data);
    if (damage) {
        // At start-up the player begins afresh; a damaged copy offered later
        // leaves the running player as it is.
        keepDamagedSave(text, damage, m_restored ? "" : ", starting from fresh values");
        if (!m_restored) {
            applyFreshDefaults();
            m_restored = true;
        }
        return false;
    }
    applyMessage(data, stampLifeRegen);
    m_restored = true;
    return true;
}

bool Player::isLoadableMessage(const velmora::PlayerData_PB& data) const {
    const int max = CoreLibrary::maxLevels;
    // A maxLevels of 0 or less means the level list has not been read, and then only the lower
    // bound counts. With 300 levels, 1 to 300 pass and 301 is refused; with maxLevels at 0, 301
    // passes as well. Level 0, which protobuf normally returns for an unset number, fails in both
    // cases.
    return data.level() >= 1 && (max <= 0 || data.level() <= max);
}

// Stores the text exactly as it came, then logs and counts the event. The reason goes to both the
// log and the event, the outcome to the log alone. Each key holds one text, so a later damaged
// save under the same key replaces the earlier one.
void Player::keepDamagedSave(const std::string& text, const char* reason, const char* outcome) {
    // Kept aside so the next save cannot overwrite the only copy unnoticed.
    const char* key = m_restored ? kDamagedRemoteDataKey : kDamagedPlayerDataKey;
    store().setStringForKey(key, text);
    engine::log("Player: saved data %s; kept under \"%s\"%s", reason, key, outcome);
    countEvent("error_log", "swirlet_player_data", std::to_string(CoreLibrary::currentLevel),
               reason, "", "", 1, "", "", 1);
}

// Returns the writes that turn the stored save into the previous good one, without writing
// anything itself, so persistData can put them in one transaction with the new save. It reads the
// store, so it must run before the new text goes in. An empty result leaves the previous pair as
// it is.
std::vector<std::pair<std::string, std::string>> Player::previousGoodSaveWrites() const {
    const std::string current = getPlayerData();
    const std::string checksum = store().getStringForKey(kPlayerDataChecksumKey, "");
    // An older build's text has no checksum to vouch for it: certifying it
    // with one of ours would hide any damage it carries. It was kept aside
    // when it loaded.
    if (current.empty() || checksum.empty()) return {};
    velmora::PlayerData_PB data;
    // A damaged save is never promoted: the previous good one stays.
    if (checkSavedText(current, checksum, data)) return {};
    // The pair as a whole: a previous text equal to this one under another
    // checksum is no good copy and is written again.
    if (store().getStringForKey(kPreviousPlayerDataKey, "") == current &&
        store().getStringForKey(kPreviousPlayerDataChecksumKey, "") == checksum) {
        return {};
    }
    return {{kPreviousPlayerDataKey, current}, {kPreviousPlayerDataChecksumKey, checksum}};
}

// Corrects loaded values in place and returns how many corrections it made, counting one for each
// entry clamped or dropped. Tables that have not been loaded switch off the checks that depend on
// them.
int Player::bringSavedValuesIntoRange() {
    int changes = 0;
    const int maxLife = getMaxLife();
    if (m_lives > maxLife || m_lives < 0) {
        // With a maximum of 5, a saved 9 becomes 5 and a saved -2 becomes 0.
        m_lives = m_lives < 0 ? 0 : maxLife;
        ++changes;
    }
    // Without an item table (its file unread) nothing can be told apart.
    if (!ItemManager::getInstance()->getItemList().empty()) {
        // The loop header has no increment because erase already returns the next entry; ++it is
        // reached only for an entry that stays.
        for (auto it = m_inventory.begin(); it != m_inventory.end();) {
            bool known = false;
            const int cap = itemMaxCap(it->first, known);
            if (!known) {
                it = m_inventory.erase(it);
                ++changes;
                continue;
            }
            // With a cap of 99, a quantity of 120 becomes 99 and -3 becomes 0. An entry that ends
            // at 0 stays in the map.
            const int qty = std::max(0, std::min(it->second, cap));
            if (qty != it->second) {
                it->second = qty;
                ++changes;
            }
            ++it;
        }
    }
    const int maxLevels = CoreLibrary::maxLevels;
    // Without this test a level count of 0 would put every record above the range and erase the
    // player's whole level history.
    if (maxLevels > 0) {
        for (auto it = m_levels.begin(); it != m_levels.end();) {
            if (it->first < 1 || it->first > maxLevels) {
                it = m_levels.erase(it);
                ++changes;
            } else {
                ++it;
            }
        }
    }
    if (changes > 0) {
        engine::log("Player: %d saved values were outside their ranges and were brought in", changes);
    }
    return changes;
}

void Player::applyFreshDefaults() {
    // "@" marks a player without a phone number; buildMessage logs it as "none", the same as an
    // empty one.
    m_phoneNumber = "@";
    m_lastIncentivizedMap = 0;
    m_coins = kFreshCoins;
    m_bundlePacks.clear();
    m_earnedCoins = 0;
    m_lives = kFreshLives;
    setPlayerName(Utilities::getRandPlayerName());
    m_isRegistered = false;
    m_adsTotalCount = 0;
    m_adsTodayCount = 0;
    m_lastIncentivizationTS = 0;
    m_shareItRewardCount = 0;
    m_infiniteLifeStart = 0;
    m_infiniteLifeDuration = 0;
    m_sessionCount = 0;
    m_lastSyncTS = 0;
    m_ftueType = 2;
    m_levelProgressionType = 0;
    // The three ids start as the text "-1", so testing them with empty() does not tell whether a
    // real id has been set.
    m_qid = "-1";
    m_playerId = "-1";
    m_deviceId = "-1";
    m_sessionToken.clear();
    // The token is cleared and its expiry set to this moment, so no session time is left over.
    m_sessionExpiryTS = now();
    m_accKitConnected = false;
    m_fbLoginConnected = false;
    // Level and assistance factor come from the current CoreLibrary values, while the fail count
    // and completion percentage start at 0.
    setCurrentlevelTuningData(CoreLibrary::currentLevel, CoreLibrary::assistanceFactor, 0, 0);
    m_totalPaidUSD = 0.0f;
    m_numTransactions = 0;
    m_lastPaidTs = -1;
    // Raises a stored level below 1 to 1; never lowers one.
    if (store().getIntegerForKey(kGameLevelKey, 1) < 1) store().setIntegerForKey(kGameLevelKey, 1);
}

// Expects a message that checkSavedText has accepted, as the level is passed on here without
// another test. Protobuf returns defaults for a part the message does not contain, so the nested
// parts are read without asking whether they are present. Not all of it lands in the player:
// experiment values go to QXPManager.
void Player::applyMessage(const velmora::PlayerData_PB& data, bool stampLifeRegen) {
    setPhoneNumber(data.phonenum());
    setLife(data.life(), stampLifeRegen);
    setPlayerName(data.name());
    setCash(data.cash());
    setCurrentLevelForce(data.level());
    setPlayerRegistered(data.isregistered());
    m_globalLeaderboardLevel = data.globalleaderboardlevel();

    const auto& economy = data.economydata();
    setCoins(lowWord(economy.totalcoins()), false);
    m_earnedCoins = lowWord(economy.earnedcoins());
    m_lastIncentivizedMap = lowWord(economy.lastincentivizedmapid());
    for (const auto& pack : economy.bundlepacksdata()) {
        m_bundlePacks[pack.bundlepackid()] = lowWord(pack.purchasedat());
    }

    m_ftueType = data.flags().ftuetype();
    m_levelProgressionType = data.flags().levelprogressiontype();

    const auto& auth = data.authsettings();
    m_qid = auth.qid();
    m_playerId = auth.playerid();
    m_deviceId = auth.deviceid();
    m_sessionToken = auth.sessiontoken();
    m_sessionExpiryTS = lowWord(auth.tokenexpiry());
    setAccountKitConnected(auth.acckitconnected());
    setFbLoginConnected(auth.fbloginconnected());
    m_anonPassword = auth.anonpassword();
    m_sessionCount = lowWord(auth.sessioncount());

    m_infiniteLifeStart = lowWord(data.lifereward().rewardedts());
    m_infiniteLifeDuration = lowWord(data.lifereward().rewardduration());

    const auto& tuning = data.currentleveltuningdata();
    setCurrentlevelTuningData(tuning.id(), tuning.assistancefactor(), tuning.failcount(),
                              tuning.levelcompletionpercentage());

    const auto& sound = data.soundsettings();
    m_soundSettings.soundOn = sound.soundon();
    m_soundSettings.effectsOn = sound.effectson();
    m_soundSettings.soundLevel = sound.soundlevel();
    m_soundSettings.effectsLevel = sound.effectslevel();

    // Emptied first, so a copy loaded over a running player leaves no records behind that the
    // message does not have. If an id appears twice, the later record wins.
    m_levels.clear();
    for (const auto& level : data.levelinfo()) {
        m_levels[level.id()] =
            PlayerLevelData(level.id(), level.highscore(), level.tries(), level.succcount(),
                            level.failcount(), level.exitcount(), level.leaderboardscore());
    }

    m_inventory.clear();
    // Assigned, not added: two entries for item 7 with quantities 2 and 3 leave 3.
    for (const auto& item : data.inventorydata()) m_inventory[item.id()] = item.qty();

    const auto& shareIt = data.shareitincentivedata();
    m_installSource = shareIt.installsource();
    m_installPin = shareIt.installpin();
    m_lastSyncTS = lowWord(data.lastsyncts());
    // buildMessage stamps lastsyncts while saving, so after a load both fields hold the time at
    // which the loaded save was built.
    m_lastSessionTS = m_lastSyncTS;
    m_shareItPins.clear();
    for (const auto& pin : shareIt.shareitpins()) m_shareItPins[pin.pin()] = lowWord(pin.ts());
    m_rewardDevices.clear();
    for (const auto& device : shareIt.receivedrewardsdeviceids()) {
        m_rewardDevices[device.deviceid()] = lowWord(device.ts());
    }
    // The count has no field of its own in the saved message; it is taken from the length of the
    // list.
    m_shareItRewardCount = shareIt.receivedrewardsdeviceids_size();

    QXPManager* xp = QXPManager::getInstance();
    for (const auto& experiment : data.experiments()) {
        // The values live in QXPManager, and buildMessage reads them back from its map when the
        // player is saved.
        xp->setExperimentValueJson(experiment.expvarname(),
                                   QXPManager::normalizeSavedValue(experiment.expvarval()));
    }

    // The saved list is the whole list: a copy loaded over a running player
    // replaces its messages rather than adding a second set.
    std::vector<GiftTemplate> gifts;
    for (const auto& gift : data.giftmessagedata()) {
        // Message ids are not saved, so each gift gets a new one from getMessageId. The saved mode
        // is a bool: whatever nonzero kind a gift had, it comes back as 1.
        gifts.emplace_back(gift.mode() ? 1 : 0, lowWord(gift.giftid()), gift.fbid(), getMessageId());
    }
    setGiftMessages(std::move(gifts));

    m_versionCode = lowWord(data.versioncode());

    const auto& ads = data.rewardedadsincentivizationdata();
    m_adsTotalCount = lowWord(ads.totalincentivizationcount());
    m_lastIncentivizationTS = lowWord(ads.lastincentivizationts());
    // Today's count holds only while the last incentivization falls on the current date. A saved
    // count of 4 stamped yesterday loads as 0; stamped earlier today it loads as 4.
    m_adsTodayCount = Utilities::dateFromTimestamp(m_lastIncentivizationTS) ==
                              Utilities::dateFromTimestamp(now())
                          ? lowWord(ads.todayincentivizationcount())
                          : 0;

    const auto& admin = data.adminmetadata();
    // The highest id is reset together with its map before the saved grants are added again, so an
    // id from the player being replaced cannot outlive its grant. The economy grants below follow
    // the same order.
    m_highestAdminInvId = -1;
    m_adminInvAdd.clear();
    for (const auto& grant : admin.admininvadd()) addAdminInvAddKey(grant.reqid(), grant.ts());
    m_highestAdminEconId = -1;
    m_adminEconAdd.clear();
    for (const auto& grant : admin.admineconadd()) addAdminEconAddKey(grant.reqid(), grant.ts());

    const auto& purchases = data.purchaseinfo();
    m_totalPaidUSD = purchases.totalpaidusd();
    m_numTransactions = lowWord(purchases.numtransactions());
    m_lastPaidTs = lowWord(purchases.lastpaidts());

    m_purchaseHistory.clear();
    for (const auto& entry : data.purchasehistory()) {
        PurchaseLog log;
        log.ts = lowWord(entry.ts());
        log.currencySymbol = entry.currencysymbol();
        log.paidAmout = entry.paidamout();
        log.grantedCoins = lowWord(entry.grantedcoins());
        log.currTotalCoins = lowWord(entry.currtotalcoins());
        log.otherRewards = entry.otherrewards();
        log.receiptId = entry.receiptid();
        log.prodId = entry.prodid();
        // Keyed by receipt id, so two entries with the same receipt end up as one, the later.
        m_purchaseHistory[log.receiptId] = log;
    }

    // The limit keeps the index within 0 to 2: a message with five dates fills those three slots
    // and the other two dates are ignored.
    const int dates = std::min(data.dailyspinrewardeddates_size(), 3);
    for (int i = 0; i < dates; ++i) m_dailySpinDates[i] = data.dailyspinrewardeddates(i);

    // Has to come after lives, inventory and level records have been filled, since it corrects
    // them where they stand.
    bringSavedValuesIntoRange();

    engine::log("Restored player: Coins: %d, Life: %d, Level: %d, levels recorded: %zu",
                m_coins, m_lives, getCurrentLevel(), m_levels.size());
}

// ---------------------------------------------------------------- saving

void Player::buildMessage(velmora::PlayerData_PB& data) {
    // Expects an empty message, because the lists are appended to and a second pass would double
    // them. Building also changes the player: missing tuning keys are added and m_lastSyncTS moves
    // to the present.
    data.set_phonenum(savedText(m_phoneNumber, "phoneNum"));
    data.set_name(savedText(m_playerName, "name"));
    data.set_life(m_lives);
    data.set_cash(m_cash);
    data.set_level(getCurrentLevel());
    data.set_isregistered(m_isRegistered);
    // The phone number is personal data: the line only says whether one is set.
    engine::log("Persisting Data.. Coins: %d, Life: %d, Name: %s, Level: %d, Number: %s", m_coins,
                m_lives, data.name().c_str(), data.level(),
                data.phonenum().empty() || data.phonenum() == "@" ? "none" : "<redacted>");

    auto* economy = data.mutable_economydata();
    economy->set_totalcoins(m_coins);
    economy->set_earnedcoins(m_earnedCoins);
    economy->set_lastincentivizedmapid(m_lastIncentivizedMap);
    for (const auto& pack : m_bundlePacks) {
        auto* entry = economy->add_bundlepacksdata();
        entry->set_bundlepackid(savedText(pack.first, "bundlePackId"));
        entry->set_purchasedat(pack.second);
        engine::log("Persisting bundle pack %s => %d", entry->bundlepackid().c_str(), pack.second);
    }

    for (const char* key : {kTuneLevelId, kTuneFactor, kTuneFailCount, kTunePercent}) {
        // emplace leaves a key that is already there untouched, so existing tuning values survive
        // this loop.
        m_tuning.emplace(key, 0);  // a missing key is saved, and kept, as 0
    }
    auto* tuning = data.mutable_currentleveltuningdata();
    tuning->set_id(m_tuning[kTuneLevelId]);
    tuning->set_assistancefactor(m_tuning[kTuneFactor]);
    tuning->set_failcount(m_tuning[kTuneFailCount]);
    tuning->set_levelcompletionpercentage(m_tuning[kTunePercent]);

    auto* auth = data.mutable_authsettings();
    auth->set_qid(savedText(m_qid, "qid"));
    auth->set_playerid(savedText(m_playerId, "playerId"));
    auth->set_deviceid(savedText(m_deviceId, "deviceId"));
    auth->set_sessiontoken(savedText(m_sessionToken, "sessionToken"));
    auth->set_tokenexpiry(m_sessionExpiryTS);
    auth->set_acckitconnected(m_accKitConnected);
    auth->set_fbloginconnected(m_fbLoginConnected);
    auth->set_anonpassword(savedText(m_anonPassword, "anonPassword"));
    auth->set_sessioncount(m_sessionCount);
    // The session token and the anonymous password are saved above but kept out of this line.
    engine::log("Persisting auth: qid %s, playerId %s, deviceId %s, sessions %d",
                auth->qid().c_str(), auth->playerid().c_str(), auth->deviceid().c_str(),
                m_sessionCount);

    data.set_globalleaderboardlevel(m_globalLeaderboardLevel);

    data.mutable_flags()->set_ftuetype(m_ftueType);
    data.mutable_flags()->set_levelprogressiontype(m_levelProgressionType);

    data.mutable_lifereward()->set_rewardedts(m_infiniteLifeStart);
    data.mutable_lifereward()->set_rewardduration(m_infiniteLifeDuration);

    auto* sound = data.mutable_soundsettings();
    sound->set_soundon(m_soundSettings.soundOn);
    sound->set_effectson(m_soundSettings.effectsOn);
    sound->set_soundlevel(m_soundSettings.soundLevel);
    sound->set_effectslevel(m_soundSettings.effectsLevel);

    auto* ads = data.mutable_rewardedadsincentivizationdata();
    ads->set_totalincentivizationcount(m_adsTotalCount);
    ads->set_todayincentivizationcount(m_adsTodayCount);
    if (m_adsTodayCount > 0) ads->set_lastincentivizationts(now());

    for (const auto& level : m_levels) {
        const PlayerLevelData& r = level.second;
        auto* entry = data.add_levelinfo();
        entry->set_id(r.id);
        // The id written is the record's own, not the map key. applyMessage sets both from the
        // same saved id, and code that adds records must keep them equal.
        entry->set_highscore(r.highScore);
        entry->set_tries(r.tries);
        entry->set_succcount(r.succCount);
        entry->set_failcount(r.failCount);
        entry->set_exitcount(r.exitCount);
        entry->set_leaderboardscore(r.leaderboardScore);
    }

    for (const auto& item : m_inventory) {
        auto* entry = data.add_inventorydata();
        entry->set_id(item.first);
        entry->set_qty(item.second);
        engine::log("Persisting inventory item %d => %d", item.first, item.second);
    }

    auto* shareIt = data.mutable_shareitincentivedata();
    // An empty text is left unset, which normally reads back as empty, so skipping it loses
    // nothing.
    if (!m_installSource.empty()) shareIt->set_installsource(savedText(m_installSource, "installSource"));
    if (!m_installPin.empty()) shareIt->set_installpin(savedText(m_installPin, "installPin"));
    for (const auto& pin : m_shareItPins) {
        auto* entry = shareIt->add_shareitpins();
        entry->set_pin(savedText(pin.first, "pin"));
        entry->set_ts(pin.second);
    }
    // PINs are reward secrets: counted, not listed.
    engine::log("Persisting ShareIT Pins: %zu", m_shareItPins.size());
    for (const auto& device : m_rewardDevices) {
        auto* entry = shareIt->add_receivedrewardsdeviceids();
        entry->set_deviceid(savedText(device.first, "receivedRewardsDeviceId"));
        entry->set_ts(device.second);
    }

    for (const auto& experiment : QXPManager::getInstance()->getExperimentValueMap()) {
        auto* entry = data.add_experiments();
        entry->set_expvarname(savedText(experiment.first, "expVarName"));
        entry->set_expvarval(savedText(experiment.second, "expVarVal"));
        engine::log("Persisting experiment %s => %s", entry->expvarname().c_str(),
                    entry->expvarval().c_str());
    }

    for (const GiftTemplate& gift : m_giftMessages) {
        auto* entry = data.add_giftmessagedata();
        entry->set_fbid(savedText(gift.friendId, "fbId"));
        // Going through uint32_t keeps the sign from spreading into the upper half: a giftType of
        // -1 is written as 4294967295, not as -1.
        entry->set_giftid(static_cast<int64_t>(static_cast<uint32_t>(gift.giftType)));
        entry->set_mode(gift.kind != 0);
    }

    if (m_versionCode > 0) data.set_versioncode(m_versionCode);

    // Stamped while the message is being built, before anything is stored, so the player and the
    // message carry the same time.
    m_lastSyncTS = now();
    data.set_lastsyncts(m_lastSyncTS);

    auto* admin = data.mutable_adminmetadata();
    // Only the grants are written. The highest ids have no field here; loading sets them back to
    // -1 before it adds the grants again.
    for (const auto& grant : m_adminInvAdd) {
        auto* entry = admin->add_admininvadd();
        entry->set_reqid(grant.first);
        entry->set_ts(grant.second);
    }
    for (const auto& grant : m_adminEconAdd) {
        auto* entry = admin->add_admineconadd();
        entry->set_reqid(grant.first);
        entry->set_ts(grant.second);
    }

    auto* purchases = data.mutable_purchaseinfo();
    purchases->set_numtransactions(m_numTransactions);
    purchases->set_lastpaidts(m_lastPaidTs);
    purchases->set_totalpaidusd(m_totalPaidUSD);

    for (const auto& purchase : m_purchaseHistory) {
        const PurchaseLog& log = purchase.second;
        auto* entry = data.add_purchasehistory();
        entry->set_ts(log.ts);
        entry->set_currencysymbol(savedText(log.currencySymbol, "currencySymbol"));
        entry->set_paidamout(savedText(log.paidAmout, "paidAmout"));
        entry->set_grantedcoins(log.grantedCoins);
        entry->set_currtotalcoins(log.currTotalCoins);
        entry->set_otherrewards(savedText(log.otherRewards, "otherRewards"));
        entry->set_receiptid(savedText(log.receiptId, "receiptId"));
        entry->set_prodid(savedText(log.prodId, "prodId"));
    }

    // The dates are written in slot order without their index, so their position in the list is
    // what returns each to its slot.
    for (const std::string& date : m_dailySpinDates) {
        data.add_dailyspinrewardeddates(savedText(date, "dailySpinRewardedDates"));
    }
}

bool Player::persistData(bool force) {
    // Held for the whole save, so a second save cannot slip in between reading the stored pair and
    // replacing it. A std::mutex is not recursive: nothing called from here may call persistData
    // again on the same thread.
    std::lock_guard<std::mutex> guard(m_saveLock);
    velmora::PlayerData_PB data;
    buildMessage(data);

    std::string bytes;
    if (!data.SerializeToString(&bytes)) {
        engine::log("** Fatal Error** : Can't save data.");
        return true;
    }
    const std::string text =
        base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()),
                      static_cast<unsigned int>(bytes.size()));
    // With save A stored and B being written, the list makes A and its checksum the previous pair
    // and B the current one. The next save, C, then moves B to previous, provided B still passes
    // its check.
    std::vector<std::pair<std::string, std::string>> writes = previousGoodSaveWrites();
    writes.emplace_back(kPlayerDataKey, text);
    // Taken over the raw bytes, not the Base64 text, because checkSavedText compares after
    // decoding. Changing one side alone would make each new save look damaged at the next start.
    writes.emplace_back(kPlayerDataChecksumKey, saveChecksum(bytes));
    // One transaction: a save killed at any point leaves the stored pairs as
    // they were or as this save makes them, never a text without its checksum.
    if (!store().setStringsForKeys(writes)) {
        engine::log("Player: the save could not be stored; the last stored save stays");
    }

    // force skips the canSyncBlob question but not the registration test: an unregistered player's
    // save stays local. The cloud gets the same Base64 text that was handed to the store, without
    // its checksum.
    if (m_isRegistered && (force || GameManager::getInstance()->canSyncBlob())) {
        sendCloudCopy(text);
    }
    return true;
}

// ---------------------------------------------------------------- resets

bool Player::registerUser(const std::string& name, const std::string& phone) {
    // Both inputs are tested before anything changes, so a refused registration returns false and
    // leaves the player's data as it was.
    if (!isValidName(name) || !isValidPhoneNumber(phone)) return false;
    initGameData();
    // Name, phone, level, coins and lives are set after initGameData, so nothing it does to them
    // can undo these values.
    setPlayerName(name);
    setPhoneNumber(phone);
    setInstallTimeFlag(1);
    setCurrentLevel(1);
    setCoins(kFreshCoins, false);
    m_earnedCoins = 0;
    setLife(kFreshLives, true);
    // Saved last, so the stored text holds the values set above. The save is not forced, so
    // canSyncBlob still decides about a cloud copy.
    persistData(false);
    return true;
}

// Starts the existing player over without asking for a new name or number. As in registerUser, the
// unforced save comes after the changes; moved earlier, it would store a half-reset player.
bool Player::resetData() {
    setPlayerName("");
    resetLevel();
    setInstallTimeFlag(-1);
    setSessionCount(0);
    setCoins(kFreshCoins, false);
    setLife(kFreshLives, true);
    resetNeighborsAndStats();
    persistData(false);
    return true;
}
