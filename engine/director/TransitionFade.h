#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Scene.h"

namespace engine {

// A scene that hands over from the running scene to another one. The
// incoming scene enters when the transition starts (hidden); the outgoing one
// leaves when it ends, and then the incoming scene replaces the transition.
// Touches and keys are held back meanwhile; custom events still go through.
class TransitionScene : public Scene {
public:
    ~TransitionScene() override;
    bool initWithDuration(float duration, Scene* scene);
    Scene* getInScene() const { return inScene_; }
    Scene* getOutScene() const { return outScene_; }
    float getDuration() const { return duration_; }
    float getElapsed() const { return elapsed_; }
    bool isFinished() const { return finished_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit() override;
    void update(float dt) override;

protected:
    virtual void progress(float t) { (void)t; }
    void finish();

    Scene* inScene_ = nullptr;
    Scene* outScene_ = nullptr;
    float duration_ = 0.f;
    float elapsed_ = 0.f;
    bool firstTick_ = true;
    bool finished_ = false;
};

// Fades the running scene to a colour (black by default) over the first half
// of the duration, swaps in the new scene, and fades back over the second half.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    const Color3B& getFadeColor() const { return color_; }
    // Opacity of the cover now (0 clear, 255 full colour).
    uint8_t getCoverOpacity() const { return coverOpacity_; }
    // True once the incoming scene is the one shown.
    bool isInSceneShown() const { return inShown_; }

protected:
    void progress(float t) override;

    Color3B color_ = Color3B::BLACK;
    uint8_t coverOpacity_ = 0;
    bool inShown_ = false;
};

}  // namespace engine
