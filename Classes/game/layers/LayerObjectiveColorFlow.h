#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

class GameState;
class ObjectiveColorFlow;
class ObjectiveScene;
class TileBase;

namespace engine {
class MotionStreak;
class Node;
class ParticleSystem;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

// The path objective's panel: a checkerboard of path cells over the board,
// the colour source and the pot with their pointers, the glowing outline of
// the route as it grows, the hint along the best remaining route, and the
// win animation (a streak into the pot, butterflies) that ends the level.
class LayerObjectiveColorFlow : public engine::Layer {
public:
    static LayerObjectiveColorFlow* create(GameState* state);

    void setObjectiveScene(ObjectiveScene* owner) { scene = owner; }
    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Polls the model: draws a new route once the board has settled, hands
    // the turn back when there is nothing new, starts the win animation.
    void update(float dt) override;

    // Redraws the outline of the first n + 1 cells of the route.
    void drawPath(engine::Node* node, std::vector<int32_t> route, int n);
    void showHint(std::vector<int32_t> route, std::vector<TileBase*> pathCells);
    void colorTrail();
    void hideTile(engine::Node* node, int cell);
    void unhideTile(engine::Node* node, int cell);
    void hideHintArrows();
    void setLowZOrder();
    void setHighZOrder();
    engine::Vec2 GetLocationFromGridAddress(int cell, bool inside);
    TileBase* CreateTile(engine::Vec2 position, int row, int column, bool dark);
    void onUpdate(float dt);

    // Centre of a cell in the container (the panel position shifted back).
    engine::Vec2 cellPoint(int cell);
    engine::Vec2 potPoint();

    GameState* gameState = nullptr;
    ObjectiveScene* scene = nullptr;
    ObjectiveColorFlow* objective = nullptr;
    engine::Node* container = nullptr;
    engine::SkeletonAnimation* startPointer = nullptr;
    engine::SkeletonAnimation* endPointer = nullptr;
    engine::SkeletonAnimation* pathSkeleton = nullptr;
    engine::SkeletonAnimation* potSkeleton = nullptr;
    engine::Sprite* trailHead = nullptr;
    engine::MotionStreak* trailStreak = nullptr;
    engine::Sprite* trailGlow = nullptr;
    engine::ParticleSystem* trailParticles = nullptr;
    std::vector<engine::Sprite*> glowSprites;
    int32_t drawnPathLength = -1;
    bool firstUpdate = true;
    std::vector<int32_t> drawnPath;
    float cellWidth = 0.f;
    float cellHeight = 0.f;
    bool trailStarted = false;
    int32_t butterflyCount = 0;
    // Times levelFinishCallback was called by the win animation.
    int32_t levelEndCalls = 0;

protected:
    explicit LayerObjectiveColorFlow(GameState* state) : gameState(state) {}

private:
    bool hintSwitchOn() const;
    // The board has ended a turn and waits for the panel to hand it back.
    bool heldTurn() const;
    void handTurnBack();
    void releaseButterfly();
    void potShake();
    void fullPot();
    void sparkles();
    engine::Sprite* frameSprite(const char* frame);
};
