#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

class GameState;
class ObjectiveScene;
class ObjectiveSwirletFill;

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The pattern-fill objective's panel: the level's pattern on a backdrop with
// one hidden sprite per piece asked for, shown as the counts go down; a bounce
// on each arrival, hint blinks, item pointers, and the win celebration that
// ends the level. Its textures leave the texture cache with the panel.
class LayerObjectiveSwirletFill : public engine::Layer {
public:
    static LayerObjectiveSwirletFill* create(GameState* state);

    void setObjectiveScene(ObjectiveScene* owner) { scene = owner; }
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void checkAndUpdateSprites();
    void updateSpriteArray(std::vector<engine::Sprite*>& sprites, int n);
    void checkColorAndShowHint(int colour, int count);
    void showHint(std::vector<engine::Sprite*>& sprites, int from, int count);
    engine::Sprite* createSprite(engine::Node* parent, const std::string& file, float y, float z);
    engine::Vec2 GetLocationFromGridAddress(int cell, bool inside);

    GameState* gameState = nullptr;
    std::array<std::vector<engine::Sprite*>, 12> pieceSprites;
    std::vector<std::string> loadedTextures;
    engine::Sprite* patternBoard = nullptr;
    engine::Sprite* boardLight = nullptr;
    engine::Sprite* boardGlow = nullptr;
    ObjectiveScene* scene = nullptr;
    std::array<int32_t, 12> pieceTotals{};
    bool winStarted = false;
    ObjectiveSwirletFill* objective = nullptr;
    engine::Node* container = nullptr;
    std::vector<engine::Node*> pointers;
    // Times the celebration called levelFinishCallback.
    int32_t levelEndCalls = 0;

protected:
    explicit LayerObjectiveSwirletFill(GameState* state) : gameState(state) {}

private:
    void bounce();
    void celebrate();
    void fireworks();
    engine::Sprite* overlay(const std::string& file, float z);
};
