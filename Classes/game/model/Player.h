#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "game/model/GiftTemplate.h"
#include "game/model/PlayerLevelData.h"
#include "game/model/PlayerLevelStats.h"
#include "game/model/PlayerSettingsData.h"
#include "game/model/PurchaseLog.h"

namespace velmora {
class PlayerData_PB;
}

// Everything the game knows about the person playing, and the economy rules
// around it (life clock, coin cap, paid/free split of spends, level
// bookkeeping). One instance per process, made by initPlayer. Changes stay in
// memory until the next persistData.
class Player {
public:
    // Settings-store keys kept outside the saved message.
    static const char* const kPlayerDataKey;        // "player_data"
    static const char* const kDamagedPlayerDataKey;  // a saved text that did not load
    static const char* const kPlayerDataChecksumKey;          // checksum of "player_data"
    static const char* const kPreviousPlayerDataKey;          // the save before it that loaded
    static const char* const kPreviousPlayerDataChecksumKey;  // checksum of that one
    static const char* const kUncheckedPlayerDataKey;  // an older build's save, as it first loaded
    static const char* const kGameLevelKey;          // "game_level"
    static const char* const kLifeLastRegenKey;      // "life_last_regen"

    static constexpr int kLifeRegenSeconds = 1200;
    // Ten years: a life-clock stamp older than this is no real absence.
    static constexpr int64_t kLifeClockMaxAgeSeconds = 315360000;
    static constexpr int kMaxInfiniteLifeSeconds = 86400;
    static constexpr int kCoinCap = 999999;
    static constexpr int kUnlock10LevelsCap = 140;
    static constexpr int kFreshCoins = 3000;
    static constexpr int kFreshLives = 5;

    // --- creation and the saved text ---
    static Player* initPlayer();
    // Ends the one player as a process end would; tests restart with it.
    static void destroyInstance();

    std::string getPlayerData() const;
    void defaultExperiments();
    bool restorePlayer();
    // Fills the player from a saved Base64 text (empty: a brand-new player).
    // Answers false, and applies nothing, for a text that does not load.
    bool loadPlayer(const std::string& text, bool stampLifeRegen);
    bool persistData(bool force);
    bool registerUser(const std::string& name, const std::string& phone);
    bool resetData();

    // --- identity, account and profile ---
    void setQid(const std::string& v) { m_qid = v; }
    std::string getQid() const { return m_qid; }
    void setPlayerId(const std::string& v) { m_playerId = v; }
    std::string getPlayerId() const { return m_playerId; }
    void setDeviceId(const std::string& v) { m_deviceId = v; }
    std::string getDeviceId() const { return m_deviceId; }
    void setAccKitId(const std::string& v) { m_accKitId = v; }
    std::string getAccKitId() const { return m_accKitId; }
    void setFbLoginId(const std::string& v) { m_fbLoginId = v; }
    std::string getFbLoginId() const { return m_fbLoginId; }
    void setSessionToken(const std::string& v) { m_sessionToken = v; }
    std::string getSessionToken() const { return m_sessionToken; }
    void setSessionExpiryTS(long v) { m_sessionExpiryTS = static_cast<int>(v); }
    long getSessionExpityTS() const { return m_sessionExpiryTS; }
    void setAnonPassword(const std::string& v) { m_anonPassword = v; }
    std::string getAnonPassword() const { return m_anonPassword; }
    void setSessionCount(long v) { m_sessionCount = static_cast<int>(v); }
    long getSessionCount() const { return m_sessionCount; }
    void setPlayerRegistered(bool v) { m_isRegistered = v; }
    bool isPlayerRegistered() const { return m_isRegistered; }
    void setAccountKitConnected(bool v) { m_accKitConnected = v; }
    bool isAccountKitConnected() const { return m_accKitConnected; }
    void setFbLoginConnected(bool v) { m_fbLoginConnected = v; }
    bool isFbLoginConnected() const { return m_fbLoginConnected; }

