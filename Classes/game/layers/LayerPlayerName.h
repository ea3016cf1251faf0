#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {
class Button;
}
}  // namespace engine

// Asks for a nickname, then goes on to the map from the title scene. No
// screen opens it yet; it is kept so that one can.
class LayerPlayerName : public engine::Layer, public engine::ui::EditBoxDelegate {
public:
    static constexpr int kMaxNameLength = 18;

    // Allocates and hands it to the autorelease pool; init() is only the
    // engine layer's.
    static LayerPlayerName* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void editBoxEditingDidBegin(engine::ui::EditBox*) override {}
    void editBoxEditingDidEnd(engine::ui::EditBox*) override {}
    void editBoxTextChanged(engine::ui::EditBox*, const std::string&) override {}
    void editBoxReturn(engine::ui::EditBox*) override {}

    void buttonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    engine::ui::Button* getDoneButton() const { return m_doneButton; }
    engine::ui::EditBox* getEditBox() const { return m_editBox; }

protected:
    LayerPlayerName() = default;

private:
    void layout();

    engine::ui::Button* m_doneButton = nullptr;
    engine::ui::EditBox* m_editBox = nullptr;
    bool m_assetsLoaded = false;
    bool m_closed = false;
};
