/*
 * Builds a fixed tab with a title and a button carrying its own label, using no player data.
 * Per-frame updates are switched on while the layer is on stage and off when it leaves.
 */
#include "game/layers/LayerSocialTab.h"

#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/utils/UIUtils.h"

LayerSocialTab* LayerSocialTab::create(GameState* state) {
    auto* layer = new LayerSocialTab(state);
    // On failure the layer is deleted before it reaches the autorelease pool, and the caller gets
    // null.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LayerSocialTab::~LayerSocialTab() = default;

void LayerSocialTab::onEnter() {
    engine::Layer::onEnter();
    scheduleUpdate();
}

// Mirrors onEnter() in reverse: the update is unscheduled before the base class leaves the stage.
void LayerSocialTab::onExit() {
    unscheduleUpdate();
    engine::Layer::onExit();
}

void LayerSocialTab::update(float) {}

bool LayerSocialTab::init() {
    if (!engine::Layer::init()) return false;
    engine::Label* title = UIUtils::createLabel("Top Friends", Constants::UIFont, 65);
    title->setPositionNormalized(engine::Vec2(0.5f, 0.3f));
    title->setAlignment(engine::TextHAlignment::CENTER);
    title->setColor(engine::Color3B(255, 255, 255));
    title->enableOutline(engine::Color4B(169, 93, 36, 180), 5);
    addChild(title, 12);
    engine::ui::Button* invite = engine::ui::Button::create("button_facebook.png", "button_facebook_pressed.png");
    invite->setPositionNormalized(engine::Vec2(0.53f, 0.14f));
    addChild(invite, 12);
    engine::Label* label = UIUtils::createLabel("Invite Friends", Constants::UIFont, 65);
    label->setAlignment(engine::TextHAlignment::CENTER);
    // The label is a child of the button, so this position is a fraction of the button's size and
    // the text moves with it.
    label->setPositionNormalized(engine::Vec2(0.5f, 0.55f));
    invite->addChild(label);
    return true;
}
