#pragma once

namespace engine {
class Scene;
}

// The scene hand-over rule (SceneHandOver) with the game scene's fade:
// replaces the running scene with `next` through a fade through black,
// recording the scene left in Constants::_previousScene and `next` in
// Constants::_currentScene. Runs `next` at once when nothing runs yet.
namespace SceneChange {
constexpr float kFadeSeconds = 0.5f;
void fadeTo(engine::Scene* next);
}  // namespace SceneChange
