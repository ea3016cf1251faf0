/*
 * Finds the title scene among whatever scene is running and drives its wait and save selection
 * screens, falling back on ScreenRoutes when another scene runs. The scene is looked up anew at
 * each step and never stored, because it can change between calls and during the delay.
 */
#include "game/core/TitleScreen.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/core/ScreenRoutes.h"
#include "game/utils/ESceneTags.h"

namespace {
constexpr float kChooserDelay = 1.5f;

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }
}  // namespace

// The cast gives null both when no scene runs and when the running one is not a TitleScreen.
TitleScreen* TitleScreen::running() { return dynamic_cast<TitleScreen*>(runningScene()); }

void TitleScreen::showSelectScreen() {
    if (TitleScreen* title = running()) return title->addSelectScreen();
    engine::Scene* scene = runningScene();
    // The route is a replaceable hook, so it is tested before use; when it is unset, nothing
    // opens.
    if (scene != nullptr && ScreenRoutes::get().openSaveChooser) ScreenRoutes::get().openSaveChooser(scene);
}

void TitleScreen::showChooserAfterWait() {
    engine::Scene* scene = runningScene();
    if (scene == nullptr) return;
    // The callbacks capture nothing and look up the running scene when they fire, so neither holds
    // a pointer to a scene that may be gone by then. The closing nullptr ends the argument list
    // and must stay last.
    scene->runAction(engine::Sequence::create(engine::CallFunc::create([] {
                                                  if (TitleScreen* title = running()) title->removeWaitScreen();
                                              }),
                                              engine::DelayTime::create(kChooserDelay),
                                              engine::CallFunc::create([] { showSelectScreen(); }), nullptr));
}

void TitleScreen::ensureTitleSceneWithWait() {
    engine::Scene* scene = runningScene();
    // Recognises the title scene by its tag, not by the cast that running() uses, so the scene
    // must carry the START tag to avoid being replaced.
    if (scene != nullptr && scene->getTag() == ESceneTags::START) return;
    if (ScreenRoutes::get().showTitleWithWait) ScreenRoutes::get().showTitleWithWait();
}
