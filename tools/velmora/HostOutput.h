#pragma once

#include <string>

namespace engine {
class Scene;
}

// How the host's modes print what happens: every line stamped with the
// virtual clock's seconds, scenes named the same way in every mode.
namespace HostOutput {

// Seconds on the engine's (virtual) monotonic clock.
double seconds();
// "none", "fade", "SceneLoading", "SceneStart", "map", "SceneGame", else the
// scene's own name ("unnamed" without one).
std::string sceneName(engine::Scene* scene);
// The director's scene-change listener: "[  t s] scene: FROM -> TO".
void printSceneChange(engine::Scene* from, engine::Scene* to);

}  // namespace HostOutput
