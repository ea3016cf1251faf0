#pragma once

#include <cstdint>

#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

class GameState;
class ObjectiveReveal;
class ObjectiveScene;
struct RevealPattern;

namespace engine {
class Label;
class Node;
class SkeletonAnimation;
}  // namespace engine

// The reveal objective's panel: the pattern pictures under the board, a book
// that collects each found pattern, the count of patterns still hidden, and
// the level end once every pattern has been delivered to the book.
class LayerObjectiveReveal : public engine::Layer {
public:
    static LayerObjectiveReveal* create(GameState* state);

    void setObjectiveScene(ObjectiveScene* owner) { scene = owner; }
    bool init() override;
    void onEnter() override;
    void onExit() override;
    // The win check, then the found sequences of newly found patterns.
    void update(float dt) override;
    engine::Vec2 GetLocationFromGridAddress(int cell, int unused = 0);

    GameState* gameState = nullptr;
    ObjectiveScene* scene = nullptr;
    ObjectiveReveal* objective = nullptr;
    engine::Node* container = nullptr;
    engine::SkeletonAnimation* book = nullptr;
    engine::Label* countLabel = nullptr;
    int32_t patternCount = 0;
    double bookX = 0, bookY = 0;
    int32_t patternsStarted = 0;
    int32_t patternsCounted = 0;
    int32_t patternsDelivered = 0;
    int32_t zOrderStep = 0;
    bool won = false;

protected:
    explicit LayerObjectiveReveal(GameState* state) : gameState(state) {}

private:
    void startFoundSequence(const RevealPattern& pattern, int k);
    void reveal(const RevealPattern& pattern);
    void flyToBook(const RevealPattern& pattern);
    void deliver();
    void count();
};
