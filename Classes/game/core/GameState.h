#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Node.h"

// The play state of one level: score, moves left, the remaining objective
// targets, the intro power-ups chosen for the level and the won flag. One is
// created with every game scene and shared by the board, the objective, its
// panel, the HUD and the result screens, which read and change it directly.
class GameState : public engine::Node {
public:
    static constexpr int kObjectiveCounters = 12;  // 0-5 tile colours, 6-11 item kinds 1-6
    static constexpr int kPremiumSlots = 4;

    // A fresh state, autoreleased and retained once for the scene that keeps it.
    static GameState* create();
    ~GameState() override;

    int GetScore() const { return score; }
    // The HUD's score, truncated.
    int GetDisplayedScore() const { return static_cast<int>(displayedScore); }
    int GetMovesLeft() const { return movesLeft; }

    // Adds points; the flag is ignored. The level's first points are counted
    // in analytics.
    void AddScore(int points, bool flag = false);
    void SetMoves(int moves) { movesLeft = moves; }
    // Takes n moves, never below 0.
    void UpdateMovesDone(int n);

    void SetLevelWon(bool won) { levelWon = won; }
    void setLevelWonStatus(bool won) { levelWon = won; }
    bool getLevelWonStatus() const { return levelWon; }

    void addIntroPowerupSelected(int itemId) { introPowerupsSelected.push_back(itemId); }

    // Read and written in place by the objectives, panels and the scene.
    int32_t objectiveCounters[kObjectiveCounters] = {};
    bool premiumSelected[kPremiumSlots] = {};
    std::vector<int32_t> introPowerupsSelected;  // item ids, in the order chosen
    int32_t comboPower = 0;
    int32_t maxComboPower = 0;
    int32_t level = 1;
    bool levelWon = false;
    int32_t score = 0;
    float displayedScore = 0.0f;
    int32_t movesLeft = 100;

protected:
    GameState() = default;
};
