/*
 * Holds what the kinds of objective share: setting the level's moves, reaching the game state and
 * board through the scene, building the panel, and choosing random tiles by priority. The scene
 * pointer may be null, and the lookups then give null or do nothing.
 */
#include "game/objectives/Objective.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/base/Random.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameState.h"
#include "game/objectives/ObjectiveBoard.h"
#include "game/objectives/ObjectiveScene.h"
#include "game/tiles/TileInventory.h"

namespace {

// Census lists in the order random targets are taken from them; the power-up
// and hole lists are never used.
constexpr std::array<int, 8> kPriorityOrder = {6, 9, 7, 4, 8, 2, 3, 0};

}  // namespace

Objective::Objective(ObjectiveScene* owner, PanelFactory factory)
    : scene(owner), gridOffset(CoreLibrary::gridOffset), panelFactory(std::move(factory)) {
    if (GameState* state = getGameState()) state->SetMoves(CoreLibrary::MovesAvailable);
}

GameState* Objective::getGameState() const { return scene ? scene->getGameState() : nullptr; }

engine::Layer* Objective::createPanel(GameState* state) const {
    return panelFactory ? panelFactory(state) : nullptr;
}

void Objective::levelFinishCallback() {
    if (!scene) return;
    if (ObjectiveBoard* board = scene->getObjectiveBoard()) board->levelFinishSequence();
}

void Objective::ftueControl(bool, std::vector<int32_t>) {}

void Objective::showHintSprite(int, int) {}

void Objective::forceFinishLevel() {}

Objective::Tiles Objective::getPrioritizedRandomTiles(int count) {
    Tiles chosen;
    ObjectiveBoard* board = scene ? scene->getObjectiveBoard() : nullptr;
    if (!board) return chosen;
    // A copy, since the loop below erases chosen tiles and the board's own census must stay whole.
    TileInventory census = board->getInventory();
    for (int n = 0; n < count; ++n) {
        std::vector<TileBase*>* list = nullptr;
        // The search restarts at the top for each pick, so a lower list is used only once those
        // before it are empty.
        for (int index : kPriorityOrder) {
            if (!census[index].empty()) {
                list = &census[index];
                break;
            }
        }
        if (!list) break;  // the census ran out: fewer tiles than asked
        uint32_t draw = engine::Random::mt()();
        // The remainder keeps the index in range: a draw of 12 on a list of 5 takes entry 2.
        TileBase* tile = (*list)[draw % list->size()];
        // One tile can stand in several lists, so it leaves them all; otherwise a later pick could
        // return it again.
        for (auto& l : census.lists) l.erase(std::remove(l.begin(), l.end(), tile), l.end());
        chosen.push_back(tile);
    }
    return chosen;
}
