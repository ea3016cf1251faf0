/*
 * Runs the handover between two scenes: initWithDuration retains both, onEnter holds back input
 * and enters the new scene hidden, and update turns elapsed time into a value from 0 to 1 for
 * progress. When the time is up, finish asks the Director for the new scene; onExit lifts the
 * input block and takes the old scene out. TransitionFade supplies the progress that sets the
 * cover's opacity and picks the scene shown.
 */
#include "engine/director/TransitionFade.h"

#include <algorithm>
#include <cfloat>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"

namespace engine {

TransitionScene::~TransitionScene() {
    if (inScene_) inScene_->release();
    if (outScene_) outScene_->release();
}

// Both scenes are already retained when the same-scene check fails, so the caller must destroy the
// object to release them, as TransitionFade::create does.
bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene || !Scene::init()) return false;
    duration_ = std::max(duration, 0.f);
    inScene_ = scene;
    inScene_->retain();
    outScene_ = Director::getInstance()->getRunningScene();
    if (!outScene_) {
        // Nothing to fade from: an empty scene stands in.
        outScene_ = Scene::create();
    }
    outScene_->retain();
    if (outScene_ == inScene_) return false;
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    // No taps or keys reach either scene while they change places.
    if (EventDispatcher* d = Director::getInstance()->getEventDispatcher()) d->setInputEnabled(false);
    elapsed_ = 0.f;
    firstTick_ = true;
    finished_ = false;
    if (outScene_) outScene_->onExitTransitionDidStart();
    inScene_->setVisible(false);
    inScene_->onEnter();
    progress(0.f);
    scheduleUpdate();
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (EventDispatcher* d = Director::getInstance()->getEventDispatcher()) d->setInputEnabled(true);
    if (outScene_ && outScene_->isRunning()) outScene_->onExit();
    inScene_->setVisible(true);
    inScene_->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    // The incoming scene is left out, since it lives on after the transition.
    if (outScene_) outScene_->cleanup();
}

void TransitionScene::visit() {
    if (outScene_ && outScene_->isVisible()) outScene_->visit();
    if (inScene_->isVisible()) inScene_->visit();
    Scene::visit();
}

void TransitionScene::update(float dt) {
    if (finished_) return;
    // The first tick counts as 0, as with actions.
    bool first = firstTick_;
    if (first) {
        firstTick_ = false;
    } else {
        elapsed_ += dt;
    }
    float t = first ? 0.f : (duration_ > FLT_EPSILON ? std::min(1.f, elapsed_ / duration_) : 1.f);
    progress(t);
    // A duration of 0 still takes two ticks: the first reports 0, the second reports 1 and
    // finishes.
    if (!first && elapsed_ >= duration_) finish();
}

void TransitionScene::finish() {
    if (finished_) return;
    finished_ = true;
    unscheduleUpdate();
    // The incoming scene takes over at the end of this frame.
    Director::getInstance()->replaceScene(inScene_);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::BLACK);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* t = new TransitionFade();
    t->color_ = color;
    if (!t->initWithDuration(duration, scene)) {
        delete t;
        return nullptr;
    }
    t->autorelease();
    return t;
}

void TransitionFade::progress(float t) {
    // Out to the colour over the first half, in from it over the second.
    if (t < 0.5f) {
        // Adding 0.5 makes the cast round: t = 0.25 gives 128, and so does 0.75 on the way down.
        // The cover is at 255 in the middle, which hides the swap of scenes.
        coverOpacity_ = uint8_t(std::min(255.f, t * 2.f * 255.f + 0.5f));
        inShown_ = false;
        if (outScene_) outScene_->setVisible(true);
        inScene_->setVisible(false);
    } else {
        coverOpacity_ = uint8_t(std::max(0.f, (1.f - t) * 2.f * 255.f + 0.5f));
        inShown_ = true;
        if (outScene_) outScene_->setVisible(false);
        inScene_->setVisible(true);
    }
}

}  // namespace engine
