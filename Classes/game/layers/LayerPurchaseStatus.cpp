/*
 * Shows the outcome of a purchase and reports when the player has moved on. init(status) picks a
 * row from a table of looks and builds the title, picture, text and button from it, adding the
 * granted rewards for a starter pack. The status also travels as the button's tag, so
 * buttonPressed() can tell a retry from a plain continue. onLeftStage() finally lets the map
 * scroll again and sends the status out as an event.
 */
#include "game/layers/LayerPurchaseStatus.h"

#include <string>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/core/CoreLibrary.h"
#include "game/core/ItemManager.h"
#include "game/economy/PurchaseManager.h"
#include "game/layers/MapStoreHost.h"
#include "services/StatsManager.h"

namespace {

// One row describes one result screen. The positions px, py and tx, ty are fractions of the panel,
// so 0.5 is its middle and the 1.3 used for a mascot lies beyond its edge. behindPanel turns into
// z-order -1 instead of 0.
struct StatusLook {
    int status;
    const char* title;
    float height;
    const char* picture;
    bool frame;
    float px, py, scale;
    bool behindPanel;
    const char* text;
    float tx, ty, width;
    const char* button;
};

// A new status needs a row here; one without a row gets an 800-high panel with an empty title, no
// picture or text, and a "Continue" button.
constexpr StatusLook kLooks[] = {
    {PurchaseTypes::COINS_PURCHASED, "Purchase Complete", 600.f, "bg/GreenTickMark.png", false, 0.2f, 0.65f, 1.f,
     false, "Purchase sucessfully\ncompleted!", 0.6f, 0.6f, 700.f, "Continue"},
    {PurchaseTypes::COINS_PURCHASE_FAILED, "Purchase Failed", 600.f, "icon_error", true, 0.2f, 0.6f, 1.f, false,
     "No charge was made.\nPlease try again.", 0.6f, 0.6f, 700.f, "Continue"},
    {PurchaseTypes::LIVES_REFILLED, "More Lives!", 800.f, "icon_heart.png", false, 0.5f, 0.6f, 2.f, false,
     "Your lives have been\nfully restored!", 0.5f, 0.38f, 1000.f, "Continue"},
    {PurchaseTypes::STARTER_PACK_PURCHASED, "Purchase Successful", 850.f, "mirel/Mirel_bhangra.png", false, 0.5f,
     1.3f, 1.f, true, "Thanks!\nHere's your Booster Pack!", 0.5f, 0.8f, 750.f, "Continue"},
    {PurchaseTypes::STARTER_PACK_FAILED, "Purchase Failed", 600.f, "mirel/Mirel_OutOfMoves.png", false, 0.5f, 1.4f,
     1.f, true, "Sorry!\nSomething went wrong!", 0.5f, 0.6f, 700.f, "Try Again"},
};

const char* const kGlow = "overlays/shareit/chest_glow.png";

void countStarterPack(const char* phylum) {
    StatsManager::count("starter_pack", "purchase_successful", phylum, "", "", "", 1, "", "", StatsPriority(1));
}

}  // namespace

LayerPurchaseStatus* LayerPurchaseStatus::create() {
    LayerPurchaseStatus* popup = PopupLayer::create<LayerPurchaseStatus>("LayerPurchaseStatus");
    popup->init();
    return popup;
}

bool LayerPurchaseStatus::init(int status) {
    if (!StorePopupLayer::init()) return false;
    // Stops a second build, which would also count a starter pack twice in the statistics.
    if (content_ != nullptr) return true;
    CoreLibrary::isBackButtonDisabled = false;
    status_ = status;
    const StatusLook* look = nullptr;
    for (const StatusLook& l : kLooks)
        if (l.status == status) look = &l;
    makeContent(engine::Size(900.f, look ? look->height : 800.f), look ? look->title : "", 70);
    std::string button = "Continue";
    if (look != nullptr) {
        // Shares its place with the heart but has z-order -1, so the glow lies behind it.
        if (status == PurchaseTypes::LIVES_REFILLED) addPicture(kGlow, engine::Vec2(0.5f, 0.6f), 1.2f, false, -1);
        addPicture(look->picture, engine::Vec2(look->px, look->py), look->scale, look->frame,
                   look->behindPanel ? -1 : 0);
        addText(look->text, 60, engine::Vec2(look->tx, look->ty), kBodyColour, look->width);
        button = look->button;
    }
    if (status == PurchaseTypes::STARTER_PACK_PURCHASED) {
        countStarterPack("success");
        addPackContents();
    } else if (status == PurchaseTypes::STARTER_PACK_FAILED) {
        countStarterPack("fail");
    }
    // The status serves as the action tag, which onButtonReleased() reads back and passes to
    // buttonPressed().
    addButton(ButtonConfig(button), engine::Vec2(0.5f, 0.18f), status);
    frame(false, true, true);
    return true;
}

// What the purchase granted, as the purchase manager kept it.
void LayerPurchaseStatus::addPackContents() {
    // Three places for at most three rewards; the loop stops at the fourth, which keeps the index
    // inside this array.
    static const engine::Vec2 kPlaces[] = {{0.58f, 0.45f}, {0.48f, 0.58f}, {0.40f, 0.45f}};
    addPicture(kGlow, engine::Vec2(0.5f, 0.55f), 1.2f, false, -1);
    size_t i = 0;
    for (const PurchaseManager::PackReward& reward : PurchaseManager::getInstance()->getStarterPackRewards()) {
        if (i == 3) break;
        // The place is used up before the item is looked up, so an unknown item leaves a gap and
        // the next reward does not move into it.
        const engine::Vec2 at = kPlaces[i++];
        engine::Sprite* shown = nullptr;
        if (reward.kind == PurchaseManager::PackReward::ITEM) {
            if (const Item* item = ItemManager::getInstance()->getItem(reward.itemId))
                shown = addPicture(item->imgPath, at, 1.5f);
        } else if (reward.kind == PurchaseManager::PackReward::COINS) {
            shown = addPicture("icon_coin_4", at, 1.3f, true);
        } else {
            shown = addPicture("overlays/shareit/InfLife_2H.png", at, 0.7f);
        }
        // Every reward drawn gets the same name, so a search by this name can match several
        // sprites.
        if (shown != nullptr) shown->setName("packReward");
    }
}

void LayerPurchaseStatus::onButtonReleased(engine::ui::Button* button) { buttonPressed(button, button->getActionTag()); }

// The status argument alone decides; the sender is ignored. Any value other than a failed starter
// pack simply closes the popup.
void LayerPurchaseStatus::buttonPressed(engine::Ref*, int status) {
    if (!takePress()) return;
    if (status == PurchaseTypes::STARTER_PACK_FAILED) {
        // The starter pack is offered again half a second after closing, and only if a map host is
        // present by then.
        closeThenOnScene(
            []() {
                if (MapStoreHost* map = mapHost()) map->showStarterPack();
            },
            kTryAgainDelay);
        return;
    }
    close();
}

void LayerPurchaseStatus::onLeftStage() {
    if (MapStoreHost* map = mapHost()) map->enableMapScroll(true);
    // Listeners receive a pointer to this local copy, so they must read the value during the
    // dispatch and not keep the pointer.
    int status = status_;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kContinueEvent, &status);
}
