/*
 * Shows how many coins a video earned and offers another video when one can be shown. init()
 * stores the amount and queues build(), which lays out the panel on a later turn of the engine
 * thread, so the content is not there yet when init() returns. A press closes the layer, and the
 * watch button then starts the next video. Nothing here credits coins: the player's balance is
 * only read for the economy report.
 */
#include "game/layers/LayerRewardedAdsReward.h"

#include <string>

#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/layers/LayerRewardedAdsIntro.h"
#include "game/layers/MapStoreHost.h"
#include "game/model/Player.h"
#include "game/utils/Utilities.h"
#include "services/StatsManager.h"

bool LayerRewardedAdsReward::init(int coins) {
    if (!StorePopupLayer::init()) return false;
    // content_ cannot serve as the guard here, since build() has yet to set it. building_ keeps a
    // second init() from queueing another build or changing coins_.
    if (building_) return true;
    building_ = true;
    coins_ = coins;
    // The captured reference keeps the layer alive until the queued build() has run, even if its
    // other owners let go in between.
    engine::RefPtr<LayerRewardedAdsReward> self(this);
    engine::Scheduler::performFunctionInEngineThread([self]() { self->build(); });
    return true;
}

void LayerRewardedAdsReward::build() {
    if (content_ != nullptr) return;
    makeContent(engine::Size(900.f, 1000.f), "Hooray!!", 100);
    addText("Here is your reward...", 75, engine::Vec2(0.5f, 0.8f));
    addPicture("overlays/shareit/chest_glow.png", engine::Vec2(0.5f, 0.55f), 1.f, false, -1);
    addPicture("icon_coin_stack", engine::Vec2(0.42f, 0.55f), 1.f, true);
    addText("X " + std::to_string(coins_), 100, engine::Vec2(0.62f, 0.55f));
    engine::ui::Button* back = addButton(ButtonConfig("  Back  "), engine::Vec2(0.5f, 0.18f), kBackTag);
    engine::ui::Button* watch = addButton(ButtonConfig("  watch  "), engine::Vec2(0.7f, 0.18f), kWatchTag);
    if (Utilities::showRewardedAdsTrigger()) {
        // Back is created in the centre at 0.5 and moves to 0.3 only when the watch button at 0.7
        // stays usable.
        back->setPositionNormalized(engine::Vec2(0.3f, 0.18f));
        addText("Watch another to earn more!", 60, engine::Vec2(0.5f, 0.33f));
    } else {
        watch->setVisible(false);
        watch->setEnabled(false);
        addText("Come back later to earn more!", 60, engine::Vec2(0.5f, 0.33f));
    }
    Player* player = GameManager::getInstance()->getPlayer();
    const int balance = player->getCoins();
    StatsManager::economy(std::to_string(CoreLibrary::currentLevel), "coin", "", "",
                          std::to_string(player->getSessionCount()), "free_credit", balance, coins_, coins_, balance, 0,
                          "coin", "", "", "", StatsPriority(1));
    frame(false, true, true);
}

void LayerRewardedAdsReward::onEnter() {
    StorePopupLayer::onEnter();
    scheduleUpdate();
}

void LayerRewardedAdsReward::buttonPressed(engine::Ref* sender, int) {
    auto* button = dynamic_cast<engine::ui::Button*>(static_cast<engine::Node*>(sender));
    if (button == nullptr || !takePress()) return;
    if (button->getActionTag() == kWatchTag) {
        // Cleared before close(), so the flag already holds its new value while the layer closes.
        declined_ = false;
        close();
        Utilities::showUnityAdsFunc(Constants::rewardedAdszoneCoin);
        return;
    }
    close();
}

// In a game the offer gave the board back before the video began; the reward
// only lies over it, so leaving has nothing more to give back.
void LayerRewardedAdsReward::onLeftStage() {
    if (MapStoreHost* map = mapHost()) map->enableMapScroll(true);
}

void LayerRewardedAdsReward::onButtonReleased(engine::ui::Button* button) {
    // buttonPressed() ignores the touch type; ENDED only fills its signature.
    buttonPressed(button, static_cast<int>(engine::ui::Widget::TouchEventType::ENDED));
}
