#pragma once

#include <vector>

#include "game/layers/PopupLayer.h"
#include "game/model/GiftTemplate.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

// The friend-gift inbox: one row per message, "Collect" for a gift and
// "Send" for a request; a Login button for a player not on Facebook.
class LayerMessageBox : public PopupLayer {
public:
    static constexpr int kRowButtonTag = 1;
    static constexpr int kLoginActionTag = 3;

    static LayerMessageBox* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onBackPressed() override;

    void giftButtonClick(engine::Ref* sender, int rowIndex, const GiftTemplate& message);
    void refreshButtonStates();
    void inviteFriends();
    void login();
    static void getGiftIcon(engine::Sprite* sprite, int type);

    const std::vector<engine::ui::Button*>& rowButtons() const { return m_rowButtons; }
    const std::vector<engine::Node*>& rowBackgrounds() const { return m_rowBackgrounds; }

private:
    LayerMessageBox() = default;
    friend class PopupLayer;
    void buildRows(engine::Node* background, const std::vector<GiftTemplate>& messages);

    std::vector<engine::ui::Button*> m_rowButtons;
    std::vector<engine::Node*> m_rowBackgrounds;
    engine::Node* m_panel = nullptr;
};
