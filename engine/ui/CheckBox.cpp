#include "engine/ui/CheckBox.h"

namespace engine {
namespace ui {

CheckBox* CheckBox::create() {
    auto* box = new CheckBox();
    box->init("", "", "", "", "", TextureResType::LOCAL);
    box->autorelease();
    return box;
}

CheckBox* CheckBox::create(const std::string& background, const std::string& cross,
                           TextureResType texType) {
    return create(background, "", cross, "", "", texType);
}

CheckBox* CheckBox::create(const std::string& background, const std::string& backgroundSelected,
                           const std::string& cross, const std::string& backgroundDisabled,
                           const std::string& crossDisabled, TextureResType texType) {
    auto* box = new CheckBox();
    box->init(background, backgroundSelected, cross, backgroundDisabled, crossDisabled, texType);
    box->autorelease();
    return box;
}

void CheckBox::releaseUpEvent() {
    Widget::releaseUpEvent();
    setSelected(!isSelected());
    if (callback_) callback_(this, isSelected() ? EventType::SELECTED : EventType::UNSELECTED);
}

}  // namespace ui
}  // namespace engine
