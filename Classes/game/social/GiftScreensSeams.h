#pragma once

// What the friend picker asks of the game scene, built elsewhere. Until it
// lands each call logs and does nothing.
namespace GiftScreensSeams {
// SceneGame::purchaseLifeOverlay() on the running game scene.
void purchaseLifeOverlay();
// The game scene shows its board again and resumes play.
void resumeGameBoard();
}  // namespace GiftScreensSeams
