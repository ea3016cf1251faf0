#pragma once

// What the premium power-up targeting tells the game scene's premium bar
// (SceneGame implements it). A board whose scene does not still plays the
// premium power-ups; it then keeps the armed slot in its own premiumSlot.
class LayerGameGridPremiumHost {
public:
    virtual ~LayerGameGridPremiumHost() = default;

    // SceneGame::setPremPowerUpSelected: the slot's selected look on or off.
    virtual void setPremPowerUpSelected(int slot, bool selected) = 0;
    // SceneGame::disableAllPremiumPowerupAnimation.
    virtual void disableAllPremiumPowerupAnimation() = 0;
    // SceneGame::setInPremPowerupMode.
    virtual void setInPremPowerupMode(bool on) = 0;
    // SceneGame::changeDarkOverlayVisibility.
    virtual void changeDarkOverlayVisibility(bool visible) = 0;
    // The scene's current premium power-up (1 to 4; -1 none).
    virtual void setCurrPremPowerup(int slot) = 0;
    // The scene's premium tutorial flag, set by the board tutorial.
    virtual bool isPremiumTutorialOn() { return false; }
    virtual void setPremiumTutorialOn(bool) {}
    // The path panel's setHighZOrder, on path levels.
    virtual void raisePathPanel() {}
    // The path panel's setLowZOrder, on path levels (a premium tutorial step
    // draws the taught slot above it).
    virtual void setLowZOrder() {}
    // The taught slot of a premium tutorial step (1 to 4): its glow, select
    // particles and icon drawn above the tutorial's overlay and the glow and
    // particles shown; released, all three go back and the glow and particles
    // are hidden.
    virtual void highlightPremiumSlot(int) {}
    virtual void releasePremiumSlot(int) {}
    // A premium slot's button (1 to 4) enabled or disabled.
    virtual void setPremiumSlotEnabled(int, bool) {}
    // The scene's premium-taps gate, closed while a turn runs.
    virtual void setPremiumTapsEnabled(bool) {}
};
