#pragma once

namespace engine {
class Scene;
}

// The scene hand-over rule (SceneHandOver) for the meta screens: replaces
// the running scene through a black fade, recording the scene left
// in Constants::_previousScene and the new one in Constants::_currentScene.
namespace SceneSwitch {
void replaceWithBlackFade(engine::Scene* next, float seconds);
}
