#include "engine/director/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/EngineThread.h"
#include "engine/director/GLView.h"
#include "engine/director/Scheduler.h"
#include "engine/director/TransitionFade.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace engine {

Director* Director::createInstance() {
    if (!instance_) instance_ = new Director();
    return instance_;
}

void Director::reset() {
    if (!instance_) return;
    instance_->purge();
    delete instance_;
    instance_ = nullptr;
}

Director::Director() {
    scheduler_ = new Scheduler();
    actionManager_ = new ActionManager();
    eventDispatcher_ = new EventDispatcher();
}

Director::~Director() = default;

void Director::purge() {
    // Scenes first: their nodes unregister from the subsystems below.
    Scene* running = runningScene_;
    runningScene_ = nullptr;
    if (running) {
        running->onExitTransitionDidStart();
        running->onExit();
        running->cleanup();
        running->release();
    }
    if (nextScene_) {
        nextScene_->release();
        nextScene_ = nullptr;
    }
    std::vector<Scene*> stack;
    stack.swap(sceneStack_);
    for (Scene* s : stack) {
        s->cleanup();
        s->release();
    }
    // Objects handed to the pool may still hold actions or listeners.
    AutoreleasePool::current().clear();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    eventDispatcher_->removeAllEventListeners();
    AutoreleasePool::current().clear();
    SpriteFrameCache::destroyInstance();
    TextureCache::destroyInstance();
    ActionManager* am = actionManager_;
    Scheduler* sc = scheduler_;
    EventDispatcher* ed = eventDispatcher_;
    // Nodes still alive elsewhere (leaked by a test) must find null, not freed
    // subsystems.
    actionManager_ = nullptr;
    scheduler_ = nullptr;
    eventDispatcher_ = nullptr;
    am->release();
    sc->release();
    ed->release();
    if (glView_) {
        glView_->release();
        glView_ = nullptr;
    }
}

TextureCache* Director::getTextureCache() const { return TextureCache::getInstance(); }

void Director::purgeCachedData() {
    SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    TextureCache::getInstance()->removeUnusedTextures();
}

void Director::setOpenGLView(GLView* view) {
    if (view == glView_) return;
    if (view) view->retain();
    if (glView_) glView_->release();
    glView_ = view;
}

Size Director::getWinSize() const {
    return glView_ ? glView_->getDesignResolutionSize() : Size(1080.f, 1920.f);
}

Size Director::getWinSizeInPixels() const { return getWinSize() * contentScaleFactor_; }

Size Director::getVisibleSize() const { return glView_ ? glView_->getVisibleSize() : getWinSize(); }

Vec2 Director::getVisibleOrigin() const { return glView_ ? glView_->getVisibleOrigin() : Vec2(); }

Rect Director::getSafeAreaRect() const { return Rect(getVisibleOrigin(), getVisibleSize()); }

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (runningScene_ || !sceneStack_.empty()) {
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    sendCleanupToScene_ = false;
    scene->retain();
    sceneStack_.push_back(scene);
    scene->retain();
    if (nextScene_) nextScene_->release();
    nextScene_ = scene;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (sceneStack_.empty()) {
        pushScene(scene);
        return;
    }
    // A scene that was already waiting to take over is dropped for this one.
    if (nextScene_ && nextScene_ != runningScene_ && nextScene_ != scene) {
        Scene* dropped = nextScene_;
        nextScene_ = nullptr;
        if (dropped->isRunning()) {
            dropped->onExit();
        }
        dropped->cleanup();
        dropped->release();
    }
    sendCleanupToScene_ = true;
    scene->retain();
    Scene* old = sceneStack_.back();
    sceneStack_.back() = scene;
    old->release();
    scene->retain();
    if (nextScene_) nextScene_->release();
    nextScene_ = scene;
}

void Director::popScene() {
    if (sceneStack_.empty()) return;
    Scene* top = sceneStack_.back();
    sceneStack_.pop_back();
    top->release();
    if (sceneStack_.empty()) {
        end();
        return;
    }
    sendCleanupToScene_ = true;
    Scene* scene = sceneStack_.back();
    scene->retain();
    if (nextScene_) nextScene_->release();
    nextScene_ = scene;
}

void Director::popToRootScene() {
    while (sceneStack_.size() > 1) {
        sceneStack_.back()->release();
        sceneStack_.pop_back();
    }
    if (sceneStack_.empty()) return;
    sendCleanupToScene_ = true;
    Scene* scene = sceneStack_.back();
    if (scene == runningScene_) return;
    scene->retain();
    if (nextScene_) nextScene_->release();
    nextScene_ = scene;
}

void Director::end() { ended_ = true; }

void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }

void Director::setNextScene() {
    Scene* next = nextScene_;
    nextScene_ = nullptr;
    Scene* previous = runningScene_;
    bool nextIsTransition = dynamic_cast<TransitionScene*>(next) != nullptr;
    if (next == previous) {
        if (next) next->release();
        return;
    }
    // A transition takes the outgoing scene with it and lets it go when done.
    if (previous && !nextIsTransition) {
        previous->onExitTransitionDidStart();
        previous->onExit();
        if (sendCleanupToScene_) previous->cleanup();
    }
    runningScene_ = next;  // the reference nextScene_ held
    // The incoming scene of a finished transition has entered already.
    if (runningScene_ && !runningScene_->isRunning()) {
        runningScene_->onEnter();
        runningScene_->onEnterTransitionDidFinish();
    }
    if (sceneChangeListener_) sceneChangeListener_(previous, runningScene_);
    if (previous) previous->release();
}

void Director::mainLoop() { mainLoop(animationInterval_); }

void Director::mainLoop(float dt) { mainLoop(double(dt)); }

void Director::mainLoop(double clockDt) {
    const float dt = float(clockDt);
    // An ended or stopped loop runs no frame; time still passes for the
    // world outside (the app in the background).
    if (ended_ || !animating_) {
        Clock::advance(clockDt);  // a no-op on the real clock
        return;
    }
    deltaTime_ = dt;
    Clock::advance(clockDt);  // a no-op on the real clock
    if (!paused_) {
        actionManager_->update(dt * scheduler_->getTimeScale());
        scheduler_->update(dt);
    }
    // Work other threads handed over runs with the frame's callbacks.
    EngineThread::drain();
    // Scene changes asked for during the frame happen here, at its end.
    if (nextScene_) setNextScene();
    if (runningScene_) runningScene_->visit();
    ++totalFrames_;
    AutoreleasePool::current().clear();
}

}  // namespace engine
