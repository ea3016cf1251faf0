#pragma once

#include "game/tiles/TileSpecial.h"

namespace engine {
class Sprite;
}

// A blocker: a rock pile of one to five layers (kinds 1 to 5), the cage (6,
// over a colour), the leaf (7), the unbreakable blocker (8) and the two-stage
// rock (10, then 9). A hit (softDelete) takes one layer off, opens the cage or
// breaks the blocker, with its own effects and points; in level simulation a
// hit only adds points.
//
// A hit changes the blocker's layer at once; its picture follows when the
// hit's effect reaches it. So a pile hit again before that still loses one
// layer per hit, and it reports itself removed only when its last layer goes.
class TileBlock : public TileSpecial {
public:
    static TileBlock* create();

    // Gives the tile blocker type n (from 1) of its catalogue: kind, flags,
    // hits, colour-under flag and picture.
    void AddBlocker(int n);

    bool softDelete(float delay) override;
    bool isLastHit() override;
    void setNormalGlobalZOrder() override;
    int getBlockerKind() const override { return blockerKind; }

    bool colourUnder = false;
    int32_t hits = -1;
    engine::Sprite* blockerSprite = nullptr;
    int32_t blockerKind = 0;

protected:
    TileBlock();

private:
    // The type's kind, flags, hits and colour-under flag, without the picture.
    bool applyBlockerType(int n);
    void showBlockerPicture(int n);
    void breakLastLayer(float delay, bool slow);
    void loseLayer(float delay, bool slow);
    void hitCage(float delay);
    void hitLeaf(float delay);
    void hitCrackedRock(float delay);
    void hitWholeRock(float delay);

    void rockBurst(engine::Vec2 at, int points);
    // Steps of a hit that add a particle effect to the tile, the second with
    // the hit's points first; both do nothing once the tile has left the board.
    engine::FiniteTimeAction* effectStep(const char* file, int globalZ, bool grouped, engine::Vec2 at);
    engine::FiniteTimeAction* pointsAndEffectStep(int points, const char* file, int globalZ, bool grouped);
};
