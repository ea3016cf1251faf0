#pragma once

#include "engine/scene/Layer.h"

class GameState;

// A "Top Friends" tab with an "Invite Friends" Facebook button that does
// nothing; nothing opens it.
class LayerSocialTab : public engine::Layer {
public:
    static LayerSocialTab* create(GameState* state);
    ~LayerSocialTab() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool init() override;

private:
    explicit LayerSocialTab(GameState* state) : state_(state) {}
    GameState* state_ = nullptr;  // kept, not used
};
