/*
 * Builds a popup that suggests one item and makes each of its buttons a way back into the current
 * level. init takes the item, fixes the price and lays out the widgets; the buttons then lead to
 * buyPowerup or closeButtonPressed, which both pass takePress first and leave their follow-up to
 * closeThen. The action button has three outcomes: an owned item starts the level, too few coins
 * open the coin store, and otherwise a pack of three is bought before the level starts. init has
 * to succeed before a handler runs, since buyPowerup reads the player stored there.
 */
#include "game/layers/LayerLevelLoseTip.h"

#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/InventoryManager.h"
#include "game/core/Item.h"
#include "game/core/SoundManager.h"
#include "game/layers/IntroOutroPieces.h"
#include "game/layers/LayerPurchaseCoin.h"
#include "game/layers/PendingReturnScene.h"
#include "game/model/Player.h"
#include "game/utils/GameIntroOutroUIUtils.h"
#include "game/utils/UIUtils.h"
#include "game/utils/Utilities.h"

namespace {
const engine::Color3B kTipText(194, 159, 91);
}

// Returns false for a null item before any widget is built, so callers must test the result;
// LayerLoseOutro starts the level without a tip in that case. Ownership is read here for the looks
// only, as buyPowerup asks again when pressed.
bool LayerLevelLoseTip::init(Item* item) {
    if (!PopupLayer::init()) return false;
    player = GameManager::getInstance()->getPlayer();
    if (item == nullptr) return false;
    price = Utilities::roundIntToNearestFiveMultiple(item->coins);
    const bool owned = player->hasItem(item->id);

    content = engine::Layer::create();
    content->setContentSize(engine::Size(900.f, 1200.f));

    engine::Sprite* bar = engine::Sprite::create("buttons/common/title_bar.png");
    bar->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    IntroOutroPieces::place(bar, content, engine::Vec2(0.5f, 0.98f), 0);
    engine::Label* title = IntroOutroPieces::label("Tip", 100);
    title->enableOutline(engine::Color4B(132, 176, 136, 255), 5);
    IntroOutroPieces::place(title, bar, engine::Vec2(0.5f, 0.5f), 0);

    IntroOutroPieces::place(
        IntroOutroPieces::label("This is a dificult level! Try using\npowerups to beat it!", 50, kTipText), content,
        engine::Vec2(0.5f, 0.82f), 0);

    engine::Sprite* picture = engine::Sprite::create(item->imgPath);
    picture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    picture->setScale(2.f);
    IntroOutroPieces::place(picture, content, engine::Vec2(0.5f, 0.5f), 0);
    // Only an item that must be bought shows the pack size, so the picture moves from the centre
    // to 0.4 to leave room for the "X 3" at 0.6.
    if (!owned) {
        IntroOutroPieces::place(IntroOutroPieces::label("X 3", 110, engine::Color3B(97, 190, 198)), content,
                                engine::Vec2(0.6f, 0.5f), 0);
        picture->setPositionNormalized(engine::Vec2(0.4f, 0.5f));
    }
    engine::Sprite* glow = engine::Sprite::create("overlays/shareit/chest_glow.png");
    glow->setScale(1.2f);
    IntroOutroPieces::place(glow, content, engine::Vec2(0.5f, 0.5f), -1);

    engine::Label* use = IntroOutroPieces::label(
        "Use the " + item->display_name + " to take\nout multiple swirlets!", 50, kTipText);
    use->setMaxLineWidth(1000.f);
    IntroOutroPieces::place(use, content, engine::Vec2(0.5f, 0.25f), 0);

    actionButton = UIUtils::generateButton(ButtonConfig(owned ? "Use" : "       " + std::to_string(price), 70, 0, 100));
    actionButton->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    actionButton->setCascadeOpacityEnabled(true);
    actionButton->setActionTag(kMainActionTag);
    // The closure keeps the bare item pointer, so the item has to outlive this popup.
    actionButton->addClickEventListener([this, item](engine::Ref* sender) { buyPowerup(sender, item, price); });
    if (!owned) {
        if (engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("icon_coin_1")) {
            coin->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            IntroOutroPieces::place(coin, actionButton, engine::Vec2(0.3f, 0.5f), 10);
        }
    }
    IntroOutroPieces::place(actionButton, content, engine::Vec2(0.5f, 0.1f), 0);

    closeButton = engine::ui::Button::create("button_close.png", "button_close_pressed.png",
                                             "button_close_pressed.png", engine::ui::TextureResType::PLIST);
    closeButton->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    closeButton->setPosition(900.f, 1200.f);
    closeButton->setActionTag(1);
    closeButton->addClickEventListener([this](engine::Ref* sender) { closeButtonPressed(sender); });
    content->addChild(closeButton);

    framePanel(content, false, true, true);
    return true;
}

// Ownership is tested before coins, so a player who has the item goes straight into the level and
// buys nothing.
void LayerLevelLoseTip::buyPowerup(engine::Ref*, Item* item, int cost) {
    if (item == nullptr || !takePress()) return;
    declined_ = false;
    const int itemId = item->id;
    if (player->hasItem(itemId)) {
        closeThen([]() { GameIntroOutroUIUtils::startNewGame(CoreLibrary::currentLevel, true, true); });
        return;
    }
    if (player->getCoins() < cost) {
        // The popup is closing while it is still needed as the node the store slides in from, so
        // the callback holds a reference to it until it has run.
        engine::RefPtr<LayerLevelLoseTip> self(this);
        closeThen([self]() {
            LayerPurchaseCoin* store = LayerPurchaseCoin::create();
            store->init();
            if (PendingReturnScene* scene = pendingReturnScene())
                scene->setPendingReturnCode(PendingReturnScene::kReturnLoseTip);
            UIUtils::addSlidingChild(self.get(), store, true, engine::Vec2::ZERO);
        });
        return;
    }
    // Only the id is captured, so this callback needs neither the popup nor the item. The purchase
    // comes first so that the pack is bought before the new game starts.
    closeThen([itemId]() {
        InventoryManager::purchaseItem(itemId, 3);
        GameIntroOutroUIUtils::startNewGame(CoreLibrary::currentLevel, true, true);
    });
}

// Also serves the back key, which passes a null sender. Closing does not return to a map: it
// starts the same level, with false as the last argument where the two power-up paths pass true.
void LayerLevelLoseTip::closeButtonPressed(engine::Ref*) {
    if (!takePress()) return;
    SoundManager::playEffects(EFFECT_BUTTON_CLICK);
    closeThen([]() { GameIntroOutroUIUtils::startNewGame(CoreLibrary::currentLevel, true, false); });
}
