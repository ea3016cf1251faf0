/*
 * Turns the time since the player's last rewarded video and the session's video count into a coin
 * amount, using two small rule tables, then grants it. rewardPlayer filters by zone and hands over
 * to rewardPlayerVideoAds, which fixes the amount before it changes the balance and only then
 * looks for a scene to show it on. Player holds both inputs; the code here only reads them.
 */
#include "game/core/EconomyManager.h"

#include <cstring>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/RewardedAdsScreenHost.h"
#include "game/model/Player.h"

namespace {

constexpr int kMapSceneTag = 1;
constexpr int kGameSceneTag = 2;
constexpr double kLongAbsenceHours = 48.0;

// First match wins: {more than 48 hours since the last video?, videos paid, coins}.
struct RewardRule {
    bool longAbsence;
    int paid;
    int coins;
};
constexpr RewardRule kLongAbsenceRules[] = {{true, 0, 100}, {true, 1, 60}};
constexpr RewardRule kRules[] = {{false, 0, 50}, {false, 1, 30}};

}  // namespace

int EconomyManager::coinRewardFor(double hoursSinceLast, int paidThisSession) {
    // The limit is strict: 50 hours with 1 video paid gives 60 coins, exactly 48 hours with 1 paid
    // gives 30. With 2 or more paid no row of either table matches, so the result is 0.
    if (hoursSinceLast > kLongAbsenceHours) {
        for (const RewardRule& rule : kLongAbsenceRules) {
            if (rule.paid == paidThisSession) return rule.coins;
        }
    }
    for (const RewardRule& rule : kRules) {
        if (rule.paid == paidThisSession) return rule.coins;
    }
    return 0;
}

int EconomyManager::getNextCoinReward() {
    Player* player = GameManager::getInstance()->getPlayer();
    const double hours =
        (engine::Clock::wallSeconds() - static_cast<double>(player->getLastIncentivizationTS())) /
        3600.0;
    return coinRewardFor(hours, player->getSessionAdsIncentivizationCount());
}

void EconomyManager::rewardPlayerVideoAds() {
    const int coins = getNextCoinReward();
    engine::log("rewarded ads - rewarding %d coins to player", coins);
    GameManager::getInstance()->getPlayer()->addCoins(coins, false);

    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The coins are already granted here, so a missing or different scene only skips the pop-up.
    if (!scene) return;
    if (scene->getTag() != kMapSceneTag && scene->getTag() != kGameSceneTag) return;
    if (auto* host = dynamic_cast<RewardedAdsScreenHost*>(scene)) {
        host->showFinalRewardedAdsScreen(coins);
    }
}

void EconomyManager::rewardPlayer(const char* type) {
    if (!type) {
        engine::log("Economy: reward asked without a zone; nothing granted");
        return;
    }
    if (std::strcmp(type, "coin") == 0) return;
    rewardPlayerVideoAds();
}
