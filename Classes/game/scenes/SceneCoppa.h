#pragma once

#include "engine/scene/Scene.h"

namespace engine {
namespace ui {
class Button;
}
}  // namespace engine

// The account-blocked scene: a notice and "Quit", which resets the player's
// data and ends the app. It has no back key.
class SceneCoppa : public engine::Scene {
public:
    static constexpr const char* kMessage =
        "Your account was deleted for violating Quorvex\xE2\x80\x99s Terms of Service. Contact Customer Service and "
        "reference Issue 33 for additional information.";

    static SceneCoppa* create();
    // The launch scene builds it directly, then calls init().
    SceneCoppa() = default;
    ~SceneCoppa() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool init() override;

    void exitButtonPressed(engine::Ref* sender);
    engine::ui::Button* getQuitButton() const { return quit_; }

private:
    engine::ui::Button* quit_ = nullptr;
};
