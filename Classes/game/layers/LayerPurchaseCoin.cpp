/*
 * Sells coins in fixed packs and, when rewarded ads are on offer, for watching a video. init()
 * builds a row per pack from kRows, and each button's action tag carries what it stands for, so
 * buttonPressed() needs nothing else to choose between video and purchase. The chosen step runs on
 * the scene through closeThenOnScene(). When the player leaves without choosing, onLeftDeclined()
 * uses the scene's pending return code to take them back to where they came from.
 */
#include "game/layers/LayerPurchaseCoin.h"

#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/core/CoreLibrary.h"
#include "game/core/EconomyManager.h"
#include "game/economy/CoinEconomy.h"
#include "game/economy/PurchaseManager.h"
#include "game/layers/GameStoreHost.h"
#include "game/layers/MapStoreHost.h"
#include "game/layers/PendingReturnScene.h"
#include "game/utils/GameIntroOutroUIUtils.h"
#include "game/utils/Utilities.h"
#include "services/QXPManager.h"

namespace {
const char* const kSeparator = "overlays/settings/SettingsScreen_Separator1.png";
// Puts the line midway between the first two rows: 0.76 - 0.065 = 0.695, with the next row at
// 0.63.
constexpr float kSeparatorGap = 0.065f;
}  // namespace

// Each row holds its label, icon, price, denomination, a size for the button and its height on the
// panel. The price is kept as a pointer, so a row shows the value it has when the panel is built.
// The denomination becomes the button's tag and later the argument of the purchase.
const LayerPurchaseCoin::Row LayerPurchaseCoin::kRows[6] = {
    {"100", "icon_coin_1", &CoinEconomy::PRICE_COIN_100, CoinEconomy::COIN_100, 120, 0.76f},
    {"1000", "icon_coin_2", &CoinEconomy::PRICE_COIN_1000, CoinEconomy::COIN_1000, 100, 0.63f},
    {"5500", "icon_coin_3", &CoinEconomy::PRICE_COIN_5500, CoinEconomy::COIN_5000, 100, 0.49f},
    {"11000", "icon_coin_4", &CoinEconomy::PRICE_COIN_11000, CoinEconomy::COIN_11000, 80, 0.35f},
    {"24000", "icon_coin_5", &CoinEconomy::PRICE_COIN_24000, CoinEconomy::COIN_24000, 80, 0.21f},
    {"140000", "icon_coin_6", &CoinEconomy::PRICE_COIN_140000, CoinEconomy::COIN_140000, 80, 0.07f},
};

bool LayerPurchaseCoin::init() {
    if (!StorePopupLayer::init()) return false;
    // Already built; a second init() must not add the rows again.
    if (content_ != nullptr) return true;
    makeContent(engine::Size(900.f, 1400.f), "Buy Coins", 65);
    // With the experiment off, no rows or buttons are made, only this message and the frame.
    if (!QXPManager::getInstance()->getExperimentVariableBool("IAP_AND_ECONOMY_FIXED")) {
        addText("In-App purchases are no longer available", 60, engine::Vec2(0.5f, 0.5f));
    } else {
        // Without the video row the packs all move by the same shift; with it they stay at the
        // heights given in kRows.
        float shift = kRowShiftWithoutVideo;
        if (Utilities::showRewardedAdsTrigger()) {
            shift = 0.f;
            engine::Label* coins = addText(std::to_string(EconomyManager::getNextCoinReward()), 55,
                                           engine::Vec2(0.15f, kVideoRowY), kBodyColour, 200.f);
            coins->setName("videoCoins");
            addPicture("icon_rewarded_ads_video", engine::Vec2(0.44f, kVideoRowY), 1.f, true);
            addButton(ButtonConfig("Watch", 55, 0, 80), engine::Vec2(0.75f, kVideoRowY), kVideoTag);
            addSeparator(kVideoRowY - kSeparatorGap);
        }
        for (size_t i = 0; i < 6; ++i) {
            addRow(kRows[i], shift);
            // A line goes under each row but the last, so six rows get five lines.
            if (i + 1 < 6) addSeparator(kRows[i].y + shift - kSeparatorGap);
        }
    }
    frame(true, false, true);
    return true;
}