    // Stores the name (invalid UTF-8 repaired) when isValidName accepts it.
    bool setPlayerName(const std::string& name);
    std::string getPlayerName() const { return m_playerName; }
    bool isValidName(const std::string& name) const;
    bool setPhoneNumber(const std::string& phone);
    std::string getPhoneNumber() const { return m_phoneNumber; }
    bool isValidPhoneNumber(const std::string& phone) const;

    void setEmail(const std::string& v) { m_email = v; }
    std::string getEmail() const { return m_email; }
    void setFirstName(const std::string& v) { m_firstName = v; }
    std::string getFirstName() const { return m_firstName; }
    void setLastName(const std::string& v) { m_lastName = v; }
    std::string getLastName() const { return m_lastName; }
    void setGender(const std::string& v) { m_gender = v; }
    std::string getGender() const { return m_gender; }
    void setSnUid(const std::string& v) { m_snUid = v; }
    std::string getSnUid() const { return m_snUid; }
    void setAge(int v) { m_age = v; }
    int getAge() const { return m_age; }
    void setIsFBInfoAvailable(bool v) { m_isFBInfoAvailable = v; }
    bool getIsFBInfoAvailable() const { return m_isFBInfoAvailable; }

    void setUserId(const std::string& id);
    std::string getUserId() const;
    void setPicBuffer(const std::string& base64Text);
    std::string getPicBuffer() const;

    int getCurrentSnId() const;
    int getMessageId() { return m_messageIdCounter++; }
    void initAuth() const;

    // --- install, session and migration values ---
    void setInstallTimeFlag(int flag);
    int getInstallTime() const;
    bool isNewPlayer() const;
    void setFirstRunTime();
    double getFirstRunTime() const;
    void initGameData();
    void playerIdUpdated();
    bool isPlayerIdUpdated() const;
    void setPhoneNumEncrypted();
    bool isPhoneNumEncrypted() const;
    void setContactsDBEncrypted();
    bool isContactsDBEncrypted() const;
    void playerIdRemoved();
    bool isPlayerIdRemoved() const;
    void setCoppaBlockState(bool blocked);
    bool isCoppaBlocked() const;
    // The next local transaction id, at least atLeast (ids above the
    // transaction log's highest row, even when the stored counter was lost).
    int getNewTransactionId(int atLeast = 0);
    void checkAndUpdateAppVersionCode();
    void setVersionCode(int v) { m_versionCode = v; }
    int getVersionCode() const { return m_versionCode; }
    void setLastSyncTS(long v) { m_lastSyncTS = static_cast<int>(v); }
    long getLastSyncTS() const { return m_lastSyncTS; }
    void setLastSessionTS(long v) { m_lastSessionTS = static_cast<int>(v); }
    long getLastSessionTS() const { return m_lastSessionTS; }

    // --- levels and their records ---
    int getCurrentLevel() const;
    bool setCurrentLevel(int level);
    // Stores the level without the unlock rule; a level outside 1..the number
    // of levels is refused.
    bool setCurrentLevelForce(int level);
    void unlock10Levels();
    void unlockAllLevels();
    bool resetLevel();
    void resetLevelData(int level);
    bool hasLevelData(int level) const;
    PlayerLevelData getLevelData(int level) const;
    int getHighScore(int level) const;
    int getLevelTries(int level) const;
    int getLevelFails(int level) const;
    int getLevelSuccessCount(int level) const;
    int getCurrentWonLevel() const;
    void addLevelTry(int level);
    void addLevelSuccess(int level);
    void addLevelFailure(int level);
    void addLevelExit(int level);
    const std::map<int, PlayerLevelData>& getAllLevelData() const { return m_levels; }

    void onLevelStart(int level);
    void onLevelExit(int level, int movesLeft);
    void onLevelOver(int level, bool won, int movesLeft, int score,
                     std::map<int, int> createdPowerups, std::map<int, int> triggeredPowerups,
                     int completionPercentage);

    void checkAndSetHighScore(int level, int score);
    void onLocalLeaderboardUpdate(int level, int score);
    void onGlobalLeaderboardUpdate(int level);
    void updateLeaderboards();
    int getGlobalLeaderboardLevel() const { return m_globalLeaderboardLevel; }
    bool hasExceededOptimalLevelTries();
    static std::string getPowerupName(int type);

