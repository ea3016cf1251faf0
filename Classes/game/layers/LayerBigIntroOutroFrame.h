#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Layer.h"

namespace engine {
class EventListenerKeyboard;
class Sprite;
namespace ui {
class Button;
class ScrollView;
}  // namespace ui
}  // namespace engine

// The big framed panel behind the level intro and the won and lost screens:
// "Level N", the close button, and (with "LEADERBOARD_FETCH" on) the strip
// with the friends' scores on this level or the login offer. The screens put
// their content on the frame picture (getFramePicture).
class LayerBigIntroOutroFrame : public engine::Layer {
public:
    // One friend's (or the player's) score: account id, score.
    using Entry = std::pair<std::string, int>;

    static LayerBigIntroOutroFrame* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Draws the friends' scores from a leaderboard answer, once; extra is
    // not used.
    void showLeaderboardData(std::string data, std::string extra);
    void loginButtonPressed(engine::Ref* sender);
    void exitButtonPressed(engine::Ref* sender);
    void closeOverlay();

    // The server's entries of the level in the answer's order: only members
    // with an integer "score". False (with one log line) when the answer is
    // not JSON, has no "data" object or no object for the level, or held an
    // entry that was skipped.
    static bool parseLeaderboardEntries(const std::string& data, int level, std::vector<Entry>& out);
    // The answer's entries plus the player's own (once), highest score
    // first, equal scores in the answer's order.
    static std::vector<Entry> rankEntries(std::vector<Entry> entries, const std::string& ownId, int ownScore);

    static bool leaderboardFetchOn();

    engine::Sprite* getFramePicture() const { return framePicture; }
    engine::ui::Button* getCloseButton() const { return closeButton; }
    engine::ui::Button* getLoginButton() const { return loginButton; }
    engine::ui::ScrollView* getScrollView() const { return scrollView; }
    bool isLeaderboardShown() const { return leaderboardShown; }
    bool isChildPopupOpen() const { return childPopupOpen; }
    void setChildPopupOpen(bool open) { childPopupOpen = open; }

    static constexpr int kCardTagBase = 7000;  // card i carries kCardTagBase + i

private:
    LayerBigIntroOutroFrame() = default;
    void addStrip();
    void addCard(int index, const Entry& entry, bool own);

    bool leaderboardShown = false;
    bool childPopupOpen = false;
    engine::ui::Button* closeButton = nullptr;
    engine::ui::Button* loginButton = nullptr;
    engine::Sprite* framePicture = nullptr;
    engine::Sprite* strip = nullptr;
    engine::ui::ScrollView* scrollView = nullptr;
    engine::EventListenerKeyboard* keyListener = nullptr;
};
