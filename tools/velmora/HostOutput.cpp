#include "HostOutput.h"

#include <cstdio>

#include "engine/base/Clock.h"
#include "engine/director/TransitionFade.h"
#include "engine/scene/Scene.h"
#include "game/scenes/SceneGame.h"
#include "game/scenes/SceneLoading.h"
#include "game/scenes/SceneMap.h"
#include "game/scenes/SceneStart.h"

namespace HostOutput {

double seconds() { return engine::Clock::monotonicMillis() / 1000.0; }

std::string sceneName(engine::Scene* scene) {
    if (scene == nullptr) return "none";
    if (dynamic_cast<engine::TransitionScene*>(scene)) return "fade";
    if (dynamic_cast<SceneLoading*>(scene)) return "SceneLoading";
    if (dynamic_cast<SceneStart*>(scene)) return "SceneStart";
    if (dynamic_cast<SceneMap*>(scene)) return "map";
    if (dynamic_cast<SceneGame*>(scene)) return "SceneGame";
    return scene->getName().empty() ? "unnamed" : scene->getName();
}

void printSceneChange(engine::Scene* from, engine::Scene* to) {
    std::printf("[%7.3f s] scene: %s -> %s\n", seconds(), sceneName(from).c_str(), sceneName(to).c_str());
}

}  // namespace HostOutput