void LayerPurchaseCoin::addRow(const Row& row, float shift) {
    const float y = row.y + shift;
    addText(row.label, 55, engine::Vec2(0.15f, y), kBodyColour, 200.f);
    addPicture(row.icon, engine::Vec2(0.45f, y), 1.f, true);
    // The tag is the pack's denomination, so it must differ from kVideoTag and from the other
    // packs' tags, or a press would start the wrong step.
    addButton(ButtonConfig(CoinEconomy::currency_symbol + *row.price, 55, 0, row.sizeValue),
              engine::Vec2(0.76f, y), row.denomination);
}

void LayerPurchaseCoin::addSeparator(float y) { addPicture(kSeparator, engine::Vec2(0.5f, y)); }

void LayerPurchaseCoin::onButtonReleased(engine::ui::Button* button) { buttonPressed(button); }

void LayerPurchaseCoin::buttonPressed(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::ui::Button*>(static_cast<engine::Node*>(sender));
    // The sender is checked before the press is claimed, so a call from something that isn't a
    // button doesn't use up the popup's one press.
    if (button == nullptr || !takePress()) return;
    // Keeps the back key from acting while the popup is closing and the next step has yet to
    // start.
    CoreLibrary::isBackButtonDisabled = true;
    declined_ = false;
    const int tag = button->getActionTag();
    if (tag == kVideoTag) {
        closeThenOnScene([]() {
            // The video pop-ups have back keys of their own.
            CoreLibrary::isBackButtonDisabled = false;
            if (MapStoreHost* map = mapHost()) map->showRewardedAdsIntro();
            else if (GameStoreHost* game = gameHost()) game->showRewardedAdsIntro();
        });
        return;
    }
    if (gameHost() == nullptr && mapHost() == nullptr) return;
    // The tag is captured by value, so the step doesn't depend on the button or this layer still
    // being there.
    closeThenOnScene([tag]() { PurchaseManager::getInstance()->tryAndMakePurchase(tag); });
}

// Needs a scene that keeps a return code; with none, nothing follows the close. A level is tried
// before the map, and the two read the code against different sets of values.
void LayerPurchaseCoin::onLeftDeclined() {
    PendingReturnScene* codes = pendingReturnScene();
    if (codes == nullptr) return;
    const int code = codes->getPendingReturnCode();
    if (GameStoreHost* game = gameHost()) {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        // Runs the given host method after kReturnDelay. The action is put on the scene, as this
        // layer is on its way out and would take its actions with it.
        auto later = [scene](void (GameStoreHost::*step)()) {
            scene->runAction(engine::Sequence::create(
                engine::DelayTime::create(kReturnDelay), engine::CallFunc::create([scene, step]() {
                    // The scene may have changed during the delay. The step is then dropped, and
                    // the host is looked up again rather than kept from before.
                    if (engine::Director::getInstance()->getRunningScene() != scene) return;
                    if (GameStoreHost* host = gameHost()) (host->*step)();
                }),
                nullptr));
        };
        switch (code) {
            case PendingReturnScene::kReturnBuyMoves: later(&GameStoreHost::purchaseMoveOverlay); break;
            case PendingReturnScene::kReturnBuyLives: later(&GameStoreHost::purchaseLifeOverlay); break;
            case PendingReturnScene::kReturnLoseTip: later(&GameStoreHost::showLevelLoseTip); break;
            case PendingReturnScene::kReturnLevelIntro:
                // Starting the level again needs no delay, so it is called directly and not
                // through later().
                GameIntroOutroUIUtils::startNewGame(CoreLibrary::currentLevel, true, false);
                break;
            // With no screen to go back to, the grid and bottom buttons are switched on again so
            // that play can go on.
            default: game->enableGameGridAndBottomButtons(); break;
        }
        return;
    }
    if (MapStoreHost* map = mapHost()) {
        // On the map, the inventory code reopens the inventory, the lives and coins codes leave
        // the player on the map, and any other code opens the previous level again.
        if (code == PendingReturnScene::kMapReturnInventory) map->showInventory();
        else if (code != PendingReturnScene::kMapReturnLives && code != PendingReturnScene::kMapReturnCoins)
            GameIntroOutroUIUtils::startNewGame(CoreLibrary::previousLevel, false, false);
    }
}
