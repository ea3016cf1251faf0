#include "game/scenes/SceneSwitch.h"

#include "engine/base/Color.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "game/core/Constants.h"

namespace SceneSwitch {

void replaceWithBlackFade(engine::Scene* next, float seconds) {
    engine::Director* director = engine::Director::getInstance();
    Constants::_previousScene = director->getRunningScene();
    Constants::_currentScene = next;
    director->replaceScene(engine::TransitionFade::create(seconds, next, engine::Color3B(0, 0, 0)));
}

}  // namespace SceneSwitch
