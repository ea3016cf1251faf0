#pragma once

struct Item;

// What the level start and the level's screens ask of the map scene (tag 1)
// they find running.
class LevelStartMap {
public:
    virtual ~LevelStartMap() = default;

    virtual void enableMapScroll(bool enabled) = 0;
    // The wheel asks for the level start again when it closes.
    virtual void showDailySpinWheel(bool autoOpened) = 0;
    virtual void openPurchasePowerupLayer(Item* item) = 0;
    // Level and button taps ignored while a level is being switched to.
    virtual void setLevelStartInputLocked(bool locked) = 0;
    // The out-of-lives pop-up the level start put over the map.
    virtual void markOutOfLivesShown() = 0;
};
