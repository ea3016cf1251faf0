#include "game/layers/LayerTermOfServices.h"

#include "engine/actions/ActionInstant.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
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
    setSwallowsTouches(true);
    engine::Node* container = UIUtils::getContainerNode();
    addChild(container);
    engine::Node* panel = engine::Node::create();
    panel->setContentSize(engine::Size(700.f, 900.f));
    engine::Label* title = UIUtils::createLabel("Terms Of Services!", Constants::UIFont, 100);
    title->setPositionNormalized(engine::Vec2(0.5f, 0.85f));
    title->enableOutline(engine::Color4B(176, 147, 95, 255), 5);
    title->setColor(engine::Color3B(222, 184, 135));
    panel->addChild(title);
    ButtonConfig ok("  Ok   ", 70, 0, 100,
                    [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { buttonPressed(sender, type); });
    engine::ui::Button* button = UIUtils::generateButton(ok);
    button->setActionTag(2);
    button->setPositionNormalized(engine::Vec2(0.27f, 0.08f));
    panel->addChild(button);
    UIUtils::addGenericOverlay(container, panel, "", 0.f, 0.f, true, "", 75, true, true,
                               "overlays/generic/corner_deco.png");
    return true;
}

void LayerTermOfServices::buttonPressed(engine::Ref*, engine::ui::Widget::TouchEventType) {
    // Any touch event closes it.
    if (closing_) return;
    closing_ = true;
    setVisible(false);
    engine::RefPtr<LayerTermOfServices> self(this);
    engine::Node* runner = getParent() != nullptr ? getParent() : this;
    runner->runAction(engine::CallFunc::create([self]() { UIUtils::removeLayer(self.get()); }));
}
