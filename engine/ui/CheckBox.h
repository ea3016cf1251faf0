#pragma once

#include <functional>
#include <string>

#include "engine/ui/AbstractCheckButton.h"

namespace engine {
namespace ui {

// A box that a tap ticks and unticks; the event callback reports the new state
// (setSelected alone reports nothing).
class CheckBox : public AbstractCheckButton {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using ccCheckBoxCallback = std::function<void(Ref*, EventType)>;

    static CheckBox* create();
    static CheckBox* create(const std::string& background, const std::string& cross,
                            TextureResType texType = TextureResType::LOCAL);
    static CheckBox* create(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled,
                            TextureResType texType = TextureResType::LOCAL);

    void addEventListener(ccCheckBoxCallback callback) { callback_ = std::move(callback); }

protected:
    CheckBox() = default;
    void releaseUpEvent() override;

private:
    ccCheckBoxCallback callback_;
};

}  // namespace ui
}  // namespace engine
