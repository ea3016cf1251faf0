// The level simulator's next play of a level in the scene of the last one.
// A fresh scene per play built and tore down its bottom bar, HUD and the
// scene itself every time; here the scene stays and only the bar is kept,
// the rest being built in the order and state a fresh scene has, so a play
// goes exactly as in a fresh scene.
#include <exception>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Sprite.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/layers/LayerGameGrid.h"
#include "game/model/Level.h"
#include "game/model/Player.h"
#include "game/objectives/Objective.h"
#include "game/scenes/SceneGame.h"

namespace {

bool knownObjectiveKind(int kind) { return kind >= 1 && kind <= 5; }

}  // namespace

bool SceneGame::replayLevel(int lvl) {
    if (!CoreLibrary::simulation || lvl != level || !bottomBar || !isRunning()) return false;
    // The bar shows the level's locks and the counts it was built with.
    Player* p = GameManager::getInstance()->getPlayer();
    if (!p || premiumMode || currentPremiumSlot != -1) return false;
    for (int i = 0; i < kPremiumSlots; ++i)
        if (p->getItemCount(premiumItemIds[static_cast<size_t>(i)]) != lastPremiumCounts[static_cast<size_t>(i)])
            return false;
    if (lvl < 1 || lvl > static_cast<int>(CoreLibrary::Levels.size()) ||
        !knownObjectiveKind(CoreLibrary::Levels[static_cast<size_t>(lvl - 1)].ObjectiveType))
        return false;
    // As the director lets a replaced scene go: it leaves the stage, and
    // what it held goes with its cleanup.
    onExitTransitionDidStart();
    onExit();
    resetForReplay();
    try {
        Level::loadLevel(lvl);
    } catch (const std::exception& e) {
        // Left without a play: the caller builds a fresh scene, which reports it.
        engine::log("SceneGame: level %d cannot be played again: %s", lvl, e.what());
        return false;
    }

    // The builder's steps (Utilities::loadGameSceneWithLevel).
    objective.reset();  // before the play state it points into
    fill = nullptr;
    startPlayState(lvl);
    buildObjective(CoreLibrary::ObjectiveType);
    p->onLevelStart(lvl);
    // init's, without the bar that stayed and the listeners that are still
    // registered.
    buildLevelContent(false);
    return true;
}

void SceneGame::resetForReplay() {
    stopScreenShake();
    stopAllActions();
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (board && board->touchListener) dispatcher->removeEventListener(board->touchListener);
    if (board) board->touchListener = nullptr;
    // Everything but the bar (its node and the dark overlay it shows).
    const std::vector<engine::Node*> children = getChildren();
    for (engine::Node* child : children)
        if (child != bottomBar && child != darkOverlay) child->removeFromParentAndCleanup(true);
    board = nullptr;
    hud = nullptr;
    objectivePanel = nullptr;
    container = nullptr;
    fadeOverlay = nullptr;
    resultOverlay = nullptr;
    resultScreen = nullptr;
    lastWidget = nullptr;
    effectsBatch = nullptr;
    quitDialog = nullptr;
    quitDialogOpen = false;
    coinStore = nullptr;
    buyMovesPopup = nullptr;
    buyLivesPopup = nullptr;
    loseTipPopup = nullptr;

    // The members a fresh scene starts with.
    premiumSelected = {};
    premiumTutorialActive = false;
    premiumTapsEnabled = true;
    settingsEnabled = true;
    extraMovesRewardPending = false;
    extraMovesRewardCollected = false;
    shakeOrigin = engine::Vec2();
    setPosition(engine::Vec2());
    levelOver = false;
    levelWon = false;
    pendingReturnCode = kReturnNothing;
    purchaseResultCode = kPurchaseResultNone;
    timerPaused = false;
    fallSpeed = 700.f;
}
