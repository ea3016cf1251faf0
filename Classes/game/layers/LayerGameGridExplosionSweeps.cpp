// The serial row and column sweeps and the rocket flight that the line
// power-ups and the line combinations share. The sweeps read the board's
// cells when they are called, not an explosion list.
#include <cstdlib>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/standins/SkeletonAnimation.h"
#include "game/layers/LayerGameGrid.h"
#include "game/layers/LayerGameGridExplosion.h"
#include "game/tiles/TileBase.h"

namespace {

constexpr int kItem = 7;
constexpr float kRocketCellsPerSecond = 40.f;
constexpr float kRollCellsPerSecond = 20.f;

// Index of a cell of the line counted from the start cell: the distance in
// cells along a row; along a column the distance in rows minus one, so the
// start cell and its two neighbours share index 0.
int stepIndex(int start, int cell, int width) {
    const int k = std::abs(start - cell);
    return k % width == 0 ? (k - 1) / width : k;
}

void serialSweep(LayerGameGrid& board, int start, bool column, float base, float cellsPerSecond) {
    const int w = board.width;
    const int h = board.height;
    if (w <= 0 || h <= 0 || start < 0 || start >= w * h) return;
    const int first = column ? start % w : (start / w) * w;
    const int last = column ? first + (h - 1) * w : first + w - 1;
    const int stride = column ? w : 1;
    const float lead = column ? 0.1f : 0.05f;
    for (int g = first; g <= last; g += stride) {
        TileBase* t = board.GetTileFromGridAddress(g);
        if (!t || t->clouded || t->kind == kItem) continue;
        t->board = &board;
        t->boardLayer = &board;
        const float when = lead + static_cast<float>(stepIndex(start, g, w)) / cellsPerSecond + base;
        t->setAnimated(true);
        TileRef keep(t);
        ExplosionFx::run(&board, {ExplosionFx::call([keep, when] {
                             if (!keep->clouded) keep->softDelete(when);
                         })});
    }
}

}  // namespace

void LayerGameGrid::serialRocketExplosion(int start, int column, bool, float base) {
    serialSweep(*this, start, column != 0, base, kRocketCellsPerSecond);
}

void LayerGameGrid::serialBijliExplosion(int start, int column, bool, float base) {
    serialSweep(*this, start, column != 0, base, kRollCellsPerSecond);
}

void LayerGameGrid::chakraMove(TileBase* tile, int, float delay, bool upright) {
    if (!tile || !container) return;
    engine::SkeletonAnimation* rocket = ExplosionFx::skeleton(
        "Animations/PowerUps_Anim/Rocket/Anim_Rocket.json", "Animations/PowerUps_Anim/Rocket/Anim_Rocket.atlas", 1.f);
    if (!rocket) return;
    rocket->setAnimation(1, "H_Rocket_Anim", false);
    if (!upright) rocket->setRotation(-90.f);
    rocket->setGlobalZOrder(112.f);
    rocket->setPosition(tile->getPosition());
    rocket->setScale(2.0f);
    rocket->setVisible(false);
    container->addChild(rocket);
    engine::RefPtr<engine::SkeletonAnimation> keep(rocket);
    ExplosionFx::run(this, {ExplosionFx::wait(delay), ExplosionFx::call([keep] { keep->setVisible(true); }),
                            ExplosionFx::wait(0.25f)});
}
