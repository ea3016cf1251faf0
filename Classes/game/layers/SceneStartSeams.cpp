/*
 * Lets code outside the title scene drive its wait and select screens without holding a pointer to
 * it. Each call looks up the running scene afresh, so a request made after a scene change acts on
 * the new scene or is dropped. The delayed steps run as actions on a scene and end with it.
 */
#include "game/layers/SceneStartSeams.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/core/ProgressManager.h"
#include "game/layers/LayerSelectBlob.h"
#include "game/scenes/SceneHandOver.h"
#include "game/scenes/SceneStart.h"
#include "game/utils/ESceneTags.h"
#include "game/utils/UIUtils.h"

namespace {
constexpr float kChooserDelay = 1.5f;
constexpr float kTitleFade = 0.5f;
constexpr float kWaitScreenDelay = 0.5f;
}

namespace SceneStartSeams {

// The running title scene, or null while another scene runs.
SceneStart* runningTitle() {
    return dynamic_cast<SceneStart*>(engine::Director::getInstance()->getRunningScene());
}

void addWaitScreen(bool withTimeout) {
    if (SceneStart* title = runningTitle()) title->addWaitScreen(withTimeout);
}

void removeWaitScreen() {
    if (SceneStart* title = runningTitle()) title->removeWaitScreen();
}

void addSelectScreen() {
    if (SceneStart* title = runningTitle()) {
        title->addSelectScreen();
        return;
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return;
    // A call that finds the lock taken opens nothing, which prevents two choosers at once. This
    // function does not release the lock itself.
    if (!ProgressManager::getInstance()->choiceLock().try_lock()) return;
    LayerSelectBlob* chooser = LayerSelectBlob::create();
    // A copy that did not parse has already given its answer.
    if (!chooser->isShowingChoice()) return;
    UIUtils::addSlidingChild(scene, chooser, true, engine::Vec2(0, 0));
}

void ensureTitleSceneWithWait() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // A title scene that already runs is left as it is, and no wait screen is added to it.
    if (scene != nullptr && scene->getTag() == ESceneTags::START) return;
    SceneStart* title = SceneStart::build();
    SceneHandOver::replace(title, kTitleFade);
    // The sequence runs on the new title itself, so the captured pointer is valid whenever the
    // callback fires.
    title->runAction(engine::Sequence::create(engine::DelayTime::create(kWaitScreenDelay),
                                              engine::CallFunc::create([title] { title->addWaitScreen(true); }),
                                              nullptr));
}

void showChooserAfterWait() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return;
    // Replacing this scene during the 1.5 s also drops the pending chooser.
    scene->runAction(engine::Sequence::create(
        engine::CallFunc::create([] { removeWaitScreen(); }),
        engine::DelayTime::create(kChooserDelay),
        engine::CallFunc::create([] { addSelectScreen(); }), nullptr));
}

}  // namespace SceneStartSeams
