/*
 * Turns scene changes into stamped lines and, once a folder is set, into numbered pictures. The
 * folder and the running count live in one static record that setScreensFolder and
 * printSceneChange share.
 */
#include "HostOutput.h"

#include <cctype>
#include <cstdio>

#include "engine/base/Clock.h"
#include "engine/director/TransitionFade.h"
#include "engine/render/ScreenPicture.h"
#include "engine/scene/Scene.h"
#include "game/scenes/SceneGame.h"
#include "game/scenes/SceneLoading.h"
#include "game/scenes/SceneMap.h"
#include "game/scenes/SceneStart.h"

namespace HostOutput {

double seconds() { return engine::Clock::monotonicMillis() / 1000.0; }

// The transition is tested first, so a fade prints as "fade" and not under the name of the scene
// it leads to.
std::string sceneName(engine::Scene* scene) {
    if (scene == nullptr) return "none";
    if (dynamic_cast<engine::TransitionScene*>(scene)) return "fade";
    if (dynamic_cast<SceneLoading*>(scene)) return "SceneLoading";
    if (dynamic_cast<SceneStart*>(scene)) return "SceneStart";
    if (dynamic_cast<SceneMap*>(scene)) return "map";
    if (dynamic_cast<SceneGame*>(scene)) return "SceneGame";
    return scene->getName().empty() ? "unnamed" : scene->getName();
}

namespace {

struct Screens {
    std::string folder;
    int written = 0;
};

Screens& screens() {
    static Screens s;
    return s;
}

// A scene's name as a file name: letters, digits, '-' and '_' only.
std::string fileStem(std::string name) {
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
    return name;
}

}  // namespace

// Replaces the whole record, so the numbering starts over at 001 with each call.
void setScreensFolder(const std::string& folder) { screens() = Screens{folder, 0}; }

void printSceneChange(engine::Scene* from, engine::Scene* to) {
    std::printf("[%7.3f s] scene: %s -> %s\n", seconds(), sceneName(from).c_str(), sceneName(to).c_str());
    Screens& s = screens();
    if (s.folder.empty()) return;
    char number[16];
    // The count goes up before the picture is saved, so a failed save leaves a gap. A third
    // change, to the map, gives 003-map.png.
    std::snprintf(number, sizeof number, "%03d", ++s.written);
    const std::string path = s.folder + "/" + number + "-" + fileStem(sceneName(to)) + ".png";
    if (engine::render::saveScreenPng(path)) std::printf("[%7.3f s] picture: %s\n", seconds(), path.c_str());
}

}  // namespace HostOutput
