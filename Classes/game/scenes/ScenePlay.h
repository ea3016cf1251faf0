#pragma once

#include <array>

#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {
class CheckBox;
}
}  // namespace engine

// An early play-setup screen kept in the code: two built-in boards, the
// swap-mode check boxes, share and Wi-Fi buttons. Only the legacy level
// complete screen builds it.
class ScenePlay : public engine::Scene {
public:
    enum SwapMode { kTapSwap = 0, kDirectional = 1, kMatchSwap = 2 };
    static constexpr const char* kKeyFile = "velmora_key.txt";

    static ScenePlay* create();
    ScenePlay() = default;
    ~ScenePlay() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void buttonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // Sets the built-in board of mode 0 and opens a game on it; a mode
    // without an objective is refused. False when nothing was opened.
    bool StartNewGame(int mode);
    void shareApp();
    void openWifiDirect();
    void initGameSession();
    // Writes the install key file to the writable path; false when it cannot.
    bool testFiles();

    // Ticks the box of that swap mode and sets only its flag.
    void tick(int mode);
    bool checkIfEmpty() const;
    engine::ui::CheckBox* getSwapBox(int mode) const { return boxes_[static_cast<size_t>(mode)]; }

private:
    void build();
    void boxEvent(int mode, bool selected);

    std::array<engine::ui::CheckBox*, 3> boxes_{};
};
