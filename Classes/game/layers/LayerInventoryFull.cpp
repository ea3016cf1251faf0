/*
 * Tells the player which power-ups did not fit in the inventory. addElements does the whole build
 * from a map of item id to count, including the base init, and the OK button closes the popup. The
 * entries kept in items_ decide both how many circles are drawn and which row of x positions they
 * use.
 */
#include "game/layers/LayerInventoryFull.h"

#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/core/ItemManager.h"
#include "game/utils/UIUtils.h"

namespace {
// Circle x positions by the number of entries shown.
const std::vector<float> kRowsByCount[LayerInventoryFull::kMostShown] = {
    {0.5f}, {0.3f, 0.6f}, {0.25f, 0.5f, 0.75f}, {0.2f, 0.4f, 0.6f, 0.8f}};
}  // namespace

// Does nothing if the base init fails or the content already exists, so a second call cannot add
// entries.
void LayerInventoryFull::addElements(const std::map<int, int>& items) {
    if (!StorePopupLayer::init() || content_ != nullptr) return;
    // The map is walked in rising id order, so when there are too many entries the lowest ids
    // stay. Unknown ids are skipped without using up a place.
    for (const auto& [id, count] : items)
        if (ItemManager::getInstance()->getItem(id) != nullptr && items_.size() < kMostShown) items_.emplace(id, count);
    makeContent(engine::Size(800.f, 1000.f), "", 100);
    addText("Inventory full", 100, engine::Vec2(0.5f, 0.9f))->setName("title");
    addText("The following Powerups were not added to the inventory", 60, engine::Vec2(0.5f, 0.75f), kBodyColour,
            600.f);
    if (!items_.empty()) {
        // Two entries use row 1, with x at 0.3 and 0.6. The test for an empty map keeps the index
        // from wrapping below zero.
        const std::vector<float>& xs = kRowsByCount[items_.size() - 1];
        size_t i = 0;
        for (const auto& [id, count] : items_) {
            engine::Sprite* circle = addPicture("buttons/common/circles.png", engine::Vec2(xs[i++], 0.55f));
            engine::Node* holder = circle;
            if (holder == nullptr) {
                // Without the picture the entry still shows.
                holder = engine::Node::create();
                // i has already moved on in the call above, so i - 1 is this entry's own place.
                holder->setPositionNormalized(engine::Vec2(xs[i - 1], 0.55f));
                content_->addChild(holder);
            }
            holder->setName("entry");
            if (engine::Sprite* picture = engine::Sprite::create(ItemManager::getInstance()->getItem(id)->imgPath)) {
                picture->setPosition(80.f, 85.f);
                holder->addChild(picture);
            }
            engine::Node* badge = engine::Sprite::create("buttons/common/yellow_button.png");
            if (badge == nullptr) badge = engine::Node::create();
            badge->setScale(1.1f);
            badge->setPosition(140.f, 155.f);
            holder->addChild(badge);
            engine::Label* label = UIUtils::createLabel(std::to_string(count), Constants::UIFont, 45);
            label->setTextColor(engine::Color4B(255, 255, 255, 255));
            badge->addChild(label);
        }
    }
    addText("Use power-ups while playing to beat levels & score more points!", 60, engine::Vec2(0.5f, 0.35f),
            kBodyColour, 600.f);
    addButton(ButtonConfig("     OK     "), engine::Vec2(0.5f, 0.15f), 0);
    frame(false, true, true);
}

void LayerInventoryFull::onButtonReleased(engine::ui::Button*) {
    // takePress decides whether a release counts; when it returns false, close is not called.
    if (takePress()) close();
}
