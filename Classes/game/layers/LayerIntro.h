#pragma once

#include "engine/base/Ref.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/layers/PopupLayer.h"

class GameState;
class LayerBigIntroOutroFrame;
class Player;

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// One intro power-up slot.
struct powerupUIInfo {
    std::string icon;
    float x = 0.f;
    float y = 0.f;
    int itemId = 0;
    int unlockLevel = 0;
};

// The level intro: the level frame with the goal, the three intro power-up
// slots, Play (or Retry) and the friends' scores. The power-ups chosen here
// reach the play state when it leaves the scene.
class LayerIntro : public PopupLayer {
public:
    static constexpr int kSlots = 3;
    static constexpr float kSlotY = 0.445f;

    static LayerIntro* create(GameState* state);
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    // The back key closes the frame, as its close button does.
    void onBackPressed() override;

    void onPremPowerupsPreSelect(engine::Ref* sender, int itemId, int slot);
    void updatePowerupCount();
    void showLeaderboardData(std::string data, std::string extra);
    void showPowerUpUnlockedFtue();
    void showSharingGardenFtue();

    // The slot table (y already shifted when the strip is off).
    static std::map<int, powerupUIInfo> slotTable(float shift);
    // The goal positions of n colour targets on one row at y.
    static std::vector<engine::Vec2> collectGoalPositions(int n, float y);

    void setRetry(bool value) { retry = value; }
    bool isRetry() const { return retry; }
    void setSuggestedItem(int itemId) { suggestedItem = itemId; }
    bool isSelected(int slot) const { return selected[slot]; }
    int chosenItem(int slot) const { return chosenItems[slot]; }
    engine::ui::Button* getPlayButton() const { return playButton; }
    engine::ui::Button* getSlotButton(int slot) const { return slotButtons[slot]; }
    engine::Node* getCountBadge(int slot) const { return countBadges[slot]; }
    engine::Node* getPlusButton(int slot) const { return plusButtons[slot]; }
    engine::Node* getSelectedMark(int slot) const { return selectedMarks[slot]; }
    engine::Label* getCountLabel(int slot) const { return countLabels[slot]; }
    LayerBigIntroOutroFrame* getFrame() const { return frame; }
    GameState* getGameState() const { return state.get(); }
    bool areAssetsLoaded() const { return assetsLoaded; }

private:
    friend class PopupLayer;
    LayerIntro() = default;
    void addGoal(engine::Node* on, float f);
    void addSlot(engine::Node* on, int slot, const powerupUIInfo& info);
    void closeTutorial(engine::Node* layer, engine::Node* hole);

    // Held: the intro may leave after the game scene that owns the state.
    engine::RefPtr<GameState> state;
    std::array<engine::ui::Button*, kSlots> slotButtons{};
    std::array<bool, kSlots> selected{};
    bool sharingGardenFtue = false;
    Player* player = nullptr;
    std::array<engine::Node*, kSlots> countBadges{};
    std::array<engine::Node*, kSlots> selectedMarks{};
    std::array<engine::Node*, kSlots> plusButtons{};
    std::array<int32_t, kSlots> chosenItems{};
    std::map<int, powerupUIInfo> slots;
    std::array<bool, kSlots> chosenForCounting{};
    std::array<engine::Label*, kSlots> countLabels{};
    std::array<int32_t, kSlots> lastCounts{};
    bool assetsLoaded = false;
    std::vector<engine::Node*> tutorialNodes;
    engine::Node* container = nullptr;
    engine::ui::Button* playButton = nullptr;
    LayerBigIntroOutroFrame* frame = nullptr;
    bool retry = false;
    int32_t suggestedItem = -1;
    bool tutorialClosing = false;
};
