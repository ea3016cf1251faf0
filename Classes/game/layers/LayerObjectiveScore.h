#pragma once

#include "engine/scene/Layer.h"

class GameState;
class Objective;
class ObjectiveScene;

namespace engine {
class Label;
}

// The target-score objective's panel: the target text over the board.
class LayerObjectiveScore : public engine::Layer {
public:
    static LayerObjectiveScore* create(GameState* state);

    // The scene that owns the panel; without it init takes the running scene.
    void setObjectiveScene(ObjectiveScene* owner) { scene = owner; }
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float) override {}

    engine::Label* getTargetLabel() const { return targetLabel; }

    GameState* state = nullptr;
    ObjectiveScene* scene = nullptr;
    Objective* objective = nullptr;

protected:
    explicit LayerObjectiveScore(GameState* s) : state(s) {}

private:
    engine::Label* targetLabel = nullptr;
};
