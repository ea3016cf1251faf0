#pragma once

#include "game/tiles/TileSpecial.h"

namespace engine {
class Label;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

// A hazard: the pinwheel (1), the ice spawner (2) or the cloud (3). It counts
// down the turns to its next action (the hazard step moves it on) and breaks
// on one hit, with its own effects and points; in level simulation a hit only
// adds points.
class TileHazard : public TileSpecial {
public:
    static TileHazard* create();

    // Gives the tile hazard type n (from 1): kind, flags, hits, countdown and
    // its look.
    void addHazard(int n);
    // The hazard's action animation, played before a pinwheel or cloud acts.
    void showAnimation();

    bool softDelete(float delay) override;
    bool isLastHit() override { return hits < 2; }
    void setNormalGlobalZOrder() override;
    int getHazardKind() const override { return hazardKind; }

    int32_t hits = -1;
    engine::Sprite* icePicture = nullptr;
    int32_t countdown = -1;
    int32_t period = -1;
    int32_t hazardKind = -1;
    engine::Label* countdownLabel = nullptr;
    bool covering = false;
    engine::SkeletonAnimation* hazardAnimation = nullptr;

protected:
    TileHazard();

private:
    void hitPinwheel(float delay);
    void hitIceSpawner(float delay);
    void hitCloud(float delay);
    void uncoverSquare();
    void showCloudBreak();
};
