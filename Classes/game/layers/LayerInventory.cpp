/*
 * Shows the power-up inventory as a popup over the map, with a count for each known item and,
 * where selling applies, a button to buy more. init builds the content once, and update then
 * rewrites the count texts on each frame. Slots, labels and plus buttons are found by item id,
 * which runs from 1, so the arrays use id - 1. Leaving for another layer goes through
 * closeThenOnScene, whose callback pushes a number on slideOverlayStack before it asks the map to
 * open that layer.
 */
#include "game/layers/LayerInventory.h"

#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/ItemManager.h"
#include "game/core/SoundManager.h"
#include "game/layers/MapStoreHost.h"
#include "game/layers/PendingReturnScene.h"
#include "game/model/Player.h"
#include "game/utils/UIUtils.h"
#include "services/QXPManager.h"

namespace {

// Indexed by item id less 1, four places above and three below: item 5 is the first of the lower
// row, at 0.3, 0.38.
const engine::Vec2 kPlaces[LayerInventory::kItems] = {{0.2f, 0.62f}, {0.4f, 0.62f}, {0.6f, 0.62f}, {0.8f, 0.62f},
                                                      {0.3f, 0.38f}, {0.5f, 0.38f}, {0.7f, 0.38f}};
const engine::Color4B kInventoryOutline{87, 175, 123, 255};
constexpr int kPushedForPowerupStore = 9;
constexpr int kPushedForGarden = 0;

// Gives stock over cap, such as 3/5. An id without an item shows a cap of 0 instead of failing.
std::string countText(int itemId) {
    Item* item = ItemManager::getInstance()->getItem(itemId);
    const int count = GameManager::getInstance()->getPlayer()->getItemCount(itemId);
    return std::to_string(count) + "/" + std::to_string(item ? item->maxCap : 0);
}

}  // namespace

bool LayerInventory::init() {
    if (!StorePopupLayer::init()) return false;
    // A repeated init stops here, so the content is not built a second time.
    if (content_ != nullptr) return true;
    makeContent(engine::Size(900.f, 1000.f), "Inventory", 100, kInventoryOutline);
    addText("Use power-ups while playing to beat levels & score more points!", 60, engine::Vec2(0.5f, 0.8f),
            kBodyColour, 800.f);
    const bool selling = QXPManager::getInstance()->getExperimentVariableBool("IAP_AND_ECONOMY_FIXED");
    Player* player = GameManager::getInstance()->getPlayer();
    for (int id = 1; id <= kItems; ++id) {
        Item* item = ItemManager::getInstance()->getItem(id);
        // A missing item leaves its place empty and its label and plus pointers null, which update
        // tests for and the getters can return.
        if (item == nullptr) continue;
        const size_t i = static_cast<size_t>(id - 1);
        auto* slot = engine::ui::Button::create("buttons/prem_powerups/Img_PremiumSelectLightContainer.png");
        slot->setPositionNormalized(kPlaces[i]);
        slot->setTag(id);
        slot->addClickEventListener([this, id](engine::Ref* sender) { onPowerupTap(sender, id); });
        content_->addChild(slot);
        if (engine::Sprite* picture = engine::Sprite::create(item->imgPath)) {
            picture->setScale(id == 3 || id == 5 || id == 6 ? 0.8f : 0.9f);
            picture->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
            slot->addChild(picture);
        }
        counts_[i] = UIUtils::createLabel(countText(id), Constants::UIFont, 55);
        counts_[i]->setPosition(70.f, -25.f);
        slot->addChild(counts_[i]);
        // The plus needs both the experiment switch and room below the cap: with a cap of 5, a
        // stock of 4 gets one and a stock of 5 does not.
        if (selling && player->getItemCount(id) < item->maxCap) {
            plus_[i] = engine::ui::Button::create("buttons/common/add_button.png",
                                                  "buttons/common/add_button_pressed.png");
            plus_[i]->setPositionNormalized(engine::Vec2(0.9f, 0.9f));
            plus_[i]->setScale(1.2f);
            plus_[i]->addClickEventListener([this, item](engine::Ref* sender) { purchaseItem(sender, item); });
            slot->addChild(plus_[i]);
        }
    }
    auto* closeButton = engine::ui::Button::create("button_close.png", "button_close_pressed.png",
                                                   "button_close_pressed.png", engine::ui::TextureResType::PLIST);
    closeButton->setName("close");
    closeButton->setPositionNormalized(engine::Vec2(1.f, 1.f));
    closeButton->addClickEventListener([this](engine::Ref* sender) { closeButtonPressed(sender); });
    content_->addChild(closeButton);
    frame(false, true, true);
    return true;
}

void LayerInventory::onEnter() {
    StorePopupLayer::onEnter();
    scheduleUpdate();
}

void LayerInventory::update(float) {
    // Polls the stock, so a change made elsewhere appears without this layer being told.
    for (int id = 1; id <= kItems; ++id)
        if (engine::Label* label = counts_[static_cast<size_t>(id - 1)]) label->setString(countText(id));
}

// Ids outside 1 to kItems give null, and so does an item that init skipped.
engine::Label* LayerInventory::getCountLabel(int itemId) const {
    return itemId >= 1 && itemId <= kItems ? counts_[static_cast<size_t>(itemId - 1)] : nullptr;
}

engine::ui::Button* LayerInventory::getPlusButton(int itemId) const {
    return itemId >= 1 && itemId <= kItems ? plus_[static_cast<size_t>(itemId - 1)] : nullptr;
}

void LayerInventory::purchaseItem(engine::Ref*, Item* item) {
    // The null test comes first, so a missing item does not reach takePress.
    if (item == nullptr || !takePress()) return;
    // The return code is set before closing starts; a scene that takes no codes still gets the
    // purchase layer.
    if (PendingReturnScene* codes = pendingReturnScene())
        codes->setPendingReturnCode(PendingReturnScene::kMapReturnInventory);
    // The callback captures the item and not this, so it does not rely on the popup outliving its
    // own closing.
    closeThenOnScene([item]() {
        CoreLibrary::slideOverlayStack.push_back(kPushedForPowerupStore);
        if (MapStoreHost* map = mapHost()) map->openPurchasePowerupLayer(item);
    });
}

void LayerInventory::closeButtonPressed(engine::Ref*) {
    if (!takePress()) return;
    SoundManager::playEffects(EFFECT_BUTTON_CLICK);
    // Map scrolling is switched back on here, before the popup closes; purchaseItem closes without
    // this step.
    if (MapStoreHost* map = mapHost()) map->enableMapScroll(true);
    close();
}

void LayerInventory::onPowerupTap(engine::Ref*, int) {}

void LayerInventory::goToSharingGarden(engine::Ref*, int) {
    // The flag starts true and flips on each call, so the first call opens the garden, the second
    // only flips it back, and the third opens it again.
    const bool wasSet = gardenFlag_;
    gardenFlag_ = !gardenFlag_;
    if (!wasSet) return;
    closeThenOnScene([]() {
        CoreLibrary::slideOverlayStack.push_back(kPushedForGarden);
        if (MapStoreHost* map = mapHost()) map->openWifiDirect(0);
    });
}

void LayerInventory::buttonPressed(engine::Ref*, int) {}
