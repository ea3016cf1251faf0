#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Node;
class Scene;
class Scheduler;
class TextureCache;

// Runs the frame loop: one running scene, scene changes at frame boundaries,
// the scheduler (actions first, then updates and timers), the
// run-on-engine-thread queue and the autorelease pool, once per mainLoop(dt).
// Headless: frames run only when someone calls mainLoop (tests, the host).
class Director {
public:
    // Inline: nodes and the game ask for the director hundreds of times a frame.
    static Director* getInstance() { return instance_ ? instance_ : createInstance(); }
    // Tears down the scene stack, scheduler, actions, events, caches and the
    // view; the next getInstance() starts as after launch.
    static void reset();

    // The first scene; it enters on the next frame, not inside this call.
    void runWithScene(Scene* scene);
    // Replaces the running scene at the next frame boundary.
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    void popToRootScene();
    Scene* getRunningScene() const { return runningScene_; }
    // The scene that takes over at the next frame boundary, if any.
    Scene* getNextScene() const { return nextScene_; }
    size_t getSceneStackSize() const { return sceneStack_.size(); }
    bool isSendCleanupToScene() const { return sendCleanupToScene_; }

    // Ends the frame loop (a flag a host or test reads).
    void end();
    bool isEnded() const { return ended_; }

    // One frame of dt seconds: advances the virtual clock, runs the
    // scheduler, switches scenes, visits the scene, drains the engine-thread
    // queue and the autorelease pool. While the animation is stopped (or the
    // director ended) only the virtual clock moves; posted work waits.
    void mainLoop(float dt);
    // The same with the clock advanced by exactly dt (1.0 / 60 keeps whole
    // seconds whole on the virtual clock).
    void mainLoop(double dt);
    void mainLoop();
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    void setAnimationInterval(double interval) { animationInterval_ = interval; }
    double getAnimationInterval() const { return animationInterval_; }
    void startAnimation() { animating_ = true; }
    void stopAnimation() { animating_ = false; }
    bool isAnimating() const { return animating_; }
    float getDeltaTime() const { return deltaTime_; }
    uint64_t getTotalFrames() const { return totalFrames_; }

    GLView* getOpenGLView() const { return glView_; }
    void setOpenGLView(GLView* view);
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Rect getSafeAreaRect() const;
    float getContentScaleFactor() const { return contentScaleFactor_; }
    void setContentScaleFactor(float factor) { contentScaleFactor_ = factor; }
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }
    TextureCache* getTextureCache() const;
    // Drops cached textures and sprite frames nothing uses.
    void purgeCachedData();

    // Called at every frame boundary where the running scene changes (a
    // transition counts as a scene); for tests and the host.
    using SceneChangeListener = std::function<void(Scene* from, Scene* to)>;
    void setSceneChangeListener(SceneChangeListener listener) { sceneChangeListener_ = std::move(listener); }

private:
    Director();
    ~Director();
    static Director* createInstance();
    static inline Director* instance_ = nullptr;
    void setNextScene();
    void purge();

    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    std::vector<Scene*> sceneStack_;  // retained
    bool sendCleanupToScene_ = false;
    bool ended_ = false;
    bool paused_ = false;
    bool animating_ = true;
    double animationInterval_ = 1.0 / 60.0;
    float deltaTime_ = 0.f;
    uint64_t totalFrames_ = 0;
    float contentScaleFactor_ = 1.f;
    bool displayStats_ = false;

    GLView* glView_ = nullptr;
    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    EventDispatcher* eventDispatcher_ = nullptr;
    SceneChangeListener sceneChangeListener_;
};

}  // namespace engine
