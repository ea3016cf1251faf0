#include "engine/ui/RadioButtonGroup.h"

#include <algorithm>

#include "engine/ui/RadioButton.h"

namespace engine {
namespace ui {

RadioButtonGroup* RadioButtonGroup::create() {
    auto* group = new RadioButtonGroup();
    group->init();
    group->autorelease();
    return group;
}

RadioButtonGroup::~RadioButtonGroup() {
    for (RadioButton* b : buttons_) {
        b->group_ = nullptr;
        b->release();
    }
}

void RadioButtonGroup::addRadioButton(RadioButton* button) {
    if (!button || std::find(buttons_.begin(), buttons_.end(), button) != buttons_.end()) return;
    if (button->group_ && button->group_ != this) button->group_->removeRadioButton(button);
    button->retain();
    button->group_ = this;
    buttons_.push_back(button);
    if (!allowedNoSelection_ && !selected_)
        select(button, true);
    else if (button->isSelected() && button != selected_)
        button->setSelected(false);
}

void RadioButtonGroup::removeRadioButton(RadioButton* button) {
    auto it = std::find(buttons_.begin(), buttons_.end(), button);
    if (it == buttons_.end()) return;
    buttons_.erase(it);
    button->group_ = nullptr;
    if (selected_ == button) {
        selected_ = nullptr;
        button->setSelected(false);
        if (!allowedNoSelection_ && !buttons_.empty()) select(buttons_.front(), true);
    }
    button->release();
}

void RadioButtonGroup::removeAllRadioButtons() {
    while (!buttons_.empty()) {
        RadioButton* b = buttons_.back();
        buttons_.pop_back();
        b->group_ = nullptr;
        if (b == selected_) b->setSelected(false);
        b->release();
    }
    selected_ = nullptr;
}

RadioButton* RadioButtonGroup::getRadioButtonByIndex(int index) const {
    return index >= 0 && index < int(buttons_.size()) ? buttons_[size_t(index)] : nullptr;
}

int RadioButtonGroup::getSelectedButtonIndex() const {
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i] == selected_) return int(i);
    return -1;
}

void RadioButtonGroup::setSelectedButton(int index) { select(getRadioButtonByIndex(index), true); }

void RadioButtonGroup::setSelectedButton(RadioButton* button) { select(button, true); }

void RadioButtonGroup::setSelectedButtonWithoutEvent(int index) {
    select(getRadioButtonByIndex(index), false);
}

void RadioButtonGroup::setSelectedButtonWithoutEvent(RadioButton* button) { select(button, false); }

void RadioButtonGroup::select(RadioButton* button, bool withEvent) {
    if (button && std::find(buttons_.begin(), buttons_.end(), button) == buttons_.end()) return;
    if (!button && !allowedNoSelection_) return;
    if (button == selected_) return;
    RefPtr<RadioButtonGroup> keepAlive(this);
    RadioButton* previous = selected_;
    selected_ = button;
    if (previous) {
        previous->setSelected(false);
        if (withEvent) previous->dispatchSelectChangedEvent(false);
    }
    if (button) {
        button->setSelected(true);
        if (withEvent) button->dispatchSelectChangedEvent(true);
    }
    if (withEvent && callback_) callback_(button, getSelectedButtonIndex(), EventType::SELECT_CHANGED);
}

}  // namespace ui
}  // namespace engine
