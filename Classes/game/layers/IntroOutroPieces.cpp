/*
 * Creates and styles nodes that are handed back without a parent; place() then positions them and
 * attaches them to the tree.
 */
#include "game/layers/IntroOutroPieces.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/core/Constants.h"
#include "game/layers/LayerBigIntroOutroFrame.h"
#include "game/utils/UIUtils.h"

namespace IntroOutroPieces {

engine::Sprite* frameSprite(const std::string& frame, const engine::Size& fallback) {
    if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame)) return sprite;
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setContentSize(fallback);
    // The placeholder carries the missing frame's name, so it can still be told apart in the node
    // tree.
    sprite->setName(frame);
    return sprite;
}

engine::Label* label(const std::string& text, int size, const engine::Color3B& colour) {
    engine::Label* l = UIUtils::createLabel(text, Constants::UIFont, size);
    l->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    l->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    l->setColor(colour);
    return l;
}

// With either pointer null nothing happens, and the node stays unattached.
void place(engine::Node* node, engine::Node* parent, const engine::Vec2& normalized, int localZ) {
    if (node == nullptr || parent == nullptr) return;
    node->setPositionNormalized(normalized);
    parent->addChild(node, localZ);
}

// The 0.1 matches how much lower LayerBigIntroOutroFrame::init() puts its picture without the
// strip, 0.5 instead of 0.6.
float leaderboardShift() { return LayerBigIntroOutroFrame::leaderboardFetchOn() ? 0.f : 0.1f; }

}  // namespace IntroOutroPieces
