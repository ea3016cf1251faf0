#pragma once

#include <functional>

namespace engine {
class Scene;
}

// What the managers below the screens ask of them: the screens register
// these (ScreenHooks::install), so that the managers include no screen.
// Each does nothing until it is registered.
namespace ScreenRoutes {

struct Routes {
    // Cold start: the launch scene runs first.
    std::function<void()> runLaunchScene;
    // A new title scene replaces the running scene; its wait screen shows
    // 0.5 s later.
    std::function<void()> showTitleWithWait;
    // The save chooser slides over a scene that is not the title scene,
    // when the progress store's choice lock is free.
    std::function<void(engine::Scene*)> openSaveChooser;
};

void install(Routes routes);
const Routes& get();

}  // namespace ScreenRoutes
