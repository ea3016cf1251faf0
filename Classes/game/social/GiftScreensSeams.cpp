/*
 * Looks up the running scene at each call and forwards only if it is a SceneGame, so no scene
 * pointer is kept between calls.
 */
#include "game/social/GiftScreensSeams.h"

#include "engine/director/Director.h"
#include "game/scenes/SceneGame.h"

namespace GiftScreensSeams {
namespace {
SceneGame* runningGame() { return dynamic_cast<SceneGame*>(engine::Director::getInstance()->getRunningScene()); }
}  // namespace

void purchaseLifeOverlay() {
    if (SceneGame* game = runningGame()) game->purchaseLifeOverlay();
}

void resumeGameBoard() {
    if (SceneGame* game = runningGame()) game->enableGameGridAndBottomButtons();
}

}  // namespace GiftScreensSeams
