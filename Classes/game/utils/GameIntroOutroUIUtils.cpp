/*
 * Takes a level start from the request to the switch of scenes. startNewGame() builds the game
 * scene and parks it, retained, in nextScreen while an intro is shown; displayNextScreen() takes
 * it from there, initialises it and fades to it, and removeLevelIntro() gives it up instead. The
 * static pointers are the only link between these calls, so whoever replaces nextScreen or
 * outOfLives must first release the old object. An intro and a pop-up share tag 1 on the running
 * scene, which is how the closing code finds them.
 */
#include "game/utils/GameIntroOutroUIUtils.h"

#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/core/CoreLibrary.h"
#include "game/core/DynamicTuningTableManager.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/layers/LayerOutOfLives.h"
#include "game/layers/LevelStartMap.h"
#include "game/layers/IntroOutroPieces.h"
#include "game/layers/LayerDailySpinWheel.h"
#include "game/scenes/SceneChange.h"
#include "game/layers/LayerIntro.h"
#include "game/model/Player.h"
#include "game/scenes/SceneGame.h"
#include "game/scenes/SceneMap.h"
#include "game/utils/ESceneTags.h"
#include "game/utils/UIUtils.h"
#include "game/utils/Utilities.h"
#include "services/PerformanceCounters.h"

LayerIntro* GameIntroOutroUIUtils::m_intro = nullptr;
SceneGame* GameIntroOutroUIUtils::nextScreen = nullptr;
engine::Layer* GameIntroOutroUIUtils::outOfLives = nullptr;
bool GameIntroOutroUIUtils::levelOpened = false;

namespace {
constexpr int kSpinWheelLevel = 11;
constexpr float kSwitchDelay = 1.f;
}  // namespace

// The pointer is cleared before the release, so code run by the scene's destruction already sees
// no next screen.
void GameIntroOutroUIUtils::releaseNextScreen() {
    if (nextScreen == nullptr) return;
    SceneGame* scene = nextScreen;
    nextScreen = nullptr;
    scene->release();
}

void GameIntroOutroUIUtils::reset() {
    releaseNextScreen();
    if (outOfLives != nullptr) outOfLives->release();
    outOfLives = nullptr;
    m_intro = nullptr;
    levelOpened = false;
}

bool GameIntroOutroUIUtils::startNewGame(int level, bool retry, bool suggest) {
    Utilities::loadLevels();
    if (level > CoreLibrary::maxLevels) return false;

    Utilities::GameSceneLoad outcome = Utilities::GameSceneLoad::Built;
    // A null scene alone does not say why; outcome separates the missing life from a level that
    // could not be built.
    SceneGame* scene = Utilities::loadGameSceneWithLevel(level, &outcome);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();

    if (scene == nullptr) {
        // Only a missing life has a pop-up; a level that cannot be built has
        // already gone back to the launch scene.
        if (outcome != Utilities::GameSceneLoad::NoLife) return false;
        if (outOfLives != nullptr) outOfLives->release();
        LayerOutOfLives* popup = LayerOutOfLives::create();
        popup->setFromLevel(retry);
        popup->init();
        outOfLives = popup;
        // This reference belongs to the static pointer and is dropped by removeOutroOverlay(),
        // reset() or the next pop-up. It keeps the layer valid even after its parent has let it
        // go.
        outOfLives->retain();
        if (outOfLives != nullptr && running != nullptr) {
            // With tag 1 the pop-up can be found by removeLevelIntro(), like an intro; over a
            // scene with tag 0 it gets no tag.
            if (running->getTag() != 0) outOfLives->setTag(1);
            if (auto* map = dynamic_cast<LevelStartMap*>(running)) map->markOutOfLivesShown();
            UIUtils::addSlidingChild(running, outOfLives, true, engine::Vec2::ZERO);
        }
        return false;
    }

    releaseNextScreen();
    nextScreen = scene;
    nextScreen->retain();

    // All three conditions and a running map are needed. When one fails, level 11 goes on to the
    // ordinary intro.
    if (CoreLibrary::currentLevel == kSpinWheelLevel &&
        GameManager::getInstance()->getPlayer()->getLevelTries(kSpinWheelLevel) == 1 &&
        LayerDailySpinWheel::isSpinDue()) {
        if (auto* map = dynamic_cast<LevelStartMap*>(running)) {
            // The wheel asks for the level start again when it closes.
            releaseNextScreen();
            map->showDailySpinWheel(true);
            return true;
        }
    }

    if (CoreLibrary::currentLevel == 1) {
        // The argument only fills the sender's place; displayNextScreen() does not read it.
        displayNextScreen(running);
        return true;
    }

    LayerIntro* intro = LayerIntro::create(nextScreen->getGameState());
    if (intro == nullptr) return true;
    m_intro = intro;
    intro->setRetry(retry);
    if (suggest) intro->setSuggestedItem(DynamicTuningTableManager::suggestedItemId);
    CoreLibrary::previousLevel = level;
    intro->init();
    if (engine::ui::Button* play = intro->getPlayButton())
        play->addClickEventListener([](engine::Ref* sender) { displayNextScreen(sender); });
    intro->setTag(1);
    if (running != nullptr) UIUtils::addSlidingChild(running, intro, true, engine::Vec2::ZERO);
    return true;
}

