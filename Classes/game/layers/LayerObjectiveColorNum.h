#pragma once

#include <array>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

class GameState;
class ObjectiveScene;
class TileBase;

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// The collect-colours objective's panel: one slot per colour to collect, with
// its remaining count, a tick once done, and destroyed tiles flying in.
class LayerObjectiveColorNum : public engine::Layer {
public:
    struct ColourSlot {
        engine::Sprite* tileSprite = nullptr;
        engine::Label* countLabel = nullptr;
        engine::Sprite* tick = nullptr;
        engine::Vec2 target;  // where flying tiles land, in the container
    };

    static LayerObjectiveColorNum* create(GameState* state);

    void setObjectiveScene(ObjectiveScene* owner) { scene = owner; }
    bool init() override;
    void onEnter() override;

    // Counts the destroyed tiles one step later (an action of the running
    // scene): each one of a colour still to collect lowers its counter and,
    // unless it merged into a power-up or is one, flies to its slot.
    void updateObjective(std::vector<TileBase*> tiles);
    void updateTileCount();
    // Builds the slot of colour 1..6 at a position relative to the background.
    void addTileToStat(engine::Vec2 position, int colour);

    const ColourSlot& getSlot(int colour) const { return slots[colour - 1]; }
    bool isActive(int colour) const { return active[colour - 1]; }
    engine::Node* getContainer() const { return container; }
    engine::Sprite* getBackground() const { return background; }
    engine::Vec2 getPanelCentre() const { return {centreX, centreY}; }

    GameState* state = nullptr;
    ObjectiveScene* scene = nullptr;

protected:
    explicit LayerObjectiveColorNum(GameState* s) : state(s) {}

private:
    void countTiles(const std::vector<TileBase*>& tiles);
    void flyToSlot(TileBase* tile, int colourIndex);

    float centreX = 0.f;
    float centreY = 0.f;
    std::array<ColourSlot, 6> slots{};
    std::array<bool, 6> active{};
    engine::Sprite* background = nullptr;
    engine::Node* container = nullptr;
    bool laidOut = false;
};
