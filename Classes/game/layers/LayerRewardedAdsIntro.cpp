/*
 * Offers a coin video and puts the scene behind it back in order once the offer goes away. init()
 * builds the panel, onButtonReleased() passes presses on to buttonPressed(), and the watch button
 * closes the layer before the video is asked for. Leaving the stage runs returnStep(), which
 * serves the map if there is one and the game otherwise.
 */
#include "game/layers/LayerRewardedAdsIntro.h"

#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/layers/GameStoreHost.h"
#include "game/layers/MapStoreHost.h"
#include "game/layers/PendingReturnScene.h"
#include "game/utils/Utilities.h"

bool LayerRewardedAdsIntro::init() {
    if (!StorePopupLayer::init()) return false;
    if (content_ != nullptr) return true;
    makeContent(engine::Size(900.f, 800.f), "Earn coins", 100);
    addText("Watch a video to earn rewards", 65, engine::Vec2(0.5f, 0.75f));
    addPicture("overlays/shareit/chest_glow.png", engine::Vec2(0.5f, 0.45f), 1.f, false, -1);
    addPicture("icon_rewarded_ads_video", engine::Vec2(0.5f, 0.45f), 1.f, true);
    addButton(ButtonConfig("Watch now"), engine::Vec2(0.5f, 0.15f), kWatchTag);
    frame(true, true, true);
    return true;
}

void LayerRewardedAdsIntro::onEnter() {
    StorePopupLayer::onEnter();
    scheduleUpdate();
}

void LayerRewardedAdsIntro::buttonPressed(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::ui::Button*>(static_cast<engine::Node*>(sender));
    // The cast is tested before takePress(), so a sender that is no button does not use up the
    // press.
    if (button == nullptr || !takePress()) return;
    if (button->getActionTag() != kWatchTag) {
        close();
        return;
    }
    declined_ = false;
    // The callback captures nothing of this layer, so it can still run half a second later when
    // the layer is gone.
    closeThenOnScene([]() { Utilities::showUnityAdsFunc(Constants::rewardedAdszoneCoin); }, kVideoDelay);
}

void LayerRewardedAdsIntro::returnStep() {
    if (MapStoreHost* map = mapHost()) {
        map->enableMapScroll(true);
        return;
    }
    GameStoreHost* game = gameHost();
    if (game == nullptr) return;
    PendingReturnScene* codes = pendingReturnScene();
    const int code = codes != nullptr ? codes->getPendingReturnCode() : -1;
    // A code that names neither offer falls to the last branch, which gives the board back.
    if (code == PendingReturnScene::kReturnBuyMoves) game->purchaseMoveOverlay();
    else if (code == PendingReturnScene::kReturnBuyLives) game->showLayerOutOfLives();
    else game->enableGameGridAndBottomButtons();
}

void LayerRewardedAdsIntro::onButtonReleased(engine::ui::Button* button) { buttonPressed(button); }
