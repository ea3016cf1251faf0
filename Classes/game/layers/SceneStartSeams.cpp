#include "game/layers/SceneStartSeams.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/core/ProgressManager.h"
#include "game/layers/LayerSelectBlob.h"
#include "game/utils/ESceneTags.h"
#include "game/utils/UIUtils.h"

namespace {
constexpr float kChooserDelay = 1.5f;
}

namespace SceneStartSeams {

void addWaitScreen(bool withTimeout) {
    engine::log("SceneStart::addWaitScreen(%s)", withTimeout ? "true" : "false");
}

void removeWaitScreen() { engine::log("SceneStart::removeWaitScreen()"); }

void addSelectScreen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return;
    if (!ProgressManager::getInstance()->choiceLock().try_lock()) return;
    LayerSelectBlob* chooser = LayerSelectBlob::create();
    // A copy that did not parse has already given its answer.
    if (!chooser->isShowingChoice()) return;
    UIUtils::addSlidingChild(scene, chooser, true, engine::Vec2(0, 0));
}

void ensureTitleSceneWithWait() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene != nullptr && scene->getTag() == ESceneTags::START) return;
    engine::log("SceneStart: a new title scene with its wait screen");
}

void showChooserAfterWait() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return;
    scene->runAction(engine::Sequence::create(
        engine::CallFunc::create([] { removeWaitScreen(); }),
        engine::DelayTime::create(kChooserDelay),
        engine::CallFunc::create([] { addSelectScreen(); }), nullptr));
}

}  // namespace SceneStartSeams