void GameIntroOutroUIUtils::displayNextScreen(engine::Ref*) {
    // The flag is set at the first press and stays set through the delay, so a second press cannot
    // start another switch. reset() clears it.
    if (levelOpened || nextScreen == nullptr) return;
    CoreLibrary::isLeaderboardAlive = false;
    PerformanceCounters::startMemoryTracking("memory_game", "", 1);
    PerformanceCounters::startCounter("level_button_to_game_loading",
                                                  std::to_string(CoreLibrary::currentLevel));
    SoundManager::playEffects(EFFECT_BUTTON_CLICK);
    levelOpened = true;

    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // Takes its own reference before releaseNextScreen() drops the static one; in the other order
    // the scene could be destroyed here. The lambda's copy then keeps it alive through the delay.
    engine::RefPtr<SceneGame> scene(nextScreen);
    releaseNextScreen();
    // With no running scene there is nothing to run the delayed action on, so the switch happens
    // at once.
    if (running == nullptr) {
        scene->init();
        SceneChange::fadeTo(scene.get());
        return;
    }
    if (CoreLibrary::currentLevel >= 2 && m_intro != nullptr) UIUtils::removeSlidingChild(m_intro, true, nullptr);
    running->runAction(engine::Sequence::create(
        engine::DelayTime::create(kSwitchDelay), engine::CallFunc::create([scene]() {
            // Looked up again, because another scene may have come up during the second of delay.
            engine::Scene* now = engine::Director::getInstance()->getRunningScene();
            if (auto* map = dynamic_cast<LevelStartMap*>(now)) map->setLevelStartInputLocked(true);
            scene->init();
            SceneChange::fadeTo(scene.get());
        }),
        nullptr));
}

void GameIntroOutroUIUtils::removeLevelIntro() {
    releaseNextScreen();
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (running == nullptr) return;
    if (engine::Node* intro = running->getChildByTag(1)) UIUtils::removeSlidingChild(intro, true, nullptr);
    // On a map the scene stays and only its scrolling and input are given back. From any other
    // scene, such as a game being retried, a new map is faded in.
    if (auto* runningMap = dynamic_cast<LevelStartMap*>(running)) {
        runningMap->enableMapScroll(true);
        runningMap->setLevelStartInputLocked(false);
        return;
    }
    SceneChange::fadeTo(SceneMap::create());
}

void GameIntroOutroUIUtils::removeOutroOverlay() {
    if (outOfLives == nullptr) return;
    if (engine::Scene* running = engine::Director::getInstance()->getRunningScene()) {
        if (outOfLives->getParent() == running) running->removeChild(outOfLives, true);
    }
    // Released after the removal, so the layer is still valid while its parent is asked for and
    // the child is removed.
    outOfLives->release();
    outOfLives = nullptr;
}
