/*
 * Shows a panel with one button that closes it. Closing happens in two steps: the layer is hidden
 * at once and removed later by an action, because the call comes from a button inside the layer
 * being removed.
 */
#include "game/layers/LayerTermOfServices.h"
#include "game/layers/FormPanel.h"

#include "engine/actions/ActionInstant.h"
#include "engine/ui/Button.h"
#include "game/utils/ButtonConfig.h"
#include "game/utils/UIUtils.h"

LayerTermOfServices* LayerTermOfServices::create() {
    auto* layer = new LayerTermOfServices();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LayerTermOfServices::~LayerTermOfServices() = default;
void LayerTermOfServices::onEnter() { engine::Layer::onEnter(); }
void LayerTermOfServices::onExit() { engine::Layer::onExit(); }

bool LayerTermOfServices::init() {
    if (!engine::Layer::init()) return false;
    // Keeps touches from passing through to whatever lies below the pop-up.
    setSwallowsTouches(true);
    const FormPanel form = FormPanel::create(this, "Terms Of Services!");
    engine::Node* panel = form.panel;
    ButtonConfig ok("  Ok   ", 70, 0, 100,
                    [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { buttonPressed(sender, type); });
    engine::ui::Button* button = UIUtils::generateButton(ok);
    button->setActionTag(2);
    button->setPositionNormalized(engine::Vec2(0.27f, 0.08f));
    panel->addChild(button);
    form.frame();
    return true;
}

void LayerTermOfServices::buttonPressed(engine::Ref*, engine::ui::Widget::TouchEventType) {
    // Any touch event closes it.
    if (closing_) return;
    // One tap sends several touch events, so this flag lets the first one act and drops the rest.
    closing_ = true;
    setVisible(false);
    // The reference keeps the layer alive until the action has run. The parent runs it where there
    // is one, so the action doesn't depend on the node it removes.
    engine::RefPtr<LayerTermOfServices> self(this);
    engine::Node* runner = getParent() != nullptr ? getParent() : this;
    runner->runAction(engine::CallFunc::create([self]() { UIUtils::removeLayer(self.get()); }));
}
