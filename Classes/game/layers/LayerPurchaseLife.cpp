/*
 * Builds the buy-lives popup, keeps its countdown fresh and carries out what the player picks.
 * init() fetches the player and lays out labels and buttons; update() then rewrites the timer
 * text. Button releases end in buttonPressed(), which refills the lives, moves on to the coin
 * store, opens the friend picker or simply closes. Both offers clear declined_ first, so taking
 * one is not treated as turning the popup down. What follows on screen is passed to
 * closeThenOnScene() as a callback that looks up its scene or host when it runs.
 */
#include "game/layers/LayerPurchaseLife.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/economy/PurchaseTypes.h"
#include "game/layers/GameStoreHost.h"
#include "game/layers/LifeTimerText.h"
#include "game/layers/MapStoreHost.h"
#include "game/layers/PendingReturnScene.h"
#include "game/model/Player.h"
#include "game/social/LayerMultiFriendSelector.h"
#include "game/utils/UIUtils.h"
#include "services/QXPManager.h"
#include "services/StatsManager.h"

namespace {
const engine::Color3B kTimerOrange{236, 142, 70};
// Pending-return code left by a refill bought inside a level; a refill on the map sets none.
constexpr int kRefillCode = 12;

// The button must not be null. A frame name that yields no sprite just leaves the button without
// its icon.
void addIcon(engine::ui::Button* button, const char* frame) {
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(frame)) {
        icon->setPositionNormalized(engine::Vec2(0.85f, 0.5f));
        button->addChild(icon);
    }
}
}  // namespace

bool LayerPurchaseLife::init() {
    if (!StorePopupLayer::init()) return false;
    // A repeated init() stops here, so labels and buttons are not built twice.
    if (content_ != nullptr) return true;
    player_ = GameManager::getInstance()->getPlayer();
    makeContent(engine::Size(900.f, 800.f), "Buy lives", 65);
    // Zero elapsed time gives the label its text at once, before the first update() runs.
    const std::string timer = LifeTimerText::forPlayer(player_, 0.f);
    addPicture("icon_heart.png", engine::Vec2(0.4f, 0.75f));
    addText(" " + std::to_string(player_->getLivesLeft()), 80, engine::Vec2(0.5f, 0.75f))->setName("lives");
    addText("Next life in", 60, engine::Vec2(0.5f, 0.62f));
    timer_ = addText(timer, 80, engine::Vec2(0.5f, 0.53f), kTimerOrange);
    timer_->setName("timer");
    // The friends button depends on this experiment variable; when it is off, the refill is the
    // one offer shown.
    if (QXPManager::getInstance()->getExperimentVariableBool("FBLOGIN_CONNECT"))
        addIcon(addButton(ButtonConfig("       Ask friends ", 60, 4, 100), engine::Vec2(0.5f, 0.4f), kAskFriendsTag),
                "fb_white_icon");
    addIcon(addButton(ButtonConfig("Buy full          " + std::to_string(kPrice), 60, 0, 100),
                      engine::Vec2(0.5f, 0.18f), kRefillTag),
            "icon_coin_1");
    frame(true, true, true);
    return true;
}

void LayerPurchaseLife::onEnter() {
    StorePopupLayer::onEnter();
    // Without this, update() would not be called each frame and the countdown would stand still.
    scheduleUpdate();
}

void LayerPurchaseLife::update(float dt) {
    if (timer_ != nullptr) timer_->setString(LifeTimerText::forPlayer(player_, dt));
}

void LayerPurchaseLife::onButtonReleased(engine::ui::Button* button) { buttonPressed(button); }

void LayerPurchaseLife::buttonPressed(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::ui::Button*>(static_cast<engine::Node*>(sender));
    // The sender is checked before takePress(), so a null sender or a node that is no button does
    // not use up the press.
    if (button == nullptr || !takePress()) return;
    switch (button->getActionTag()) {
        case kRefillTag:
            declined_ = false;
            if (player_->getCoins() >= kPrice) {
                getALife();
            } else {
                toCoinStore();
            }
            break;
        case kAskFriendsTag:
            declined_ = false;
            closeThenOnScene([]() {
                LayerMultiFriendSelector* picker = LayerMultiFriendSelector::create(MFS_BUY_LIVES);
                picker->init();
                picker->setName("LayerMultiFriendSelector");
                picker->setTag(1);
                engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
                UIUtils::addSlidingChild(scene, picker, true, engine::Vec2(0.f, 0.f));
            });
            break;
        default: close(); break;
    }
}

bool LayerPurchaseLife::getALife() {
    // Checked here as well as in buttonPressed(), because this method is public and can be called
    // directly.
    if (player_->getCoins() < kPrice) return false;
    if (player_->isLifeFull()) {
        // Nothing to refill: no coins are taken for it.
        engine::log("Buy lives: lives are full; no coins taken");
        close();
        return false;
    }
    // Coins go first, so the balance read below is the one after payment: 1000 coins become 200,
    // and both records report 200.
    const std::string spend = player_->deductCoins(kPrice);
    const int maxLives = player_->getMaxLife();
    // Must be worked out before addLife() changes the count. With a maximum of 5 and 2 left, 3
    // lives are added and the second record credits 3.
    const int missing = maxLives - player_->getLivesLeft();
    player_->addLife(missing);
    const std::string level = std::to_string(CoreLibrary::currentLevel);
    const std::string sessions = std::to_string(player_->getSessionCount());
    const int coins = player_->getCoins();
    StatsManager::economy(level, "full_refil_life", "", "", sessions, spend, coins, -kPrice, -kPrice, coins, 0, "coin",
                          "", "", "", StatsPriority(1));
    StatsManager::economy(level, "full_refil_life", "", "", sessions, creditKindFor(spend), coins, kPrice, missing,
                          maxLives, 0, "life", "", "", "", StatsPriority(1));
    // The callback hands this popup to the host after it has closed, so the reference keeps it
    // alive until then.
    engine::RefPtr<LayerPurchaseLife> self(this);
    closeThenOnScene([self]() {
        if (MapStoreHost* map = mapHost()) {
            map->forceUpdateCoins();
            map->showPurchaseConfirmation(PurchaseTypes::LIVES_REFILLED, self.get());
        } else if (GameStoreHost* game = gameHost()) {
            game->showPurchaseConfirmation(PurchaseTypes::LIVES_REFILLED, self.get());
            if (PendingReturnScene* codes = pendingReturnScene()) codes->setPendingReturnCode(kRefillCode);
        }
    });
    return true;
}

// The host is looked up once to choose the route and again in the callback, since the scene may
// have changed by then. Inside a level the pending-return code is set too, so that leaving the
// coin store without buying leads back to this offer.
void LayerPurchaseLife::toCoinStore() {
    if (mapHost() != nullptr) {
        closeThenOnScene([]() {
            if (MapStoreHost* map = mapHost()) map->purchaseCoinOverlay();
        });
    } else if (gameHost() != nullptr) {
        closeThenOnScene([]() {
            if (GameStoreHost* game = gameHost()) game->purchaseCoinOverlay();
            if (PendingReturnScene* codes = pendingReturnScene())
                codes->setPendingReturnCode(PendingReturnScene::kReturnBuyLives);
        });
    }
}

// Inside a level, refusing the offer brings up the out-of-lives layer, unless a purchase result is
// already showing. On the map there is no game host and nothing happens.
void LayerPurchaseLife::onLeftDeclined() {
    GameStoreHost* game = gameHost();
    if (game != nullptr && game->getPurchaseResultState() != GameStoreHost::kPurchaseResultShowing)
        game->showLayerOutOfLives();
}