    // --- lives ---
    void setLife(int lives, bool stamp);
    int getLivesLeft() const { return m_lives; }
    int getMaxLife() const;
    bool isLifeFull() const;
    bool hasLife() const;
    void addLife(int n);
    void deductLife(int n);
    void checkAndRegenLife();
    int timeTillNextLife() const;
    int timeTillFullLife() const;
    void setTimerActive(bool active) { m_timerActive = active; }
    bool isTimerActive() const { return m_timerActive; }
    void setInfiniteLifeReward(int seconds);
    bool hasInfiniteLife() const;
    int getInfiniteLifeTimeLeft() const;
    int getInfiniteLifeStart() const { return m_infiniteLifeStart; }
    int getInfiniteLifeDuration() const { return m_infiniteLifeDuration; }

    // --- coins ---
    int getCoins() const { return m_coins; }
    bool setCoins(int n, bool alsoEarned);
    void addCoins(int n, bool earned);
    // Takes n coins and answers the spend kind ("free_spend", "paid_spend",
    // "mixed_spend"); a refused spend changes nothing and answers "".
    std::string deductCoins(int n);
    int getEarnedCoins() const { return m_earnedCoins; }
    int getCash() const { return m_cash; }
    void setCash(int v) { m_cash = v; }
    void setBundlePackPurchased(const std::string& id);
    bool hasPurchasedBundlePack(const std::string& id) const;
    const std::map<std::string, int>& getBundlePacks() const { return m_bundlePacks; }
    void setLastIncentivizedMap(int v) { m_lastIncentivizedMap = v; }
    int getLastIncentivizedMap() const { return m_lastIncentivizedMap; }

    // --- inventory ---
    int getItemCount(int id) const;
    bool hasItem(int id) const;
    void addItem(int id, int n);
    void removeItem(int id, int n);
    void _setItemCount(int id, int n);
    const std::map<int, int>& getInventory() const { return m_inventory; }

    // --- settings and flags ---
    void setSoundOn(bool v) { m_soundSettings.soundOn = v; }
    bool getSoundOn() const { return m_soundSettings.soundOn; }
    void setEffectsSoundOn(bool v) { m_soundSettings.effectsOn = v; }
    bool getEffectsSoundOn() const { return m_soundSettings.effectsOn; }
    void setSoundLevel(float v) { m_soundSettings.soundLevel = v; }
    float getSoundLevel() const { return m_soundSettings.soundLevel; }
    void setEffectsSoundLevel(float v) { m_soundSettings.effectsLevel = v; }
    float getEffectsSoundLevel() const { return m_soundSettings.effectsLevel; }
    const PlayerSettingsData& getSoundSettings() const { return m_soundSettings; }
    void setFtueType(int v) { m_ftueType = v; }
    int getFtueType() const { return m_ftueType; }
    void setLevelProgressionType(int v) { m_levelProgressionType = v; }
    int getLevelProgressionType() const { return m_levelProgressionType; }

    // --- dynamic-difficulty state ---
    void setCurrentlevelTuningData(int levelId, int assistanceFactor, int failCount,
                                   int completionPercent);
    std::map<std::string, int> currentLevelPerformanceData();

    // --- share-the-game values ---
    void addShareITPin(const std::string& pin);
    bool hasShareITPin(const std::string& pin) const;
    int getShareItPinData(const std::string& pin) const;
    bool isShareITPinValid(const std::string& pin) const;
    void setShareITPinUsed(const std::string& pin);
    const std::map<std::string, int>& getShareItPins() const { return m_shareItPins; }
    void addShareItRewardDeviceId(const std::string& id);
    bool hasShareItRewardDeviceId(const std::string& id) const;
    const std::map<std::string, int>& getShareItRewardDevices() const { return m_rewardDevices; }
    int getShareItRewardCount() const { return m_shareItRewardCount; }
    void setShareItRewardCount(int v) { m_shareItRewardCount = v; }
    void incrShareItRewardCount() { ++m_shareItRewardCount; }
    void setInstallSource(const std::string& v) { m_installSource = v; }
    std::string getInstallSource() const { return m_installSource; }
    void setInstallPin(const std::string& v) { m_installPin = v; }
    std::string getInstallPin() const { return m_installPin; }

