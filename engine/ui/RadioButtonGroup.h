#pragma once

#include <functional>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class RadioButton;

// Keeps at most one of its radio buttons selected. Unless no selection is
// allowed, the first button added becomes the selected one.
class RadioButtonGroup : public Widget {
public:
    enum class EventType { SELECT_CHANGED };
    using ccRadioButtonGroupCallback = std::function<void(RadioButton*, int index, EventType)>;

    static RadioButtonGroup* create();
    ~RadioButtonGroup() override;

    void addRadioButton(RadioButton* button);
    void removeRadioButton(RadioButton* button);
    void removeAllRadioButtons();
    int getNumberOfRadioButtons() const { return int(buttons_.size()); }
    RadioButton* getRadioButtonByIndex(int index) const;

    // -1 when none is selected.
    int getSelectedButtonIndex() const;
    void setSelectedButton(int index);
    void setSelectedButton(RadioButton* button);
    void setSelectedButtonWithoutEvent(int index);
    void setSelectedButtonWithoutEvent(RadioButton* button);
    void setAllowedNoSelection(bool allowed) { allowedNoSelection_ = allowed; }
    bool isAllowedNoSelection() const { return allowedNoSelection_; }

    void addEventListener(ccRadioButtonGroupCallback callback) { callback_ = std::move(callback); }

protected:
    RadioButtonGroup() = default;

private:
    friend class RadioButton;
    void select(RadioButton* button, bool withEvent);

    std::vector<RadioButton*> buttons_;  // retained
    RadioButton* selected_ = nullptr;
    bool allowedNoSelection_ = false;
    ccRadioButtonGroupCallback callback_;
};

}  // namespace ui
}  // namespace engine
