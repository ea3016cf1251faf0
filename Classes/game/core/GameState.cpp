/*
 * Creates a level's state node and applies points and moves to it, reporting the first score to
 * analytics.
 */
#include "game/core/GameState.h"

#include <string>

#include "game/core/CoreLibrary.h"
#include "game/core/RulesAnalytics.h"

GameState* GameState::create() {
    GameState* state = new GameState();
    if (!state->init()) {
        delete state;
        return nullptr;
    }
    state->autorelease();
    // Keeps the state alive when the pool drops the autoreleased reference; the owner must release
    // it once.
    state->retain();
    return state;
}

GameState::~GameState() = default;

void GameState::AddScore(int points, bool /*flag*/) {
    // Must be tested before the addition, or the first points would go uncounted.
    if (score == 0) {
        RulesAnalytics::count("gameplay", std::to_string(CoreLibrary::currentLevel),
                              "valid_move_done", "", "", "", 1, "", "", 1);
    }
    score += points;
    displayedScore = static_cast<float>(score);
}

void GameState::UpdateMovesDone(int n) {
    // With 2 moves left, taking 5 gives -3, which is stored as 0.
    movesLeft -= n;
    if (movesLeft < 0) movesLeft = 0;
}
