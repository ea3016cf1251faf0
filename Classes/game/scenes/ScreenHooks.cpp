/*
 * Fills a ScreenRoutes table with three functions that build scenes and layers, so code that knows
 * only ScreenRoutes can open them. Installing shows nothing; each route does its work when it is
 * called.
 */
#include "game/scenes/ScreenHooks.h"

#include <utility>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Scene.h"
#include "game/core/ProgressManager.h"
#include "game/core/ScreenRoutes.h"
#include "game/layers/LayerSelectBlob.h"
#include "game/scenes/SceneHandOver.h"
#include "game/scenes/SceneLoading.h"
#include "game/scenes/SceneStart.h"
#include "game/utils/UIUtils.h"

namespace {
constexpr float kTitleFade = 0.5f;
constexpr float kWaitScreenDelay = 0.5f;

void showTitleWithWait() {
    SceneStart* title = SceneStart::build();
    SceneHandOver::replace(title, kTitleFade);
    // The action belongs to the title itself, so the captured pointer is used only while that
    // scene is running its own actions.
    title->runAction(engine::Sequence::create(engine::DelayTime::create(kWaitScreenDelay),
                                              engine::CallFunc::create([title] { title->addWaitScreen(true); }),
                                              nullptr));
}

void openSaveChooser(engine::Scene* scene) {
    // When the lock is already taken this returns at once without waiting, and no chooser is
    // built.
    if (!ProgressManager::getInstance()->choiceLock().try_lock()) return;
    LayerSelectBlob* chooser = LayerSelectBlob::create();
    // A copy that did not parse has already given its answer.
    if (!chooser->isShowingChoice()) return;
    UIUtils::addSlidingChild(scene, chooser, true, engine::Vec2(0, 0));
}
}  // namespace

namespace ScreenHooks {

void install() {
    ScreenRoutes::Routes routes;
    routes.runLaunchScene = [] { SceneHandOver::runFirst(SceneLoading::build()); };
    routes.showTitleWithWait = showTitleWithWait;
    routes.openSaveChooser = openSaveChooser;
    ScreenRoutes::install(std::move(routes));
}

}  // namespace ScreenHooks