    // --- rewarded-video counters ---
    void incrementAdsIncentivizationCount();
    int getAdsIncentivizationCount() const { return m_adsTotalCount; }
    int getTodayAdsIncentivizationCount() const { return m_adsTodayCount; }
    int getSessionAdsIncentivizationCount() const { return m_adsSessionCount; }
    int getLastIncentivizationTS() const { return m_lastIncentivizationTS; }

    // --- daily spin ---
    bool isDateValidForDailySpinReward(const std::string& date) const;
    void addDailySpinRewardedDate(const std::string& date);
    const std::array<std::string, 3>& getDailySpinRewardedDates() const { return m_dailySpinDates; }

    // --- purchases ---
    void trackPurchase(const std::string& prodId, const std::string& receiptId,
                       const std::string& paidAmount, const std::string& currencySymbol, float usd,
                       int grantedCoins, const std::string& otherRewards);
    bool isPayer() const { return m_numTransactions > 0; }
    int getNumTransactions() const { return m_numTransactions; }
    float getTotalPaidUSD() const { return m_totalPaidUSD; }
    int getLastPaidTs() const { return m_lastPaidTs; }
    const std::map<std::string, PurchaseLog>& getPurchaseHistory() const { return m_purchaseHistory; }

    // --- administrator grants ---
    bool hasAdminInvAddKey(long reqId) const;
    bool canAddAdminInv(long reqId) const;
    void addAdminInvAddKey(long reqId, long ts);
    bool hasAdminEconAddKey(long reqId) const;
    bool canAddAdminEcon(long reqId) const;
    void addAdminEconAddKey(long reqId, long ts);
    const std::map<int, int>& getAdminInvGrants() const { return m_adminInvAdd; }
    const std::map<int, int>& getAdminEconGrants() const { return m_adminEconAdd; }
    int getHighestAdminInvId() const { return m_highestAdminInvId; }
    int getHighestAdminEconId() const { return m_highestAdminEconId; }

    // --- per-level statistics of this run (memory only) ---
    // The board reads and writes the records directly; a missing level gets a
    // zero record on first use.
    std::map<int, PlayerLevelStats> levelstats;
    PlayerLevelStats& getLevelStats(int level) { return levelstats[level]; }

    // --- friend-gift messages saved with the player ---
    // Held here until the friend-gift manager owns the list; it reads and
    // replaces it through these two.
    const std::vector<GiftTemplate>& getGiftMessages() const { return m_giftMessages; }
    void setGiftMessages(std::vector<GiftTemplate> messages) { m_giftMessages = std::move(messages); }

private:
    Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    static int now();
    // The player keeps 32-bit numbers; of a saved 64-bit field only the low
    // 32 bits count.
    static int32_t lowWord(int64_t v) {
        return static_cast<int32_t>(static_cast<uint32_t>(v & 0xffffffffLL));
    }
    void applyFreshDefaults();
    void applyMessage(const velmora::PlayerData_PB& data, bool stampLifeRegen);
    void buildMessage(velmora::PlayerData_PB& data);
    bool isLoadableMessage(const velmora::PlayerData_PB& data) const;
    void keepDamagedSave(const std::string& text, const char* reason, const char* outcome);
    // Why a saved text cannot be loaded, or null when it can (data then holds
    // it). An empty checksum (a save of an older build, a cloud copy) is not
    // checked.
    const char* checkSavedText(const std::string& text, const std::string& checksum,
                               velmora::PlayerData_PB& data) const;
    // The writes that make the stored save the previous good one: none when
    // it does not load, carries no checksum of its own, or already is that one.
    std::vector<std::pair<std::string, std::string>> previousGoodSaveWrites() const;
    // An older build's save, without a checksum: every check runs, its text
    // is kept aside once and the acceptance is logged.
    void acceptUncheckedSave(const std::string& text);
    // Brings saved values that lie outside their ranges back in; answers the
    // number of values changed.
    int bringSavedValuesIntoRange();
    // The life clock's stamp in seconds since 1970; a stamp that cannot be one
    // is replaced by now (logged).
    int64_t lifeLastRegen() const;
    static int64_t nowSeconds();
    PlayerLevelData& levelRecord(int level);
    int itemMaxCap(int id, bool& known) const;
    static int levelCount();

