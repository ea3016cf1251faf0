#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Node;
class CallFunc;
class FiniteTimeAction;
}  // namespace engine

class Player;

// Static helpers shared by every subsystem: text and numbers, time, action
// sequences and delays, assets, the back-key switch, admin and session helpers,
// the key files written for the Java side, and the Java-side queries. Other
// groups of helpers (board tile lists, level, map and pattern loaders, the
// game-scene builder) are declared in their own blocks below and implemented
// beside the code they serve.
class Utilities {
public:
    Utilities() = delete;

    using ActionArray = std::vector<engine::FiniteTimeAction*>;

    // ---- text and numbers ----
    static std::string intToString(long long value);
    // Leading decimal integer of the text (after optional white space and a
    // sign); 0 when there is none. Out-of-range values saturate.
    static long long stringToInt(const std::string& text);
    // The text up to (not including) its count-th delimiter.
    static std::string truncateByDelimCount(std::string text, const std::string& delimiter,
                                            int count = 3);
    static std::string removeNonFloat(const std::string& text);
    static void replaceAllStrings(std::string& text, const std::string& from,
                                  const std::string& to);
    static std::vector<std::string> split(const std::string& text, char separator);
    static int roundIntToNearestFiveMultiple(int price);
    static std::string getFriendlyObjectiveName(int kind);
    static bool sortVecOfPair(std::pair<std::string, int> a, std::pair<std::string, int> b);
    // Fills length characters of the 62-character alphabet and terminates the
    // text: the buffer must hold length + 1 characters.
    static void genRandomString(char* buffer, int length);
    // The same alphabet drawn from the operating system's random source, for
    // values that must not be guessed (the share PIN).
    static std::string genSecureRandomString(int length);
    static std::string getRandPlayerName();
    static bool checkProbability(int percent);

    // ---- time (wall-clock seconds unless named otherwise) ----
    static void InitStatic();
    static long long getTimeSinceAppLaunchMS();
    static double timeSince(long start);
    static double timeSince(long end, long start);
    static double timeTill(long end);
    static double timeDiff(long t);
    static int dateFromTimestamp(long timestamp);
    static std::string timeStampToHReadble(long timestamp);
    static std::string getCurrentFullDate();

    // ---- actions ----
    // One action running the array's actions in turn; null for a null or empty
    // array; the chain ends at the first null entry.
    static engine::FiniteTimeAction* makeSequence(const ActionArray* actions);
    static void killAfterDelay(engine::Node* node, float seconds);
    static void runAfterDelay(engine::Node* node, engine::CallFunc* call, float seconds);

    // ---- assets ----
    static std::string readFileContents(std::string path);
    static void loadSceneGameAssets();
    static void loadSceneStartAssets();
    static void removeGameStartAssets();
    static void removeAssetsFromTextureCache(std::vector<std::string> textures);

    // ---- back key ----
    static void backButtonDisable();
    static void backButtonEnable();

    // ---- session ----
    // Defined with the app's lifecycle code: they need its background hook
    // and the title scene.
    static void ExitGame();
    static void ResetGame();

    // ---- admin helpers (admin scene) ----
    static void adminSetLevel(int level);
    static void addXToAllPowerup(int x);
    static void removeAllPowerups();
    static void adminAddLife();
    static void adminDeductLife();
    static void adminAddCoins(int n);
    static void adminRemoveAllCoins();
    static void lockAllLevels();
    static void unlock10Levels();
    static void unlockAllLevels();

    // ---- key files and links ----
    // Device path of the key file read by the Java side; written below the
    // engine's shared-storage root.
    static const char* const SHARE_IT_KEY_FILE;  // "/storage/emulated/0/velmora_key.txt"
    static bool updateShareItIncentiveFile();
    static bool onGameInstall();
    // The install key file's JSON text.
    static std::string installFileContent();
    static bool initInstallFile();
    static bool initCheckInstallIncentivizer();
    static std::string getOSName();
    static std::string getPlayerSupportLink(Player* player);
    static std::string encodeHelpShiftURL(const std::string& text);
    static std::string decodeHelpShiftURL(const std::string& code);
    static void registerPlayer();
    static void syncServerStats();
    static void registerUserCallback();
    static void syncServerStatsCallback();
    static std::string hashPhoneNum(std::string phone);

    // ---- Java-side queries (neutral answers when the Java side is missing) ----
    static int getCurrentPackageVersion();
    static bool hasInternetConnection();
    static int64_t getTotalMemoryKB();
    static int64_t getUsedMemoryKB();
    static int64_t getUsedGraphicsMemKB();
    static std::string getLocale();
    static std::string getLocaleId();
    static std::string getTimezone();
    static std::string getRandomUUID();
    static std::string getAppOpenSrc();
    static std::string getAppOpenRefTracking();
    static void getFBUserInfo();
    static void stopDiscoveryActions();
    static void login();

    // ---- rewarded video (UtilitiesRewardedAds.cpp) ----
    // Whether a video may be offered now: the experiment switch, the session
    // and daily caps, then the service's readiness.
    static bool showRewardedAdsTrigger();
    // Shows the placement's video when it is ready; always answers false.
    static bool showUnityAdsFunc(const std::string& placement);

    // ---- level, map and pattern loaders (UtilitiesLevelLoaders.cpp,
    //      UtilitiesMapLoaders.cpp, UtilitiesPatternLoaders.cpp,
    //      UtilitiesMapWindow.cpp; records in game/model) ----
    static bool isLevelLoaded;
    static void loadLevels();
    static std::vector<class Level> loadLevels(std::string text);
    static bool isValidLevelId(int id);
    static int getObjectiveType(int level);  // std::out_of_range outside the list
    static int getMapCount();
    static class MapInfo loadMap(int piece);
    static void setMapIndexForSceneMap();
    // The window choice for level `level` (the player-free part of the above).
    static void setMapIndexForLevel(int level);
    static void prefetchMapAssets();
    static void removeUnusedSceneMapAssets(int from, int to);
    static std::vector<std::pair<int, int>> loadLevelSwirletMap(std::string text);
    static std::vector<struct SwirletPattern> loadSwirlet(std::string text);
    // The level's pattern (-1: the current level); an all-zero record, logged,
    // when the level has no pattern. findSwirlet answers whether it has one.
    static struct SwirletPattern getSwirlet(int level);
    static bool findSwirlet(int level, struct SwirletPattern& out);
    static bool isDropObjective(int level);
    static struct SwirletCoordinates loadSwirletCoordinates(std::string path);
    static void loadMasterSwirlets();
    static int currentMasterSwirletMapId();
    static int masterSwirletMapIdForLevel(int level);
    // ---- end of level, map and pattern loaders ----

    // ---- game-scene builder (game/scenes/UtilitiesGameScene.cpp) ----
    enum class GameSceneLoad { Built, NoLife, LoadFailed };
    // A new game scene for the level, not yet initialised, with its play
    // state and objective, the level start counted; null without a life
    // (outside simulation) or when the level cannot be loaded or its
    // objective kind is not 1 to 5 (then counted as an error and the launch
    // scene shown). `outcome`, when given, tells which.
    static class SceneGame* loadGameSceneWithLevel(int level, GameSceneLoad* outcome = nullptr);
    // The "error_log" count of a level that cannot be played (from the
    // level then current), and the way back to the launch scene.
    static void failLevelLoad(int level, const std::string& reason, int fromLevel);
};
