#pragma once

#include <vector>

#include "game/layers/PopupLayer.h"
#include "game/core/FBContact.h"

namespace engine {
namespace ui {
class Button;
}
}  // namespace engine

// Where the friend picker was opened from.
enum MfsInfo { MFS_BUY_LIVES = 1 };

// The friend picker: the Facebook friends not asked in the last day, two to
// a row, each with an add / selected toggle; "Ask" sends them life requests.
class LayerMultiFriendSelector : public PopupLayer {
public:
    static LayerMultiFriendSelector* create(MfsInfo info);
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onBackPressed() override;

    void userTapped(engine::Ref* sender, int index);
    void giftingSendAsk(engine::Ref* sender);
    void inviteFriends();
    void login();

    const std::vector<FBContact>& selectableFriends() const { return m_friends; }
    const std::vector<bool>& selection() const { return m_selected; }
    const std::vector<engine::ui::Button*>& addButtons() const { return m_addButtons; }
    const std::vector<engine::ui::Button*>& selectedButtons() const { return m_selectedButtons; }
    engine::ui::Button* askButton() const { return m_ask; }
    engine::ui::Button* inviteButton() const { return m_invite; }
    float scrollInnerHeight() const { return m_innerHeight; }

private:
    explicit LayerMultiFriendSelector(MfsInfo info) : m_info(info) {}
    void buildCells(engine::Node* background, const std::vector<FBContact>& contacts);

    MfsInfo m_info;
    std::vector<FBContact> m_friends;
    std::vector<bool> m_selected;
    std::vector<engine::ui::Button*> m_addButtons;
    std::vector<engine::ui::Button*> m_selectedButtons;
    engine::ui::Button* m_ask = nullptr;
    engine::ui::Button* m_invite = nullptr;
    float m_innerHeight = 0;
};
