/*
 * Builds a form in two steps, create() and then frame(), with the caller filling the panel in
 * between. The struct only carries the two node pointers from one step to the other.
 */
#include "game/layers/FormPanel.h"

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "game/core/Constants.h"
#include "game/utils/UIUtils.h"

FormPanel FormPanel::create(engine::Node* owner, const std::string& title) {
    FormPanel form;
    form.container = UIUtils::getContainerNode();
    owner->addChild(form.container);
    form.panel = engine::Node::create();
    form.panel->setContentSize(engine::Size(700.f, 900.f));
    engine::Label* label = UIUtils::createLabel(title, Constants::UIFont, 100);
    label->setPositionNormalized(engine::Vec2(0.5f, 0.85f));
    label->enableOutline(engine::Color4B(176, 147, 95, 255), 5);
    label->setColor(engine::Color3B(222, 184, 135));
    form.panel->addChild(label);
    return form;
}

// Needs the nodes set by create(): a default-constructed form holds null for both.
void FormPanel::frame() const {
    UIUtils::addGenericOverlay(container, panel, "", 0.f, 0.f, true, "", 75, true, true,
                               "overlays/generic/corner_deco.png");
}