    // Call-out points into other services. Each names what it calls.
    // StatsManager::count(counter, kingdom, phylum, class, family, genus,
    //                     value, attribute, milestone, priority)
    void countEvent(const std::string& counter, const std::string& kingdom,
                    const std::string& phylum, const std::string& klass,
                    const std::string& family, const std::string& genus, int value,
                    const std::string& attribute, const std::string& milestone, int priority);
    // StatsManager::level(level, result)
    void countLevelResult(int level, int result);
    // LeaderboardUtils::setLevelLeaderboardScore(level, score)
    void sendLevelLeaderboardScore(int level, int score);
    // LeaderboardUtils::setGlobalLeaderboardScore(level)
    void sendGlobalLeaderboardScore(int level);
    // AdjustUtils::trackGameUpdate()
    void reportGameUpdate();
    // Try-lock of ProgressManager's request lock, then
    // ProgressManager::saveBlob("primary_progress", text).
    void sendCloudCopy(const std::string& text);
    // NeighborManager::resetNeighborData() and StatsManager::resetStats().
    void resetNeighborsAndStats();

    // level facts from the loaded level list
    static void ensureLevelsLoaded();
    static int levelDifficulty(int level);
    static int levelMovesAvailable(int level);
    static std::string levelObjectiveName(int level);

    // identity
    std::string m_qid, m_playerId, m_deviceId, m_accKitId, m_fbLoginId;
    std::string m_sessionToken, m_anonPassword;
    int m_sessionExpiryTS = 0;
    int m_sessionCount = 0;
    bool m_isRegistered = false, m_accKitConnected = false, m_fbLoginConnected = false;
    std::string m_playerName, m_phoneNumber;
    std::string m_email, m_firstName, m_lastName, m_gender, m_snUid;
    int m_age = 0;
    bool m_isFBInfoAvailable = false;

    // lives
    int m_lives = 0;
    bool m_timerActive = false;
    int m_infiniteLifeStart = 0, m_infiniteLifeDuration = 0;

    // coins
    int m_coins = 0, m_earnedCoins = 0, m_cash = 0;
    std::map<std::string, int> m_bundlePacks;
    int m_lastIncentivizedMap = 0;

    std::map<int, int> m_inventory;
    std::map<int, PlayerLevelData> m_levels;
    int m_globalLeaderboardLevel = 0;
    PlayerSettingsData m_soundSettings;
    int m_ftueType = 0, m_levelProgressionType = 0;
    std::map<std::string, int> m_tuning;

    // share-it
    std::string m_installSource, m_installPin;
    std::map<std::string, int> m_shareItPins;
    std::map<std::string, int> m_rewardDevices;
    int m_shareItRewardCount = 0;

    // rewarded video
    int m_adsTotalCount = 0, m_adsTodayCount = 0, m_adsSessionCount = 0;
    int m_lastIncentivizationTS = 0;

    std::array<std::string, 3> m_dailySpinDates;

    // purchases
    int m_numTransactions = 0;
    float m_totalPaidUSD = 0.0f;
    int m_lastPaidTs = 0;
    std::map<std::string, PurchaseLog> m_purchaseHistory;

    // admin grants
    std::map<int, int> m_adminInvAdd, m_adminEconAdd;
    int m_highestAdminInvId = -1, m_highestAdminEconId = -1;

    // times
    int m_lastSyncTS = 0, m_lastSessionTS = 0, m_versionCode = 0;

    int m_messageIdCounter = 0;
    std::vector<GiftTemplate> m_giftMessages;
    // Set once the start-up restore has run; a later load that fails leaves
    // the running player as it is.
    bool m_restored = false;

    std::mutex m_saveLock;
};
