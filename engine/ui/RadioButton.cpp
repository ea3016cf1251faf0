#include "engine/ui/RadioButton.h"

#include "engine/ui/RadioButtonGroup.h"

namespace engine {
namespace ui {

RadioButton* RadioButton::create() {
    auto* b = new RadioButton();
    b->init("", "", "", "", "", TextureResType::LOCAL);
    b->autorelease();
    return b;
}

RadioButton* RadioButton::create(const std::string& background, const std::string& cross,
                                 TextureResType texType) {
    return create(background, "", cross, "", "", texType);
}

RadioButton* RadioButton::create(const std::string& background,
                                 const std::string& backgroundSelected, const std::string& cross,
                                 const std::string& backgroundDisabled,
                                 const std::string& crossDisabled, TextureResType texType) {
    auto* b = new RadioButton();
    b->init(background, backgroundSelected, cross, backgroundDisabled, crossDisabled, texType);
    b->autorelease();
    return b;
}

void RadioButton::releaseUpEvent() {
    Widget::releaseUpEvent();
    if (isSelected()) return;
    if (group_) {
        group_->select(this, true);
    } else {
        setSelected(true);
        dispatchSelectChangedEvent(true);
    }
}

void RadioButton::dispatchSelectChangedEvent(bool selected) {
    if (callback_) callback_(this, selected ? EventType::SELECTED : EventType::UNSELECTED);
}

}  // namespace ui
}  // namespace engine
