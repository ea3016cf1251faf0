/*
 * Sells a pack of one power-up and then returns the player to wherever the popup was opened from.
 * init() checks the item and binds it with its price to the buy button, whose click runs
 * buyPowerup(). That either buys the units or moves on to the coin store. onLeftStage() restores
 * the level or starts a new game according to the pending-return code, but stands back when
 * returnCode_ says the coin store comes next.
 */
#include "game/layers/LayerPurchasePowerup.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/InventoryManager.h"
#include "game/core/Item.h"
#include "game/core/ItemManager.h"
#include "game/layers/GameStoreHost.h"
#include "game/layers/MapStoreHost.h"
#include "game/layers/PendingReturnScene.h"
#include "game/model/Player.h"
#include "game/utils/GameIntroOutroUIUtils.h"
#include "game/utils/UIUtils.h"
#include "game/utils/Utilities.h"

// Reaching the cap exactly is allowed: with a cap of 10, holding 7 fits (7 + 3 = 10) and holding 8
// does not (11). Without a player nothing fits.
bool LayerPurchasePowerup::unitsFit(const Player* player, const Item& item) {
    return player != nullptr && player->getItemCount(item.id) + kUnits <= item.maxCap;
}

bool LayerPurchasePowerup::init(Item* item) {
    if (!StorePopupLayer::init()) return false;
    if (content_ != nullptr) return true;
    player_ = GameManager::getInstance()->getPlayer();
    makeContent(engine::Size(900.f, 800.f), "Buy Powerups", 65);
    frame(true, true, true);
    // Compares pointers, not just ids, so a copy of a known item is refused too. The popup then
    // still opens, with its frame but no buy button, and buy_ stays null.
    if (item == nullptr || ItemManager::getInstance()->getItem(item->id) != item) {
        engine::log("Buy power-ups: an item the item table does not know; nothing offered");
        return true;
    }
    addPicture("overlays/shareit/chest_glow.png", engine::Vec2(0.5f, 0.6f), 1.2f, false, -1);
    addPicture(item->imgPath, engine::Vec2(0.4f, 0.58f), 2.f);
    addText("X 3", 110, engine::Vec2(0.6f, 0.58f));
    addText(item->display_name, 60, engine::Vec2(0.5f, 0.38f), kBodyColour, 1000.f);
    // The rounded price is both printed on the button and bound into its listener, so the coin
    // check uses the number the player sees.
    const int price = Utilities::roundIntToNearestFiveMultiple(item->coins);
    buy_ = UIUtils::generateButton(ButtonConfig("Buy         " + std::to_string(price), 60, 0, 100));
    buy_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    buy_->setPositionNormalized(engine::Vec2(0.5f, 0.18f));
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("icon_coin_1")) {
        icon->setPositionNormalized(engine::Vec2(0.8f, 0.5f));
        buy_->addChild(icon);
    }
    buy_->addClickEventListener([this, item, price](engine::Ref* sender) { buyPowerup(sender, item, price); });
    content_->addChild(buy_);
    // Settled once while building; buyPowerup() tests the cap again at the moment of the press.
    if (!unitsFit(player_, *item)) UIUtils::disableButton(buy_);
    return true;
}

void LayerPurchasePowerup::onEnter() {
    StorePopupLayer::onEnter();
    scheduleUpdate();
}

void LayerPurchasePowerup::buyPowerup(engine::Ref*, Item* item, int price) {
    if (item == nullptr || pressed_) return;
    // Tested before takePress(), so a refused purchase does not use up the press. A player short
    // of coins passes this test even at the cap and goes on to the coin store.
    if (player_->getCoins() >= price && !unitsFit(player_, *item)) {
        // Coins are never taken for units the cap would drop.
        engine::log("Buy power-ups: %d more of item %d do not fit; nothing bought", kUnits, item->id);
        return;
    }
    if (!takePress()) return;
    if (player_->getCoins() < price) {
        // Has to be set before closing, because onLeftStage() reads it to tell this exit from the
        // others.
        returnCode_ = kToCoinStore;
        closeThenOnScene([]() {
            if (MapStoreHost* map = mapHost()) map->purchaseCoinOverlay();
            else if (GameStoreHost* game = gameHost()) game->purchaseCoinOverlay();
        });
        return;
    }
    InventoryManager::purchaseItem(item->id, kUnits);
    closeThenOnScene([]() {
        if (MapStoreHost* map = mapHost()) {
            map->forceUpdateCoins();
            // The inventory is shown again only if the popup was reached from there, and after the
            // coin display has been refreshed.
            PendingReturnScene* codes = pendingReturnScene();
            if (codes != nullptr && codes->getPendingReturnCode() == PendingReturnScene::kMapReturnInventory)
                map->showInventory();
        } else if (GameStoreHost* game = gameHost()) {
            game->updatePremiumPowerCount();
        }
    });
}

// Also runs after a successful purchase, since returnCode_ is then still 0. Leaving for the coin
// store changes nothing here: no game is started, the grid is not enabled and the pending code
// stays as it was. Otherwise a level-intro code starts the current level, and any other code
// inside a level gives the grid and buttons back. A scene without pending codes counts as -1.
void LayerPurchasePowerup::onLeftStage() {
    if (returnCode_ == kToCoinStore) return;
    PendingReturnScene* codes = pendingReturnScene();
    const int code = codes != nullptr ? codes->getPendingReturnCode() : -1;
    if (GameStoreHost* game = gameHost()) {
        if (code == PendingReturnScene::kReturnLevelIntro)
            GameIntroOutroUIUtils::startNewGame(CoreLibrary::currentLevel, true, false);
        else
            game->enableGameGridAndBottomButtons();
    } else if (mapHost() != nullptr && code == PendingReturnScene::kReturnLevelIntro) {
        GameIntroOutroUIUtils::startNewGame(CoreLibrary::currentLevel, false, false);
    }
}
