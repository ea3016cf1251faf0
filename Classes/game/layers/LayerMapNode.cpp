/*
 * Builds a tappable level button from pictures, a number and an optional row of stars. create
 * copies its arguments into the node before init, which picks the pictures, adds stars and label
 * and sets the enabled state. Stars are found again by their name "star" and by their order among
 * the children, so setVisibleStars can swap them later. Taps go to the scene given at creation.
 */
#include "game/layers/LayerMapNode.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/core/Constants.h"
#include "game/scenes/SceneMap.h"
#include "game/utils/UIUtils.h"
#include "game/utils/Utilities.h"

namespace {

constexpr int kLabelZ = 15;

// A missing frame leaves an empty picture rather than no node at all.
engine::Sprite* framePicture(const std::string& name) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
    if (sprite == nullptr) {
        sprite = engine::Sprite::create();
        sprite->setName(name);
    }
    return sprite;
}

}  // namespace

LayerMapNode* LayerMapNode::create(int level, bool enabled, int objectiveType, int stars, SceneMap* scene,
                                   bool master) {
    auto* node = new (std::nothrow) LayerMapNode();
    if (node == nullptr) return nullptr;
    node->level_ = level;
    node->enabled_ = enabled;
    node->objectiveType_ = objectiveType;
    node->stars_ = stars;
    node->scene_ = scene;
    node->master_ = master;
    // The node is not in the autorelease pool yet, so a failed init has to delete it by hand.
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// The master pattern wins over the objective type. An unknown type, including 1, falls back to the
// score pictures.
std::pair<std::string, std::string> LayerMapNode::picturesFor(int level, int objectiveType, bool master) {
    if (master) return {"master_swirlet_node.png", "master_swirlet_node_pressed.png"};
    switch (objectiveType) {
        case 2: return {"collect_enabled.png", "collect_disabled.png"};
        case 3: return {"make_the_path_enabled.png", "make_the_path_disabled.png"};
        case 4: return {"reveal_enabled.png", "reveal_disabled.png"};
        case 5:
            if (Utilities::isDropObjective(level))
                return {"fill_the_swirlet_drop_enabled.png", "fill_the_swirlet_disabled_drop.png"};
            return {"fill_the_swirlet_enabled.png", "fill_the_swirlet_disabled.png"};
        default: return {"score_enabled.png", "score_disabled.png"};
    }
}

bool LayerMapNode::init() {
    const auto pictures = picturesFor(level_, objectiveType_, master_);
    SceneMap* scene = scene_;
    const int level = level_;
    // Selected and disabled look the same but need a sprite each, as a node can have only one
    // parent. The callback copies scene and level, so it does not reach back into this node.
    if (!initWithNormalSprite(framePicture(pictures.first), framePicture(pictures.second),
                              framePicture(pictures.second), [scene, level](engine::Ref* sender) {
                                  if (scene != nullptr) scene->handleLevelSelection(sender, level);
                              })) {
        return false;
    }
    setTag(level_);
    addStars(stars_);
    setLevelEnabled(enabled_);
    engine::Label* label = UIUtils::createLabel(std::to_string(level_), Constants::UIFont, 50);
    label->setColor(engine::Color3B::WHITE);
    label->setPosition(master_ ? engine::Vec2(75, 160) : engine::Vec2(48, 113));
    label->enableOutline(engine::Color4B(185, 167, 134, 255), 5);
    addChild(label, kLabelZ);
    return true;
}

// Outside 1 to 3 no star is added at all, not three grey ones. For n = 2 the slots are coloured,
// coloured, grey.
void LayerMapNode::addStars(int n) {
    if (n < 1 || n > 3) return;
    for (int i = 1; i <= 3; ++i) addStarSprite(i, i <= n);
}

void LayerMapNode::addStarSprite(int index, bool colored) {
    static const engine::Vec2 kPlain[] = {{20, 0}, {50, -10}, {80, 0}};
    static const engine::Vec2 kMaster[] = {{48, 0}, {78, -10}, {108, 0}};
    if (index < 1 || index > 3) return;
    engine::Sprite* star = framePicture(colored ? "star_colored.png" : "star_grey.png");
    star->setPosition(master_ ? kMaster[index - 1] : kPlain[index - 1]);
    star->setName("star");
    // Coloured stars get the tags 1 to 3 and grey ones their index plus 2. addStars(1) therefore
    // gives 1, 4 and 5, with no clash because it colours the first slot for every n it accepts.
    addChild(star, 0, colored ? index : index + 2);
}

void LayerMapNode::setVisibleStars(int n) {
    if (n < 1 || n > 3) return;
    // Collected first, because the loop below changes the list of children it would otherwise be
    // walking.
    std::vector<engine::Node*> stars;
    for (engine::Node* child : getChildren())
        if (child->getName() == "star") stars.push_back(child);
    if (stars.size() != 3) return;  // built without stars: nothing to change
    for (int i = 0; i < 3; ++i) {
        engine::Node* old = stars[i];
        const bool colored = i < n;
        // Read before the old star is removed. Reusing its place keeps both the plain and the
        // master layout right, and replacing left to right keeps the order that the next call
        // relies on.
        const engine::Vec2 at = old->getPosition();
        removeChild(old, true);
        engine::Sprite* star = framePicture(colored ? "star_colored.png" : "star_grey.png");
        star->setPosition(at);
        star->setName("star");
        addChild(star, 0, colored ? i + 1 : i + 3);
    }
    stars_ = n;
}

void LayerMapNode::setLevelEnabled(bool enabled) {
    enabled_ = enabled;
    setEnabled(enabled);
}

// Changes the pictures only; enabled_ and the reaction to taps stay as they were.
void LayerMapNode::showColored(bool colored) {
    if (normal_ != nullptr) normal_->setVisible(colored);
    if (selectedImage_ != nullptr) selectedImage_->setVisible(false);
    if (disabled_ != nullptr) disabled_->setVisible(!colored);
}

void LayerMapNode::onEnter() {
    MenuItemSprite::onEnter();
    scheduleUpdate();
}

void LayerMapNode::onExit() {
    unscheduleUpdate();
    MenuItemSprite::onExit();
}

void LayerMapNode::update(float) {}
