#pragma once

#include <string>
#include <utility>
#include <vector>

class Reward;

namespace engine {
class Scene;
}  // namespace engine

// The map's calls into other screens and services, in one place so the map's
// tests can see and steer them: they make the real call (the performance
// counters only log, so that plays pay nothing for them; each is named after
// the call it stands for).
namespace SceneMapNeighbours {

// The sketchbook (7) for SceneSketchbook::create(intro).
engine::Scene* makeSketchbookScene(bool intro);

// LootTableManager::rewardItem(table, true) as the chest shows and grants
// it: the game's loot tables, unless a test fills `lootAnswer`.
struct ChestReward {
    std::string icon;  // Reward::getIconSprite's picture
    int qty = 0;       // Reward::getQty
    bool life = false;
    bool coins = false;
    Reward* source = nullptr;  // the loot table's reward, when drawn from one
};
extern std::vector<ChestReward> lootAnswer;
std::vector<ChestReward> rewardItem(const std::string& table, int count);
// Reward::grantReward on the drawn reward; counted so a caller can see each
// grant.
extern int rewardsGranted;
void grantReward(const ChestReward& reward);

// Leaderboard::getGlobalLeaderboardData(): (social id, level) rows, the
// stored board's unless a test fills `globalLeaderboardAnswer`.
extern std::vector<std::pair<std::string, int>> globalLeaderboardAnswer;
std::vector<std::pair<std::string, int>> getGlobalLeaderboardData();
// LeaderboardUtils::getGlobalLeaderboardData(): the download.
void fetchGlobalLeaderboardData();

// QadeManager banner and rewarded video: the real calls.
bool isBannerAdShown();
void showBannerAd();
void hideBannerAd();
bool showRewardedAdsTrigger();
void UnityAdsInit(const std::string& id, bool testMode);
// AdjustUtils::trackFtueComplete(), counted for the map's tests.
extern int ftueCompleteReports;
void trackFtueComplete();
// PerformanceCounters frame-rate tracking and counters.
void trackMapFrameRate(int currentLevel);
void stopMapLoadCounters();
// Utilities::ExitGame(): the app's end.
extern int exitRequests;
void exitGame();
// AuthManager::initiateFbInviteFriend().
void initiateFbInviteFriend();
// Application::openURL(link)
extern std::string lastOpenedUrl;
void openURL(const std::string& link);

// Test seam: every counter and answer back to its value at load.
void reset();

}  // namespace SceneMapNeighbours
