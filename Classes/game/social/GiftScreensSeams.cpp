#include "game/social/GiftScreensSeams.h"

#include "engine/base/Log.h"

namespace GiftScreensSeams {

void purchaseLifeOverlay() { engine::log("SceneGame::purchaseLifeOverlay()"); }

void resumeGameBoard() { engine::log("SceneGame: board shown, play resumed"); }

}  // namespace GiftScreensSeams
