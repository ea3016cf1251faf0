#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/model/SwirletCoordinates.h"
#include "game/model/SwirletPattern.h"
#include "game/objectives/Objective.h"

class LayerGameGrid;

namespace engine {
class Node;
}

// Objective kind 5: fill the level's swirlet pattern. Destroyed butterflies
// fly to a free slot of their colour, items brought onto an end cell to a
// slot of their kind; the level is won once every count is met. `remaining`
// changes at once, the play state's counters and the panel 1.2 s later.
class ObjectiveSwirletFill : public Objective {
public:
    static constexpr float kFlightSeconds = 1.2f;

    explicit ObjectiveSwirletFill(ObjectiveScene* scene);

    void init() override {}
    bool hasWon() override;
    Tiles getPrioritizedRandomTiles(int count) override;
    // Always empty; a colour whose last needed butterflies go in this step
    // stops spawning and loses its other butterflies on the board.
    Tiles getAdditionalTilesToDestroy(const Tiles& tiles) override;
    void update(Tiles tiles) override;
    void forceFinishLevel() override {}
    // (1 - colour pieces left / colour pieces asked) x 100; with no colour
    // pieces asked, 100 once won and 0 before.
    int getLevelCompletionPercentage() override;
    int getMoveWeight(const Tiles& tiles) override;

    void markAddedItem(int kind);
    // An item kind not yet placed, picked with the shared Mersenne Twister
    // (draw mod the number of such kinds); -1 when all are placed.
    int getItemsToAdd();
    bool hasItemReachedDestination(int cell);
    // The blink of the next `count` hidden pieces of a colour on the panel.
    void showHintSprite(int colour, int count) override;
    void listButterfliesOfType(int colour, const Tiles& tiles, Tiles& out);
    void updateTileFallRate(int colour);
    std::array<int32_t, 12> getLocalCounter() const { return remaining; }

    // The item end cells moved up past holes of the layout.
    std::vector<int> itemEndCells();
    // Where a piece of slot list `list` (index into SwirletCoordinates) with
    // slot index `slot` lands in effectsNode.
    engine::Vec2 slotTarget(int list, int slot) const;
    LayerGameGrid* grid() const;

    std::array<int32_t, 12> remaining{};
    std::array<int32_t, 12> targets{};
    std::array<bool, 6> placedItems{};
    SwirletPattern pattern;
    engine::Node* effectsNode = nullptr;
    int32_t patternId = 0;
    SwirletCoordinates slots;
    bool butterflyArrived = false;

private:
    void flyPiece(TileBase* tile, int list, int slot, const char* trail, bool butterfly, int colour);
    bool loggedOffBoardEnd_ = false;
};
