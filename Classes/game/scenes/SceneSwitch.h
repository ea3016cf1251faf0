#pragma once

namespace engine {
class Scene;
}

// Replaces the running scene through a black fade, recording the scene left
// in Constants::_previousScene and the new one in Constants::_currentScene.
namespace SceneSwitch {
void replaceWithBlackFade(engine::Scene* next, float seconds);
}
