/*
 * Forwards the map's requests for loot, leaderboard rows, adverts, invites and links to the
 * objects that serve them, and keeps namespace-level state that lets a caller script answers and
 * see what was asked for. A non-empty answer vector replaces the matching lookup, and each counter
 * goes up before its forwarded call or log line. This state belongs to no scene, so it carries
 * over from one use to the next until reset() is called.
 */
#include "game/scenes/SceneMapNeighbours.h"

#include "engine/base/Log.h"
#include "game/utils/Utilities.h"
#include "game/economy/CoinReward.h"
#include "game/economy/LifeReward.h"
#include "game/economy/LootTableManager.h"
#include "game/economy/Reward.h"
#include "services/AdjustUtils.h"
#include "services/AuthManager.h"
#include "services/Leaderboard.h"
#include "services/LeaderboardUtils.h"
#include "services/QadeManager.h"
#include "services/UnityAdsJNI.h"
#include "engine/platform/Application.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/scenes/SceneSketchbook.h"

namespace SceneMapNeighbours {

std::vector<ChestReward> lootAnswer;
int rewardsGranted = 0;
std::vector<std::pair<std::string, int>> globalLeaderboardAnswer;
int ftueCompleteReports = 0;
int exitRequests = 0;
std::string lastOpenedUrl;

engine::Scene* makeSketchbookScene(bool intro) {
    SceneSketchbook* book = SceneSketchbook::create(intro);
    book->init();
    return book;
}

// Draws the table count times into one flat list, so three draws of two rewards each give six
// entries. A filled lootAnswer is returned whole, before table or count is looked at. An unknown
// table, or a count of zero or less, gives an empty list.
std::vector<ChestReward> rewardItem(const std::string& table, int count) {
    if (!lootAnswer.empty()) return lootAnswer;
    std::vector<ChestReward> rewards;
    LootTableManager* loot = LootTableManager::getInstance();
    if (!loot->isValidLootTable(table)) {
        engine::log("SceneMap: no loot table %s", table.c_str());
        return rewards;
    }
    for (int i = 0; i < count; ++i) {
        for (Reward* reward : loot->rewardItem(table, true)) {
            ChestReward shown;
            shown.icon = reward->getRewardIcon();
            shown.qty = reward->getQty();
            shown.life = dynamic_cast<LifeReward*>(reward) != nullptr;
            shown.coins = dynamic_cast<CoinReward*>(reward) != nullptr;
            // A borrowed pointer: nothing here deletes it, and the reward must still exist when
            // grantReward() follows it.
            shown.source = reward;
            rewards.push_back(shown);
        }
    }
    return rewards;
}

void grantReward(const ChestReward& reward) {
    ++rewardsGranted;
    // An entry built without a source, as a scripted one may be, is counted but grants nothing.
    if (reward.source != nullptr) reward.source->grantReward();
}

std::vector<std::pair<std::string, int>> getGlobalLeaderboardData() {
    if (!globalLeaderboardAnswer.empty()) return globalLeaderboardAnswer;
    std::vector<std::pair<std::string, int>> rows;
    for (const Leaderboard::GlobalRow& row : Leaderboard::getInstance()->getGlobalLeaderboardData())
        rows.emplace_back(row.snuid, row.level);
    return rows;
}

void fetchGlobalLeaderboardData() { LeaderboardUtils::getGlobalLeaderboardData(); }

bool isBannerAdShown() { return QadeManager::getInstance()->isBannerAdShown(); }

void showBannerAd() { QadeManager::getInstance()->showBannerAd(); }

void hideBannerAd() { QadeManager::getInstance()->hideBannerAd(); }

bool showRewardedAdsTrigger() { return Utilities::showRewardedAdsTrigger(); }

void UnityAdsInit(const std::string& id, bool testMode) { ::UnityAdsInit(id, testMode); }

void trackFtueComplete() {
    ++ftueCompleteReports;
    AdjustUtils::getInstance()->trackFtueComplete();
}

void trackMapFrameRate(int currentLevel) {
    engine::log("SceneMap: PerformanceCounters::startFrameRateTracking(\"fps_map\", \"level_%d\", true)",
                currentLevel);
}

void stopMapLoadCounters() {}

void exitGame() {
    ++exitRequests;
    engine::log("SceneMap: Utilities::ExitGame()");
}

void initiateFbInviteFriend() { AuthManager::getInstance()->initiateFbInviteFriend(); }

void openURL(const std::string& link) {
    // Recorded first, so the link can be read back even when there is no application instance to
    // open it.
    lastOpenedUrl = link;
    if (engine::Application* app = engine::Application::getInstance()) app->openURL(link);
}

void reset() {
    lootAnswer.clear();
    rewardsGranted = 0;
    globalLeaderboardAnswer.clear();
    ftueCompleteReports = 0;
    exitRequests = 0;
    lastOpenedUrl.clear();
}

}  // namespace SceneMapNeighbours
