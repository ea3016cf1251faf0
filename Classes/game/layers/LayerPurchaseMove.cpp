/*
 * Offers extra moves for coins and steers the level according to the answer. buttonPressed() sends
 * a player with enough coins to buy(), one without to the coin store, and otherwise closes. buy()
 * takes the coins, updates the game state, records the trade and tells the host to carry on. Both
 * buying routes clear declined_, while onLeftDeclined() decides between play and the result screen
 * after a refusal.
 */
#include "game/layers/LayerPurchaseMove.h"

#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/layers/GameStoreHost.h"
#include "game/layers/PendingReturnScene.h"
#include "game/model/Player.h"
#include "services/StatsManager.h"

// price_ starts at 0 and has to be set before init(), which prints it on the buy button.
LayerPurchaseMove* LayerPurchaseMove::create() {
    LayerPurchaseMove* popup = PopupLayer::create<LayerPurchaseMove>("LayerPurchaseMove");
    popup->price_ = 800;
    return popup;
}

bool LayerPurchaseMove::init() {
    if (!StorePopupLayer::init()) return false;
    if (content_ != nullptr) return true;
    makeContent(engine::Size(900.f, 800.f), "Buy +5 Moves", 65);
    addPicture("bg/plus_5_moves.png", engine::Vec2(0.5f, 0.6f), 1.5f);
    engine::ui::Button* buy =
        addButton(ButtonConfig("Buy         " + std::to_string(price_), 60, 0, 100), engine::Vec2(0.5f, 0.18f), kBuyTag);
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("icon_coin_1")) {
        icon->setPositionNormalized(engine::Vec2(0.8f, 0.5f));
        buy->addChild(icon);
    }
    frame(true, true, true);
    return true;
}

void LayerPurchaseMove::onEnter() {
    StorePopupLayer::onEnter();
    scheduleUpdate();
}

void LayerPurchaseMove::onButtonReleased(engine::ui::Button* button) { buttonPressed(button); }

void LayerPurchaseMove::buttonPressed(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::ui::Button*>(static_cast<engine::Node*>(sender));
    if (button == nullptr || !takePress()) return;
    if (button->getActionTag() != kBuyTag) {
        close();
        return;
    }
    declined_ = false;
    Player* player = GameManager::getInstance()->getPlayer();
    if (player->getCoins() < price_) {
        // The code is stored before closing, so it is in place when the coin store opens half a
        // second later and can lead back here.
        if (PendingReturnScene* codes = pendingReturnScene())
            codes->setPendingReturnCode(PendingReturnScene::kReturnBuyMoves);
        closeThenOnScene(
            []() {
                if (GameStoreHost* game = gameHost()) game->purchaseCoinOverlay();
            },
            kToStoreDelay);
        return;
    }
    buy();
}

// Does not check the balance itself: the caller has already made sure that the coins cover price_.
void LayerPurchaseMove::buy() {
    Player* player = GameManager::getInstance()->getPlayer();
    const std::string spend = player->deductCoins(price_);
    GameStoreHost* game = gameHost();
    if (game != nullptr && game->getGameState() != nullptr) game->getGameState()->SetMoves(kMoves);
    const std::string level = std::to_string(CoreLibrary::currentLevel);
    const std::string sessions = std::to_string(player->getSessionCount());
    // Read after the deduction, so 1000 coins at a price of 800 are reported as 200 in both
    // records.
    const int coins = player->getCoins();
    StatsManager::economy(level, "coin", "", "", sessions, spend, coins, -price_, -price_, coins, 0, "coin", "", "", "",
                          StatsPriority(1));
    StatsManager::economy(level, "coin", "", "", sessions, creditKindFor(spend), coins, price_, 1,
                          player->getMaxLife(), 0, "coin", "", "", "", StatsPriority(1));
    if (game != nullptr) game->purchaseMoveSuccess();
    close();
}

// A refusal does not have to end the level: with 3 moves left play goes on just as after a
// purchase, while 0 moves or no game state leads to the result screen. Nothing is done while a
// purchase result is showing.
void LayerPurchaseMove::onLeftDeclined() {
    GameStoreHost* game = gameHost();
    if (game == nullptr || game->getPurchaseResultState() == GameStoreHost::kPurchaseResultShowing) return;
    GameState* state = game->getGameState();
    if (state != nullptr && state->GetMovesLeft() > 0) {
        game->purchaseMoveSuccess();
    } else {
        // The host interface is not itself used as a node, so this casts across to the object's
        // node side; the result is null if it has none.
        engine::Node* scene = dynamic_cast<engine::Node*>(game);
        game->displayResultScreen(scene);
    }
}
