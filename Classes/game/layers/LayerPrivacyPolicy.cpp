/*
 * Builds a titled panel with one Ok button and removes itself when that is touched. The caller
 * runs init() after create() and before adding the layer, since the panel is made there. m_closed
 * is the only state, and it lets just one touch event through.
 */
#include "game/layers/LayerPrivacyPolicy.h"

#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/utils/UIUtils.h"

namespace {
const char* const kCornerDecoration = "overlays/generic/corner_deco.png";
}

LayerPrivacyPolicy* LayerPrivacyPolicy::create() {
    auto* layer = new LayerPrivacyPolicy();
    layer->autorelease();
    return layer;
}

bool LayerPrivacyPolicy::init() {
    if (!engine::Layer::init()) return false;
    setTouchEnabled(true);
    // Swallowing touches keeps taps meant for the panel from also reaching what lies under it.
    setSwallowsTouches(true);
    engine::Layer* panel = engine::Layer::create();
    panel->setContentSize(engine::Size(700.f, 900.f));

    engine::Label* title = UIUtils::createLabel("Privacy Policy", Constants::UIFont, 100);
    title->setPositionNormalized(engine::Vec2(0.5f, 0.85f));
    title->setAlignment(engine::TextHAlignment::RIGHT, engine::TextVAlignment::TOP);
    title->enableOutline(engine::Color4B(176, 147, 95, 255), 5);
    title->setColor(engine::Color3B(222, 184, 135));
    panel->addChild(title, 1);

    engine::ui::Button* ok = UIUtils::generateButton(ButtonConfig("  Ok   ", 75, 0, 100));
    ok->setPositionNormalized(engine::Vec2(0.27f, 0.08f));
    ok->setActionTag(kOkTag);
    ok->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { buttonPressed(sender, type); });
    panel->addChild(ok, 1);

    UIUtils::addGenericOverlay(this, panel, "", 0.f, 0.f, true, "", 70, true, true, kCornerDecoration);
    return true;
}

void LayerPrivacyPolicy::onEnter() { engine::Layer::onEnter(); }

void LayerPrivacyPolicy::onExit() {
    unscheduleUpdate();
    engine::Layer::onExit();
}

// The touch phase is not looked at, so the first event, normally the finger going down, closes the
// panel. The same tap then sends more events, such as the release, and m_closed turns those away.
void LayerPrivacyPolicy::buttonPressed(engine::Ref*, engine::ui::Widget::TouchEventType) {
    if (m_closed) return;
    m_closed = true;
    UIUtils::removeLayer(this);
}
