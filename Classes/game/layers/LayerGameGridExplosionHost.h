#pragma once

// What the explosion presentation needs of the game scene beyond
// LayerGameGridScene: the premium slot in use, the slot icon to refresh after
// an item was used, and the screen shake of the big combinations. SceneGame
// implements it; without it the board reads its own premium slot and nothing
// shakes.
class LayerGameGridExplosionHost {
public:
    virtual ~LayerGameGridExplosionHost() = default;

    // SceneGame::getCurrPremPowerup: the armed premium slot (1 to 4), -1 none.
    virtual int getCurrPremPowerup() = 0;
    // SceneGame::updatePremPowerUpIcon.
    virtual void updatePremPowerUpIcon(int slot) = 0;
    // SceneGame::startScreenShake / stopScreenShake.
    virtual void startScreenShake() {}
    virtual void stopScreenShake() {}
};
