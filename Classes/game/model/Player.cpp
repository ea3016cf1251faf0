/*
 * Holds the state of the one player and the rules for changing it: levels, lives, coins, items,
 * rewards and purchases. Some values, such as the current level and the life clock stamp, go
 * straight to the settings store; others, such as level records, coins and inventory, are members.
 * A level's course runs from onLevelStart to onLevelOver, which updates the records, sends the
 * events and calls persistData at the end. Lives depend on both sides: m_lives and m_timerActive
 * are members, while the time they regenerate from is the stored stamp. Statistics go through
 * countEvent, which is silent in a simulation.
 */
#include "game/model/Player.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>

#include <rapidjson/document.h>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/SettingsStore.h"
#include "game/core/GameManager.h"
#include "game/model/Utf8.h"
#include "game/core/NeighborManager.h"
#include "services/QXPManager.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/ItemManager.h"
#include "services/StatsManager.h"
#include "game/model/Level.h"
#include "game/utils/Utilities.h"
#include "services/AdjustUtils.h"
#include "services/Base64.h"
#include "game/core/ProgressManager.h"
#include "services/LeaderboardUtils.h"

namespace {

// The only instance, owned here: created by initPlayer, and null before that and again after
// destroyInstance.
Player* sPlayer = nullptr;

const char* const kInstallTimeKey = "install_time";
const char* const kFirstRunTimeKey = "first_run_time";
const char* const kAnonUserIdKey = "anon_user_id";
const char* const kProfilePicKey = "player_profile_pic";
const char* const kTransactionIdKey = "transaction_id_local";
const char* const kCoppaBlockedKey = "coppa_blocked";
const char* const kPlayerIdUpdatedKey = "playerid_updated";
const char* const kPhoneNumEncryptedKey = "phonenum_encrypted";
const char* const kContactsDbEncryptedKey = "contactDB_encrypted";
const char* const kPlayerIdRemovedKey = "playerID_anon_removed";

const char* const kTuneLevelId = "level_id";
const char* const kTuneFactor = "assistance_factor";
const char* const kTuneFailCount = "fail_count";
const char* const kTunePercent = "last_level_completion_percent";

const char* const kLeaderboardSet = "LEADERBOARD_SET";

engine::SettingsStore& store() { return *engine::SettingsStore::getInstance(); }

std::string num(long long v) { return std::to_string(v); }

// Grants come from outside (server grants, loot tables); a sum past the int
// range stops at its top instead of wrapping to a negative balance.
int saturatingAdd(int a, int b) {
    // Added in 64 bits, so the sum itself cannot overflow: 2147483000 + 1000 gives 2147484000,
    // which is then cut to 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace

const char* const Player::kPlayerDataKey = "player_data";
const char* const Player::kDamagedPlayerDataKey = "player_data_damaged";
const char* const Player::kPlayerDataChecksumKey = "player_data_checksum";
const char* const Player::kPreviousPlayerDataKey = "player_data_previous";
const char* const Player::kPreviousPlayerDataChecksumKey = "player_data_previous_checksum";
const char* const Player::kUncheckedPlayerDataKey = "player_data_unchecked";
const char* const Player::kGameLevelKey = "game_level";
const char* const Player::kLifeLastRegenKey = "life_last_regen";

// ---------------------------------------------------------------- creation

Player::Player() = default;

int Player::now() {
    // Converting a double outside the int range is undefined; stop at its ends.
    const double t = engine::Clock::wallSeconds();
    // Written as a negated comparison so that NaN, for which each comparison is false, also ends
    // here and does not reach the cast.
    if (!(t > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (t >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(t);
}

Player* Player::initPlayer() {
    if (!sPlayer) {
        // The pointer is set before the two calls below, so code they reach can call initPlayer
        // and gets this object instead of starting a second one.
        sPlayer = new Player();
        sPlayer->defaultExperiments();
        sPlayer->restorePlayer();
    }
    return sPlayer;
}

void Player::destroyInstance() {
    delete sPlayer;
    // Cleared so that the next initPlayer builds and restores a new object. Pointers handed out
    // earlier are invalid from here on.
    sPlayer = nullptr;
}

std::string Player::getPlayerData() const { return store().getStringForKey(kPlayerDataKey, ""); }

void Player::defaultExperiments() {
    std::string text = Utilities::readFileContents(Constants::ExperimentsFile);
    if (text.empty()) return;
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        engine::log("Default Experiment: %s is not one JSON object; defaults left as they are",
                    Constants::ExperimentsFile.c_str());
        return;
    }
    QXPManager* xp = QXPManager::getInstance();
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
        // The length is passed because a JSON string may contain a zero character, which would
        // otherwise end the name early.
        std::string name(it->name.GetString(), it->name.GetStringLength());
        // The value is turned into a JSON text of its own, so a number, a string or an object can
        // all be stored under the name in the same way.
        std::string value = QXPManager::makeValueDocument(it->value);
        xp->setExperimentValueJson(name, value);
        engine::log("Default Experiment: %s => %s", name.c_str(), value.c_str());
    }
}

// ---------------------------------------------------------------- identity

bool Player::isValidName(const std::string&) const { return true; }

bool Player::setPlayerName(const std::string& name) {
    if (!isValidName(name)) return false;
    if (!isValidUtf8(name)) engine::log("Player: name was not valid UTF-8; repaired");
    // A malformed name is repaired and not refused, so the stored name is the repaired text and
    // may differ from the argument.
    m_playerName = repairUtf8(name);
    return true;
}

bool Player::isValidPhoneNumber(const std::string&) const { return true; }

bool Player::setPhoneNumber(const std::string& phone) {
    if (!isValidPhoneNumber(phone)) return false;
    m_phoneNumber = phone;
    return true;
}

void Player::setUserId(const std::string& id) { store().setStringForKey(kAnonUserIdKey, id); }

std::string Player::getUserId() const { return store().getStringForKey(kAnonUserIdKey, ""); }

void Player::setPicBuffer(const std::string& base64Text) {
    store().setStringForKey(kProfilePicKey, base64Text);
}

std::string Player::getPicBuffer() const {
    // The store keeps the picture as base64 text, and this returns the decoded bytes. The two
    // accessors are therefore not mirror images: a result of this one must be encoded again before
    // it goes to setPicBuffer.
    return base64_decode(store().getStringForKey(kProfilePicKey, ""));
}

int Player::getCurrentSnId() const {
    // The order is a priority: with both logins connected the first one decides. 24 is the answer
    // when neither is.
    if (m_fbLoginConnected) return 1;
    if (m_accKitConnected) return 45;
    return 24;
}

void Player::initAuth() const {
    // Text that does not start with a number converts to 0 and is logged like a negative id. The
    // check only logs; it does not change m_qid.
    long long qid = std::strtoll(m_qid.c_str(), nullptr, 10);
    if (qid <= 0) engine::log("This is less thn 0 not valid..");
}

// ------------------------------------------------- install, session, flags

void Player::setInstallTimeFlag(int flag) { store().setIntegerForKey(kInstallTimeKey, flag); }

int Player::getInstallTime() const { return store().getIntegerForKey(kInstallTimeKey, -1); }

// Both the missing key (-1) and a stored 0 count as new.
bool Player::isNewPlayer() const { return getInstallTime() <= 0; }

void Player::setFirstRunTime() {
    store().setDoubleForKey(kFirstRunTimeKey, static_cast<double>(now()));
}

double Player::getFirstRunTime() const { return store().getDoubleForKey(kFirstRunTimeKey, 0.0); }

void Player::initGameData() { Utilities::onGameInstall(); }

void Player::playerIdUpdated() { store().setBoolForKey(kPlayerIdUpdatedKey, true); }
bool Player::isPlayerIdUpdated() const { return store().getBoolForKey(kPlayerIdUpdatedKey, false); }
void Player::setPhoneNumEncrypted() { store().setBoolForKey(kPhoneNumEncryptedKey, true); }
bool Player::isPhoneNumEncrypted() const {
    return store().getBoolForKey(kPhoneNumEncryptedKey, false);
}
void Player::setContactsDBEncrypted() { store().setBoolForKey(kContactsDbEncryptedKey, true); }
bool Player::isContactsDBEncrypted() const {
    return store().getBoolForKey(kContactsDbEncryptedKey, false);
}
void Player::playerIdRemoved() { store().setBoolForKey(kPlayerIdRemovedKey, true); }
bool Player::isPlayerIdRemoved() const { return store().getBoolForKey(kPlayerIdRemovedKey, false); }

void Player::setCoppaBlockState(bool blocked) {
    // The flag is never cleared: the one caller blocks.
    if (blocked) store().setBoolForKey(kCoppaBlockedKey, true);
}

bool Player::isCoppaBlocked() const { return store().getBoolForKey(kCoppaBlockedKey, false); }

int Player::getNewTransactionId(int atLeast) {
    // The stored number is the next free id. With 7 stored and atLeast 10 this returns 10 and
    // stores 11, so the next call returns 11 or more. With atLeast 3 it would return 7.
    const int id = std::max(store().getIntegerForKey(kTransactionIdKey, 0), atLeast);
    store().setIntegerForKey(kTransactionIdKey, id + 1);
    return id;
}

void Player::checkAndUpdateAppVersionCode() {
    int code = Utilities::getCurrentPackageVersion();
    if (code != m_versionCode) {
        // The new code is recorded before the report, so further calls with the same version do
        // not report again.
        m_versionCode = code;
        reportGameUpdate();
    }
}

// ---------------------------------------------------------------- levels

int Player::levelCount() { return CoreLibrary::maxLevels; }

// A store without the key means level 1.
int Player::getCurrentLevel() const { return store().getIntegerForKey(kGameLevelKey, 1); }

bool Player::setCurrentLevel(int level) {
    // This setter only moves forward: an equal or lower level is refused, and so is one past the
    // last level. A refusal leaves the store as it was.
    if (level <= getCurrentLevel() || level > levelCount()) return false;
    store().setIntegerForKey(kGameLevelKey, level);
    return true;
}

bool Player::setCurrentLevelForce(int level) {
    // Unlike setCurrentLevel this may also move the player back; just the range is checked.
    int max = levelCount();
    // Before the level list is loaded its size is unknown: only the lower
    // bound can be checked then.
    if (level < 1 || (max > 0 && level > max)) {
        engine::log("Player: refused current level %d (levels 1..%d)", level, max);
        return false;
    }
    store().setIntegerForKey(kGameLevelKey, level);
    return true;
}

void Player::unlock10Levels() {
    int current = getCurrentLevel();
    if (current >= kUnlock10LevelsCap) return;
    // Goes to the next multiple of ten: 7 becomes 10 and 10 becomes 20, with the cap as the upper
    // limit. setCurrentLevel still refuses the result if the game has fewer levels.
    int next = std::min((current / 10 + 1) * 10, kUnlock10LevelsCap);
    setCurrentLevel(next);
}

void Player::unlockAllLevels() { setCurrentLevel(levelCount()); }

bool Player::resetLevel() {
    store().setIntegerForKey(kGameLevelKey, 1);
    // The records go together with the level number, so tries, fails and high scores start from
    // nothing as well.
    m_levels.clear();
    return true;
}

void Player::resetLevelData(int level) { m_levels.erase(level); }

bool Player::hasLevelData(int level) const { return m_levels.count(level) > 0; }

PlayerLevelData Player::getLevelData(int level) const {
    // Returns a copy, and for an unknown level a fresh record that is not added to the map.
    // Reading therefore never creates an entry, and changing the result does not change the
    // player; writers use levelRecord.
    auto it = m_levels.find(level);
    return it == m_levels.end() ? PlayerLevelData(level) : it->second;
}

// A negative stored score reads as 0.
int Player::getHighScore(int level) const { return std::max(0, getLevelData(level).highScore); }
int Player::getLevelTries(int level) const { return getLevelData(level).tries; }
int Player::getLevelFails(int level) const { return getLevelData(level).failCount; }
int Player::getLevelSuccessCount(int level) const { return getLevelData(level).succCount; }

int Player::getCurrentWonLevel() const {
    // Starts at the current level itself and not below it, because the last level stays current
    // after it is won. The result is 0 when no level has been won.
    for (int level = getCurrentLevel(); level > 0; --level) {
        if (getLevelData(level).succCount >= 1) return level;
    }
    return 0;
}

PlayerLevelData& Player::levelRecord(int level) {
    // Creates the record on first use. The reference points into m_levels, so it must not be kept
    // across resetLevel or resetLevelData.
    auto it = m_levels.find(level);
    if (it == m_levels.end()) it = m_levels.emplace(level, PlayerLevelData(level)).first;
    return it->second;
}

void Player::addLevelTry(int level) { ++levelRecord(level).tries; }
void Player::addLevelSuccess(int level) { ++levelRecord(level).succCount; }
void Player::addLevelFailure(int level) { ++levelRecord(level).failCount; }
void Player::addLevelExit(int level) { ++levelRecord(level).exitCount; }

void Player::onLevelStart(int level) {
    // A simulated level leaves the player as it was.
    if (CoreLibrary::simulation) return;
    // Counted before the number is read, so the events include this start: the first start of a
    // level reports 1 try.
    addLevelTry(level);
    std::string tries = num(getLevelTries(level));
    std::string sessions = num(m_sessionCount);
    countEvent("gameplay", num(level), "level_started", "level_start_count", "", tries, 1,
               sessions, "", 1);
    countEvent("gameplay", num(level), "level_started", "level_type", levelObjectiveName(level),
               tries, 1, sessions, "", 1);
}

void Player::onLevelExit(int level, int movesLeft) {
    // Leaving a level raises only its exit count. The try was counted by onLevelStart, and
    // failures are counted by onLevelOver.
    addLevelExit(level);
    countEvent("level_exit", levelObjectiveName(level), num(movesLeft), "", num(level),
               "tries_" + num(getLevelTries(level)), 1, "", "", 1);
}

void Player::onLevelOver(int level, bool won, int movesLeft, int score,
                         std::map<int, int> createdPowerups, std::map<int, int> triggeredPowerups,
                         int completionPercentage) {
    // The shared event texts are built once, before the result changes any record.
    const std::string tries = num(getLevelTries(level));
    const std::string sessions = num(m_sessionCount);
    const std::string objective = levelObjectiveName(level);
    const std::string movesAvailable = num(levelMovesAvailable(level));
    // With 25 moves available and 4 left this reads "25_4_NA".
    const std::string movesText = movesAvailable + "_" + num(movesLeft) + "_NA";

    // One event per kind of power-up, with the number created as the event's value.
    for (const auto& entry : createdPowerups) {
        countEvent("gameplay", num(level), "final_match_normal_powerups_created", "",
                   getPowerupName(entry.first), tries, entry.second, sessions, "", 1);
    }
    for (const auto& entry : triggeredPowerups) {
        countEvent("gameplay", num(level), "final_match_normal_powerups_triggered", "",
                   getPowerupName(entry.first), tries, entry.second, sessions, "", 1);
    }

    if (won) {
        if (level == CoreLibrary::maxLevels && getLevelTries(level + 1) == 0) {
            CoreLibrary::firstPaintLastLevel = true;
        }
        // Goes through addLife, so a win with full lives stays at the maximum and also stops the
        // regeneration clock.
        addLife(1);
        // Only a win on the newest level moves the player on. With level 30 current, a win on
        // level 12 asks for 13 and is refused. After the last level the request lies past the end
        // and is refused too.
        setCurrentLevel(level + 1);
        addLevelSuccess(level);
        // The score is compared with the stored best before anything is sent, so a poorer replay
        // does not lower the record.
        checkAndSetHighScore(level, score);
        setCurrentlevelTuningData(CoreLibrary::currentLevel, CoreLibrary::assistanceFactor, 0, 0);

        countLevelResult(level, 1);
        countEvent("level_success", objective, movesAvailable, num(movesLeft), num(level),
                   "tries_" + tries, 1, "", "", 1);
        // The highest target is tested first. With targets of 1000, 2000 and 3000 a score of 2500
        // gives "2". The targets are those of the level loaded in CoreLibrary, so that level must
        // still be the one that was played.
        const char* stars = score >= CoreLibrary::Target3Star   ? "3"
                            : score >= CoreLibrary::Target2Star ? "2"
                            : score >= CoreLibrary::Target1Star ? "1"
                                                                : "0";
        countEvent("gameplay", num(level), "how_level_ended", "win", stars, tries, score,
                   sessions, "", 1);
        countEvent("gameplay", num(level), "how_level_ended", "win_moves", movesText, tries, 1,
                   sessions, "", 1);
        // A level that onGlobalLeaderboardUpdate has already recorded is not sent again.
        if (QXPManager::getInstance()->getExperimentVariableBool(kLeaderboardSet) &&
            level != m_globalLeaderboardLevel) {
            sendGlobalLeaderboardScore(level);
        }
    } else {
        // The failure is added first because the tuning call below reads the fail count, which has
        // to include this one.
        addLevelFailure(level);
        setCurrentlevelTuningData(level, CoreLibrary::assistanceFactor, getLevelFails(level),
                                  completionPercentage);
        countEvent("level_failed", objective, movesAvailable, num(movesLeft), num(level),
                   "tries_" + tries, 1, "", "", 1);
        countEvent("gameplay", num(level), "how_level_ended", "lose_moves", movesText, tries, 1,
                   sessions, "", 1);
    }
    // Called last on both paths, so the saved data includes the changes made above.
    persistData(false);
}

void Player::checkAndSetHighScore(int level, int score) {
    PlayerLevelData& record = levelRecord(level);
    // An equal score counts as a new best too and is sent again.
    if (score >= record.highScore) {
        record.highScore = score;
        if (QXPManager::getInstance()->getExperimentVariableBool(kLeaderboardSet)) {
            sendLevelLeaderboardScore(level, score);
        }
    }
}

void Player::onLocalLeaderboardUpdate(int level, int score) {
    // Looked up with find, so an answer for a level whose record has been reset does not bring the
    // record back.
    auto it = m_levels.find(level);
    if (it != m_levels.end()) it->second.leaderboardScore = score;
}

void Player::onGlobalLeaderboardUpdate(int level) {
    // A level above the player's current one is ignored, for example one that was reported before
    // a reset.
    if (getCurrentLevel() >= level) m_globalLeaderboardLevel = level;
}

void Player::updateLeaderboards() {
    if (!Utilities::hasInternetConnection()) return;
    const bool leaderboardSet = QXPManager::getInstance()->getExperimentVariableBool(kLeaderboardSet);
    const int current = getCurrentLevel();
    // The highest level won is taken to be current - 1. With current level 8 and 7 recorded there
    // is nothing to send; with 5 recorded, level 7 is sent. On level 1 there is no won level yet.
    if (leaderboardSet && current >= 2 && current != m_globalLeaderboardLevel + 1) {
        sendGlobalLeaderboardScore(current - 1);
    }
    // Goes over the levels below the current one and sends a best score only if it differs from
    // the last recorded leaderboard score. Once onLocalLeaderboardUpdate has stored a score, that
    // level is skipped until the best changes.
    for (int level = 1; level < current; ++level) {
        auto it = m_levels.find(level);
        if (it == m_levels.end()) continue;
        const PlayerLevelData& record = it->second;
        if (leaderboardSet && record.highScore > 0 && record.highScore != record.leaderboardScore) {
            sendLevelLeaderboardScore(level, record.highScore);
        }
    }
}

bool Player::hasExceededOptimalLevelTries() {
    // Needed before levelDifficulty, which returns 0 for an empty list; the table below has no
    // entry for 0, so the answer would be false for every level.
    ensureLevelsLoaded();
    const int current = getCurrentLevel();
    if (current > CoreLibrary::maxLevels || getLevelSuccessCount(current) > 0) return false;
    // Maps a difficulty to the number of failures still accepted. The comparison is strict: at
    // difficulty 2 the fifth failure is still within the limit and the sixth exceeds it.
    static const std::map<int, int> kOptimalTries = {{1, 2}, {2, 5}, {3, 8}, {4, 9}};
    auto it = kOptimalTries.find(levelDifficulty(current));
    if (it == kOptimalTries.end()) return false;
    return getLevelFails(current) > it->second;
}

std::string Player::getPowerupName(int type) {
    static const std::map<int, std::string> kNames = {
        {1, "horizontal_rocket"}, {2, "vertical_rocket"}, {4, "chakra"},
        {8, "flowerpot"},         {64, "square"},
    };
    auto it = kNames.find(type);
    // A type without a name is reported by its number, so 3 gives "3".
    return it == kNames.end() ? num(type) : it->second;
}

// ---------------------------------------------------------------- lives

void Player::setLife(int lives, bool stamp) {
    m_lives = lives;
    // The stamp is the moment the regeneration wait counts from. Passing true starts a new wait;
    // passing false keeps the time already waited.
    if (stamp) store().setStringForKey(kLifeLastRegenKey, num(nowSeconds()));
}

// The maximum is 5, or 6 once the reward count has reached 5.
int Player::getMaxLife() const { return m_shareItRewardCount >= 5 ? 6 : 5; }

bool Player::isLifeFull() const { return m_lives >= getMaxLife(); }

// With infinite life running, the player can play even at 0 lives.
bool Player::hasLife() const { return m_lives > 0 || hasInfiniteLife(); }

void Player::addLife(int n) {
    if (n < 0) {
        engine::log("-ve value (%d) passed to add life.. ", n);
        return;
    }
    // Added with saturation so that a huge grant still compares as above the maximum and is cut to
    // it. A plain sum could wrap to a negative number.
    int result = saturatingAdd(m_lives, n);
    // Reaching the maximum stops the clock, not only passing it.
    if (result >= getMaxLife()) {
        m_timerActive = false;
        result = getMaxLife();
    }
    // The stamp moves to now with each grant, also when the lives stay below the maximum.
    setLife(result, true);
}

void Player::deductLife(int n) {
    if (hasInfiniteLife() || CoreLibrary::simulation) return;
    if (n < 0) {
        engine::log("-ve value (%d) passed to deduct life.. ", n);
        return;
    }
    // Spending more than is there gives 0, not a negative count.
    int lives = n > m_lives ? 0 : m_lives - n;
    // A count above the maximum is trimmed after the deduction: 8 lives less 1 is 7, which becomes
    // 5 when the maximum is 5.
    lives = std::min(lives, getMaxLife());
    // A wait that is already running keeps its stamp, so losing a second life does not lengthen
    // the wait for the first. Only when no wait is running does the loss stamp the clock and start
    // one.
    if (m_timerActive) {
        setLife(lives, false);
    } else {
        setLife(lives, true);
        m_timerActive = true;
    }
}

int64_t Player::nowSeconds() {
    const double t = engine::Clock::wallSeconds();
    constexpr double kLimit = 9.2e18;  // inside the 64-bit range
    // The negated test also catches NaN, so the cast below gets a number that fits in 64 bits.
    if (!(t > -kLimit)) return static_cast<int64_t>(-kLimit);
    return static_cast<int64_t>(std::min(t, kLimit));
}

int64_t Player::lifeLastRegen() const {
    std::string text = store().getStringForKey(kLifeLastRegenKey, "");
    // strtoll sets errno on an overflow but does not clear it on success, so an old ERANGE would
    // be mistaken for a bad stamp.
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    // Without a readable stamp the result is 0, and the elapsed time seen by checkAndRegenLife
    // then equals nowSeconds(). This case writes no new stamp.
    if (text.empty() || end == text.c_str()) return 0;
    const int64_t t = nowSeconds();
    // A stamp from the future, past the 64-bit range or older than any absence
    // the game can mean starts the clock afresh rather than feeding the
    // arithmetic; the new stamp makes this happen once.
    if (errno == ERANGE || value > t || value < t - kLifeClockMaxAgeSeconds) {
        engine::log("Player: life clock stamp %s; regenerating from now",
                    value > t ? "lies in the future" : "is too old to be one");
        // Although the method is const, it writes to the store here.
        store().setStringForKey(kLifeLastRegenKey, num(t));
        return t;
    }
    return value;
}

void Player::checkAndRegenLife() {
    if (m_lives >= getMaxLife()) {
        m_timerActive = false;
        return;
    }
    // Set before the grant below, because addLife clears it again when the maximum is reached. In
    // the other order the timer would stay active with full lives.
    m_timerActive = true;
    const int64_t elapsed = nowSeconds() - lifeLastRegen();
    if (elapsed >= kLifeRegenSeconds) {
        // Only whole periods count: two and a half periods give 2 lives. The number is limited to
        // the maximum while still in 64 bits, so a very long absence cannot overflow the int.
        addLife(static_cast<int>(std::min<int64_t>(elapsed / kLifeRegenSeconds, getMaxLife())));
    }
}

namespace {

int clampToInt(int64_t v) {
    return static_cast<int>(std::max<int64_t>(std::numeric_limits<int>::min(),
                                              std::min<int64_t>(v, std::numeric_limits<int>::max())));
}

}  // namespace

int Player::timeTillNextLife() const {
    // Stamp plus one period minus now. The result is 0 or negative once a life is due and
    // checkAndRegenLife has not yet granted it, so a display has to allow for that.
    return clampToInt(lifeLastRegen() + kLifeRegenSeconds - nowSeconds());
}

int Player::timeTillFullLife() const {
    // Each missing life costs one full period counted from the stamp. With 3 of 5 lives that is
    // two periods less the time already waited. With full lives the result is not positive.
    const int64_t missing = static_cast<int64_t>(getMaxLife()) - m_lives;
    return clampToInt(missing * kLifeRegenSeconds + lifeLastRegen() - nowSeconds());
}

void Player::setInfiniteLifeReward(int seconds) {
    if (seconds < 1 || seconds > kMaxInfiniteLifeSeconds) {
        engine::log("Invalid duration %d for infinite life reward", seconds);
        return;
    }
    // A new reward replaces a running one: the time starts over from now, and what was left is not
    // added.
    m_infiniteLifeStart = now();
    m_infiniteLifeDuration = seconds;
}

bool Player::hasInfiniteLife() const {
    // Computed in 64 bits so that start plus duration cannot overflow. The last second is
    // included, a start of 0 means no reward, and a clock set back before the start makes the
    // answer false.
    const long long t = now();
    return m_infiniteLifeStart > 0 && m_infiniteLifeDuration > 0 && m_infiniteLifeStart <= t &&
           t <= static_cast<long long>(m_infiniteLifeStart) + m_infiniteLifeDuration;
}

int Player::getInfiniteLifeTimeLeft() const {
    if (!hasInfiniteLife()) return 0;
    return m_infiniteLifeStart + m_infiniteLifeDuration - now();
}

// ---------------------------------------------------------------- coins

bool Player::setCoins(int n, bool alsoEarned) {
    if (n < 0) {
        engine::log("-ve value given for set Coins - %d", n);
        return false;
    }
    // An amount above the cap is lowered and still accepted; only a negative one is refused.
    n = std::min(n, kCoinCap);
    m_coins = n;
    // Sets the earned share to the same, already capped amount, so it equals the whole balance.
    if (alsoEarned) m_earnedCoins = n;
    return true;
}

void Player::addCoins(int n, bool earned) {
    if (n < 0) return;
    // The cap is not applied here; the sum stops only at the int range. An earned grant raises the
    // balance and the earned share by the same amount.
    m_coins = saturatingAdd(m_coins, n);
    if (earned) m_earnedCoins = saturatingAdd(m_earnedCoins, n);
}

std::string Player::deductCoins(int n) {
    // The returned text names the kind of spend, and an empty text means refused, so callers must
    // test for it. An amount of 0 or less changes nothing and counts as a free spend.
    if (n <= 0) return "free_spend";
    engine::log("economy - earned coin: %d, totalcoin: %d", m_earnedCoins, m_coins);
    if (n > m_coins) {
        // Refused as a whole: neither the balance nor the paid share moves.
        engine::log("-ve value given for set Coins - %d", m_coins - n);
        return "";
    }
    // The cap only limits what is set; a spend never trims a balance that
    // rewards raised above it.
    m_coins -= n;
    std::string kind;
    const int earned = m_earnedCoins;
    // Earned coins are used up first. With 30 earned, a spend of 20 is "paid_spend" and leaves 10,
    // a spend of 30 is still "paid_spend" and leaves 0, and a spend of 50 is "mixed_spend" and
    // leaves 0. With no earned coins it is "free_spend".
    if (earned <= 0) {
        kind = "free_spend";
    } else if (earned - n < 0) {
        m_earnedCoins = 0;
        kind = "mixed_spend";
    } else {
        m_earnedCoins = earned - n;
        kind = "paid_spend";
    }
    engine::log("economy - earned coin: %d, totalcoin: %d", m_earnedCoins, m_coins);
    return kind;
}

// Stores the time of purchase; buying the same pack again replaces it. hasPurchasedBundlePack
// looks only at whether the entry exists.
void Player::setBundlePackPurchased(const std::string& id) { m_bundlePacks[id] = now(); }

bool Player::hasPurchasedBundlePack(const std::string& id) const {
    return m_bundlePacks.count(id) > 0;
}

// ---------------------------------------------------------------- inventory

int Player::itemMaxCap(int id, bool& known) const {
    // known separates an invalid id from a valid item whose cap is 0; the return value is 0 for
    // both.
    known = ItemManager::getInstance()->isValidId(id);
    if (!known) return 0;
    const Item* item = ItemManager::getInstance()->getItem(id);
    return item ? item->maxCap : 0;
}

int Player::getItemCount(int id) const {
    auto it = m_inventory.find(id);
    return it == m_inventory.end() ? 0 : it->second;
}

bool Player::hasItem(int id) const { return getItemCount(id) > 0; }

void Player::addItem(int id, int n) {
    if (n < 1) return;
    if (!ItemManager::getInstance()->isValidId(id)) {
        engine::log("Invalid item id: %d", id);
        return;
    }
    // Saturated here and then limited to the item's cap in _setItemCount. A wrapped negative sum
    // would have emptied the slot instead of filling it.
    _setItemCount(id, saturatingAdd(getItemCount(id), n));
}

void Player::removeItem(int id, int n) {
    // The intro power-ups of a simulated level are not the player's to lose.
    if (n < 1 || CoreLibrary::simulation) return;
    if (!ItemManager::getInstance()->isValidId(id)) {
        engine::log("Invalid item id: %d", id);
        return;
    }
    // Taking more than is held leaves 0.
    int held = getItemCount(id);
    _setItemCount(id, n > held ? 0 : held - n);
}

void Player::_setItemCount(int id, int n) {
    bool known = false;
    int cap = itemMaxCap(id, known);
    if (!known) {
        engine::log("Invalid item id: %d", id);
        return;
    }
    // Keeps the count between 0 and the cap. An item that runs out stays in the map with 0, which
    // is why hasItem tests the count and not the entry.
    m_inventory[id] = std::max(0, std::min(n, cap));
}

// ------------------------------------------------------- tuning state

void Player::setCurrentlevelTuningData(int levelId, int assistanceFactor, int failCount,
                                       int completionPercent) {
    m_tuning[kTuneLevelId] = levelId;
    auto it = m_tuning.find(kTuneFactor);
    int stored = it == m_tuning.end() ? 0 : it->second;
    // The fail count belongs to one assistance factor. With the same factor it is stored as given.
    // With a new factor counting starts over, so 4 fails are stored as 1, the failure just made,
    // and 0 stays 0.
    if (assistanceFactor == stored) {
        m_tuning[kTuneFailCount] = failCount;
    } else {
        m_tuning[kTuneFactor] = assistanceFactor;
        m_tuning[kTuneFailCount] = failCount > 0 ? 1 : 0;
    }
    m_tuning[kTunePercent] = completionPercent;
}

std::map<std::string, int> Player::currentLevelPerformanceData() {
    auto it = m_tuning.find(kTuneLevelId);
    int stored = it == m_tuning.end() ? 0 : it->second;
    // Data left from another level is replaced by a fresh set before it is handed out, so this
    // getter can change m_tuning. The caller gets a copy.
    if (stored != getCurrentLevel()) {
        setCurrentlevelTuningData(CoreLibrary::currentLevel, CoreLibrary::assistanceFactor, 0, 0);
    }
    return m_tuning;
}

// ---------------------------------------------------------------- share-it

void Player::addShareITPin(const std::string& pin) {
    // A known PIN keeps its entry. This also protects a used one: its time is 0, and adding it
    // again does not make it valid.
    if (m_shareItPins.count(pin)) {
        // The PIN is a reward secret: never in the log.
        engine::log("Pin already available. Not doing anything");
        return;
    }
    m_shareItPins[pin] = now();
}

bool Player::hasShareITPin(const std::string& pin) const { return m_shareItPins.count(pin) > 0; }

int Player::getShareItPinData(const std::string& pin) const {
    auto it = m_shareItPins.find(pin);
    // Three results: -1 for an unknown PIN, 0 for a used one, otherwise the time it was added.
    // isShareITPinValid accepts only the last.
    return it == m_shareItPins.end() ? -1 : it->second;
}

bool Player::isShareITPinValid(const std::string& pin) const { return getShareItPinData(pin) > 0; }

void Player::setShareITPinUsed(const std::string& pin) {
    auto it = m_shareItPins.find(pin);
    // The entry is set to 0 and not erased, because an erased PIN could be added and used again.
    // An unknown PIN is ignored.
    if (it != m_shareItPins.end()) it->second = 0;
}

void Player::addShareItRewardDeviceId(const std::string& id) {
    // The first time stamp of a device is kept; adding the device again does not renew it.
    if (m_rewardDevices.count(id)) {
        engine::log("DeviceId %s already available. Not doing anything", id.c_str());
        return;
    }
    m_rewardDevices[id] = now();
}

bool Player::hasShareItRewardDeviceId(const std::string& id) const {
    return m_rewardDevices.count(id) > 0;
}

// ------------------------------------------------------- rewarded videos

void Player::incrementAdsIncentivizationCount() {
    engine::log("rewarded ads %d, %d, %d", m_adsTodayCount, m_adsTodayCount,
                Utilities::dateFromTimestamp(m_lastIncentivizationTS));
    // The three counters rise together. This method neither resets any of them nor moves
    // m_lastIncentivizationTS.
    ++m_adsTotalCount;
    ++m_adsTodayCount;
    ++m_adsSessionCount;
    engine::log("rewarded ads done  %d, %d, %d", m_adsTodayCount, m_adsTodayCount,
                Utilities::dateFromTimestamp(m_lastIncentivizationTS));
}

// ---------------------------------------------------------------- daily spin

bool Player::isDateValidForDailySpinReward(const std::string& date) const {
    // Only the newest stored date is compared; the two older ones are not looked at.
    return date != m_dailySpinDates[0];
}

void Player::addDailySpinRewardedDate(const std::string& date) {
    // The dates move from the oldest slot up, so each is copied before it is overwritten. In the
    // opposite order the newest date would fill all the slots.
    m_dailySpinDates[2] = m_dailySpinDates[1];
    m_dailySpinDates[1] = m_dailySpinDates[0];
    m_dailySpinDates[0] = date;
}

// ---------------------------------------------------------------- purchases

void Player::trackPurchase(const std::string& prodId, const std::string& receiptId,
                           const std::string& paidAmount, const std::string& currencySymbol,
                           float usd, int grantedCoins, const std::string& otherRewards) {
    ++m_numTransactions;
    m_totalPaidUSD += usd;
    // One reading of the clock serves both the player's last payment time and the log entry, so
    // the two agree.
    m_lastPaidTs = now();
    PurchaseLog entry;
    entry.ts = m_lastPaidTs;
    entry.currencySymbol = currencySymbol;
    entry.paidAmout = paidAmount;
    entry.grantedCoins = grantedCoins;
    // The balance at the moment of the call. Nothing is granted here, so the granted coins are
    // included only if the caller added them before.
    entry.currTotalCoins = m_coins;
    entry.otherRewards = otherRewards;
    entry.receiptId = receiptId;
    entry.prodId = prodId;
    // The history is keyed by receipt, so a second call with the same receipt replaces the earlier
    // entry.
    m_purchaseHistory[receiptId] = entry;
}

// ---------------------------------------------------------------- admin grants

bool Player::hasAdminInvAddKey(long reqId) const { return m_adminInvAdd.count(lowWord(reqId)) > 0; }

bool Player::canAddAdminInv(long reqId) const {
    // A request counts as new only if its id is not recorded and not below the highest one seen.
    // After 40 has been recorded, 39 is refused even if it never came, 40 is refused as known and
    // 41 is accepted.
    return !hasAdminInvAddKey(reqId) && lowWord(reqId) >= m_highestAdminInvId;
}

void Player::addAdminInvAddKey(long reqId, long ts) {
    // Ids are reduced with lowWord here and in both checks; a lookup with the full value could
    // miss the recorded key.
    int id = lowWord(reqId);
    m_adminInvAdd[id] = lowWord(ts);
    // max keeps the mark from falling when a lower id is recorded.
    m_highestAdminInvId = std::max(m_highestAdminInvId, id);
}

bool Player::hasAdminEconAddKey(long reqId) const {
    return m_adminEconAdd.count(lowWord(reqId)) > 0;
}

bool Player::canAddAdminEcon(long reqId) const {
    // The same rule as for inventory grants, with a separate map and mark, so the ids of one kind
    // do not block the other.
    return !hasAdminEconAddKey(reqId) && lowWord(reqId) >= m_highestAdminEconId;
}

void Player::addAdminEconAddKey(long reqId, long ts) {
    int id = lowWord(reqId);
    m_adminEconAdd[id] = lowWord(ts);
    m_highestAdminEconId = std::max(m_highestAdminEconId, id);
}

// ---------------------------------------------------------------- call-outs

void Player::countEvent(const std::string& counter, const std::string& kingdom,
                        const std::string& phylum, const std::string& klass,
                        const std::string& family, const std::string& genus, int value,
                        const std::string& attribute, const std::string& milestone, int priority) {
    // The simulation test sits here, so callers can send their events without testing it
    // themselves.
    if (CoreLibrary::simulation) return;
    StatsManager::count(counter, kingdom, phylum, klass, family, genus, value, attribute,
                        milestone, priority);
}

void Player::countLevelResult(int level, int result) {
    StatsManager::level(std::to_string(level), result);
}

void Player::sendLevelLeaderboardScore(int level, int score) {
    LeaderboardUtils::setLevelLeaderboardScore(level, score);
}

void Player::sendGlobalLeaderboardScore(int level) {
    LeaderboardUtils::setGlobalLeaderboardScore(level);
}

void Player::reportGameUpdate() {
    AdjustUtils::getInstance()->trackGameUpdate();
}

void Player::sendCloudCopy(const std::string& text) {
    engine::log("Progress : Attempting remote store of progress");
    // A downloaded copy waiting for the player's choice must not be
    // overwritten before the choice is made.
    if (CoreLibrary::newBlobDetected) {
        engine::log("Progress: a downloaded copy awaits the choice; no cloud copy now");
        return;
    }
    ProgressManager* progress = ProgressManager::getInstance();
    // try_lock does not wait: if another request holds the lock, this copy is dropped and not
    // queued.
    if (!progress->requestLock().try_lock()) {
        engine::log("Progress: Couldn't acquire lock");
        return;
    }
    // The request lock is still held when saveBlob is called, and this method does not release it.
    progress->saveBlob(ProgressManager::kBlobName, text);
}

void Player::resetNeighborsAndStats() {
    NeighborManager::InitList()->resetNeighborData();
    StatsManager::getInstance()->resetStats();
}

// ------------------------------------------------------- level facts

void Player::ensureLevelsLoaded() {
    // Loads only while the list is empty, so repeated calls cost nothing once the levels are
    // there.
    if (CoreLibrary::Levels.empty()) Utilities::loadLevels();
}

int Player::levelDifficulty(int level) {
    // Levels count from 1, so level 1 is element 0. The size is cast to int to keep the comparison
    // signed. An unknown level gives 0.
    if (level < 1 || level > static_cast<int>(CoreLibrary::Levels.size())) return 0;
    return CoreLibrary::Levels[level - 1].Difficulty;
}

int Player::levelMovesAvailable(int level) {
    // An unknown level, or a list not loaded yet, gives 0, which onLevelOver then puts into its
    // event texts.
    if (level < 1 || level > static_cast<int>(CoreLibrary::Levels.size())) return 0;
    return CoreLibrary::Levels[level - 1].MovesAvailable;
}

std::string Player::levelObjectiveName(int level) {
    if (level < 1 || level > static_cast<int>(CoreLibrary::Levels.size())) {
        // An unknown level gets the name of objective 0, so the events still carry a text.
        return Utilities::getFriendlyObjectiveName(0);
    }
    return Utilities::getFriendlyObjectiveName(CoreLibrary::Levels[level - 1].ObjectiveType);
}
