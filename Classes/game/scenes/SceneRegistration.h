#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {
class TextField;
}
}  // namespace engine

// An early name-and-phone registration screen kept in the code; nothing
// builds it.
class SceneRegistration : public engine::Scene {
public:
    static SceneRegistration* create();
    SceneRegistration() = default;
    ~SceneRegistration() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void registerName(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    engine::ui::TextField* getNameField() const { return name_; }
    engine::ui::TextField* getPhoneField() const { return phone_; }

private:
    engine::ui::TextField* name_ = nullptr;
    engine::ui::TextField* phone_ = nullptr;
};
