#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Vec2.h"
#include "game/tiles/TileBase.h"

class TileLibrary;

namespace engine {
class FiniteTimeAction;
class ParticleSystem;
}  // namespace engine

// What the blocker, hazard and item kinds share: each keeps its own copy of
// the type catalogue to look its type up, and plays its hits as step
// sequences with particle effects and points of its own.
class TileSpecial : public TileBase {
public:
    ~TileSpecial() override;

    // The tile's own copy of the type catalogue; the board hands over a copy
    // of its own (building one per tile is the costly part of a set-up).
    // Without one the tile builds its own on first use.
    void setCatalogue(const TileLibrary& source);
    const TileLibrary& getCatalogue();

protected:
    TileSpecial();

    // A removed tile hit again only hides (no second points or news) and no
    // longer keeps the board waiting on it; true when it was removed.
    bool hideIfRemoved();

    // The points step of a hit: a pop-up of the points at the tile and the
    // points to the scene.
    void pointsStep(int points);
    // A particle effect on the tile at a point of its own space, free or
    // grouped.
    engine::ParticleSystem* addEffect(const char* file, int globalZ, bool grouped = false,
                                      engine::Vec2 at = engine::Vec2());

    using Steps = std::vector<engine::FiniteTimeAction*>;
    static engine::FiniteTimeAction* wait(float seconds);
    static engine::FiniteTimeAction* call(std::function<void()> fn);
    // The release step ending a hit: the board need no longer wait for it.
    engine::FiniteTimeAction* releaseStep();
    // The empty step some hits end with (TileBase::OnSpriteGrowFinished).
    engine::FiniteTimeAction* emptyStep();

    // The points the current hit is worth, taken when it lands.
    int hitPoints_ = 0;

private:
    std::unique_ptr<TileLibrary> catalogue_;
};
