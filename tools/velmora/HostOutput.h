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
// The director's scene-change listener: "[  t s] scene: FROM -> TO"; with a
// screens folder it then writes the screen as it shows the new scene to
// "NNN-TO.png" there (numbered from 001 in the order printed) and prints
// "[  t s] picture: PATH".
void printSceneChange(engine::Scene* from, engine::Scene* to);
// Where the pictures of the screens go; empty (the default) writes none.
void setScreensFolder(const std::string& folder);

}  // namespace HostOutput
