/*
 * Hands scenes to the director and updates the records in Constants just before each hand-over. A
 * null scene changes neither the records nor the director.
 */
#include "game/scenes/SceneHandOver.h"

#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/scene/Scene.h"
#include "game/core/Constants.h"

namespace {

// The scene being left: during a fade, the one the fade brings in.
engine::Scene* sceneBeingLeft() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (auto* fade = dynamic_cast<engine::TransitionScene*>(running)) return fade->getInScene();
    return running;
}

}  // namespace

namespace SceneHandOver {

void runFirst(engine::Scene* scene) {
    if (scene == nullptr) return;
    Constants::_currentScene = scene;
    engine::Director::getInstance()->runWithScene(scene);
}

void replace(engine::Scene* next, float fadeSeconds, Record record) {
    if (next == nullptr) return;
    // Must precede replaceScene, because the scene being left is read from what the director is
    // running now. CurrentOnly leaves the previous record untouched.
    if (record == Record::CurrentAndPrevious) Constants::_previousScene = sceneBeingLeft();
    Constants::_currentScene = next;
    engine::Director* director = engine::Director::getInstance();
    // Zero or a negative time swaps the scenes directly, with no transition between them.
    if (fadeSeconds > 0.f)
        director->replaceScene(engine::TransitionFade::create(fadeSeconds, next, engine::Color3B::BLACK));
    else
        director->replaceScene(next);
}

void forgetPrevious() { Constants::_previousScene = nullptr; }

}  // namespace SceneHandOver
