#pragma once

#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

namespace engine {
class EventListenerTouchOneByOne;
class Label;
class Node;
class Sprite;
}  // namespace engine

// The banner that slides across the screen at a level's start with its goal
// (and, on level 1, the mascot), or with a message such as the reshuffle
// notice. Removes its content at the end of its slide.
class LayerLevelOverlay : public engine::Layer {
public:
    static constexpr float kMascotDelay = 0.75f;

    static LayerLevelOverlay* create();

    // Builds the banner, then starts the mascot's intro when asked.
    bool init(bool withMascot);
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float) override {}
    void killSelf(engine::Node* node);

    // Where the goal shows n colour targets (1 to 6).
    static std::vector<engine::Vec2> collectGoalPlaces(int n);
    // Seconds from entering to the start of the slide in, and on screen.
    float slideInDelay() const { return withMascot ? 3.75f : 1.3f; }
    float onScreenTime() const { return withMascot ? 3.f : 1.f; }

    engine::Sprite* banner = nullptr;
    engine::Label* introLabel = nullptr;
    engine::Sprite* introSprite = nullptr;
    bool withMascot = false;
    engine::Node* container = nullptr;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    bool showGoal = true;

private:
    LayerLevelOverlay() = default;
    void buildGoal();
    void showMascot();
    void slideOut();
    bool exited = false;
};
