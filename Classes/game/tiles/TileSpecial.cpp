/*
 * Gives special tiles their own catalogue, a gate against repeated removal and small builders for
 * action sequences. The release and empty steps capture the tile by plain pointer, so they must
 * not run after it is destroyed.
 */
#include "game/tiles/TileSpecial.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/ParticleSystem.h"
#include "game/tiles/TileBoard.h"
#include "game/tiles/TileLibrary.h"

TileSpecial::TileSpecial() = default;

TileSpecial::~TileSpecial() = default;

// The copy has its own tile table, so later weight changes in the source don't reach it.
// References got from getCatalogue before this call no longer hold.
void TileSpecial::setCatalogue(const TileLibrary& source) { catalogue_ = std::make_unique<TileLibrary>(source); }

const TileLibrary& TileSpecial::getCatalogue() {
    // Built at first use, so a tile given a catalogue beforehand doesn't build one from the
    // current level.
    if (!catalogue_) {
        catalogue_ = std::make_unique<TileLibrary>();
        catalogue_->init();
    }
    return *catalogue_;
}

bool TileSpecial::hideIfRemoved() {
    if (!deleteNow) return false;
    setVisible(false);
    busyAction = nullptr;
    return true;
}

void TileSpecial::pointsStep(int points) {
    if (!board) return;
    board->showScorePopup(getPosition(), points);
    board->addSceneScore(points);
}

engine::ParticleSystem* TileSpecial::addEffect(const char* file, int globalZ, bool grouped, engine::Vec2 at) {
    engine::ParticleSystem* p = engine::ParticleSystem::create(file);
    p->setPositionType(grouped ? engine::ParticleSystem::PositionType::GROUPED
                               : engine::ParticleSystem::PositionType::FREE);
    p->setGlobalZOrder(static_cast<float>(globalZ));
    // The effect becomes a child, so the position is in the tile's own coordinates.
    p->setPosition(at);
    addChild(p);
    return p;
}

engine::FiniteTimeAction* TileSpecial::wait(float seconds) { return engine::DelayTime::create(seconds); }

engine::FiniteTimeAction* TileSpecial::call(std::function<void()> fn) {
    return engine::CallFunc::create(std::move(fn));
}

engine::FiniteTimeAction* TileSpecial::releaseStep() {
    // busyAction is cleared when the sequence reaches this step, not when the step is made.
    return call([this] { busyAction = nullptr; });
}

engine::FiniteTimeAction* TileSpecial::emptyStep() {
    return call([this] { OnSpriteGrowFinished(this); });
}
