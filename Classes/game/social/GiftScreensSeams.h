#pragma once

// What the friend picker asks of the running game scene (nothing while
// another scene runs).
namespace GiftScreensSeams {
// SceneGame::purchaseLifeOverlay() on the running game scene.
void purchaseLifeOverlay();
// The game scene shows its board again and resumes play.
void resumeGameBoard();
}  // namespace GiftScreensSeams
