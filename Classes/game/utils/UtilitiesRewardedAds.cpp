/*
 * Decides whether a rewarded ad can be offered and starts an ad for a placement that is ready.
 */
#include "game/utils/Utilities.h"

#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "services/QXPManager.h"
#include "services/UnityAdsJNI.h"

bool Utilities::showRewardedAdsTrigger() {
    if (!QXPManager::getInstance()->getExperimentVariableBool("REWARDED_ADS_FIXED")) return false;
    Player* player = GameManager::getInstance()->getPlayer();
    // Reaching the limit already refuses: with a limit of 3, the offer stops once the count is 3.
    if (player->getSessionAdsIncentivizationCount() >= Constants::rewardedAdsPerSession)
        return false;
    if (player->getTodayAdsIncentivizationCount() >= Constants::rewardedAdsPerDay) return false;
    return UnityAdsIsReady(Constants::rewardedAdszoneCoin);
}

bool Utilities::showUnityAdsFunc(const std::string& placement) {
    // A placement that is not ready is skipped silently.
    if (UnityAdsIsReady(placement)) UnityAdsShow(placement);
    return false;
}
