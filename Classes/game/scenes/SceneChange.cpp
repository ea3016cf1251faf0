#include "game/scenes/SceneChange.h"

#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "game/core/Constants.h"

namespace SceneChange {

void fadeTo(engine::Scene* next) {
    if (!next) return;
    engine::Director* director = engine::Director::getInstance();
    Constants::_previousScene = director->getRunningScene();
    Constants::_currentScene = next;
    if (!director->getRunningScene()) {
        director->runWithScene(next);
        return;
    }
    director->replaceScene(engine::TransitionFade::create(kFadeSeconds, next, engine::Color3B(0, 0, 0)));
}

}  // namespace SceneChange
