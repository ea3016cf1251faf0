#pragma once

#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

// An early level-complete screen kept in the code; nothing builds it.
class SceneLevelComplete : public engine::Scene {
public:
    static SceneLevelComplete* create();
    SceneLevelComplete() = default;
    ~SceneLevelComplete() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void buttonPressed(engine::Ref* sender);
    void StartNewGame();
    void shareApp();
    void ExitGame();
};
