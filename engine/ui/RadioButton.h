#pragma once

#include <functional>
#include <string>

#include "engine/ui/AbstractCheckButton.h"

namespace engine {
namespace ui {

class RadioButtonGroup;

// A button that a tap selects; a tap on a selected radio button changes
// nothing. In a group, selecting one unselects the others.
class RadioButton : public AbstractCheckButton {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using ccRadioButtonCallback = std::function<void(RadioButton*, EventType)>;

    static RadioButton* create();
    static RadioButton* create(const std::string& background, const std::string& cross,
                               TextureResType texType = TextureResType::LOCAL);
    static RadioButton* create(const std::string& background,
                               const std::string& backgroundSelected, const std::string& cross,
                               const std::string& backgroundDisabled,
                               const std::string& crossDisabled,
                               TextureResType texType = TextureResType::LOCAL);

    void addEventListener(ccRadioButtonCallback callback) { callback_ = std::move(callback); }
    RadioButtonGroup* getGroup() const { return group_; }

protected:
    RadioButton() = default;
    void releaseUpEvent() override;

private:
    friend class RadioButtonGroup;
    void dispatchSelectChangedEvent(bool selected);

    ccRadioButtonCallback callback_;
    RadioButtonGroup* group_ = nullptr;
};

}  // namespace ui
}  // namespace engine
