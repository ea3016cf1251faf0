/*
 * Runs the goal of filling a picture with butterflies and items that fly from the board to
 * numbered slots. Twelve entries, colours 0 to 5 and then item kinds 1 to 6, are laid out alike in
 * targets, remaining, the play state's counters and the tally of one update. On each update
 * remaining drops at once, while the counters and the panel follow when the flight time is over.
 * Slot numbers come from targets and remaining, so these two must stay in step. The extra-tiles
 * query also clears butterflies of colours that are no longer needed.
 */
#include "game/objectives/ObjectiveSwirletFill.h"

#include <algorithm>
#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/standins/SkeletonAnimation.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameState.h"
#include "game/core/SoundManager.h"
#include "game/layers/LayerGameGrid.h"
#include "game/layers/LayerObjectiveSwirletFill.h"
#include "game/objectives/ObjectiveScene.h"
#include "game/tiles/TileBase.h"
#include "game/tiles/TileItem.h"
#include "game/utils/BezierRotateTo.h"
#include "game/utils/UIUtils.h"
#include "game/utils/Utilities.h"

using engine::Vec2;

namespace {

constexpr int kItemKind = 7;

// The slot list (position in SwirletCoordinates) of colours 0 to 5:
// "B", "R", "O", "G", "Y", "P".
constexpr int kColourList[6] = {0, 4, 2, 1, 5, 3};

// The tint is held as an address, so building the table does not depend on the colour constants
// being initialised first; it is read when a butterfly takes off.
struct ButterflyLook {
    const char* animation;
    const char* trail;
    const engine::Color4F* tint;
};
// Rows follow the tile colour, not the slot list order: colour 1 takes the red row here but slot
// list 4.
const ButterflyLook kButterflies[6] = {
    {"Blue_fly", "particle_systems/FillTheSwirletFX/FX_ButterflyBlueTrail.plist", &Constants::blue},
    {"Red_fly", "particle_systems/FillTheSwirletFX/FX_ButterflyRedTrail.plist", &Constants::red},
    {"Orange_fly", "particle_systems/FillTheSwirletFX/FX_ButterflyOrangeTrail.plist", &Constants::orange},
    {"Green_fly", "particle_systems/FillTheSwirletFX/FX_ButterflyGreenTrail.plist", &Constants::green},
    {"Yellow_fly", "particle_systems/FillTheSwirletFX/FX_ButterflyYellowTrail.plist", &Constants::yellow},
    {"Pink_fly", "particle_systems/FillTheSwirletFX/FX_ButterflyPinkTrail.plist", &Constants::pink},
};
const char* const kItemTrails[6] = {
    "particle_systems/FillTheSwirletFX/FX_FlowerBlueTrail.plist",
    "particle_systems/FillTheSwirletFX/FX_FlowerRedTrail.plist",
    "particle_systems/FillTheSwirletFX/FX_FlowerOrangeTrail.plist",
    "particle_systems/FillTheSwirletFX/FX_FlowerGreenTrail.plist",
    "particle_systems/FillTheSwirletFX/FX_FlowerYellowTrail.plist",
    "particle_systems/FillTheSwirletFX/FX_FlowerPinkTrail.plist",
};

bool isButterfly(const TileBase* t) { return t && t->hasSparkle && (t->kind == 1 || t->kind == 2 || t->kind == 6); }

// Gives 0 for a tile that is not an item, which update rejects because item kinds start at 1.
int itemKindOf(TileBase* t) {
    auto* item = dynamic_cast<TileItem*>(t);
    return item ? item->itemKind : 0;
}

engine::Color3B toColor3B(const engine::Color4F& c) {
    return engine::Color3B(static_cast<uint8_t>(c.r * 255), static_cast<uint8_t>(c.g * 255),
                           static_cast<uint8_t>(c.b * 255));
}

}  // namespace

ObjectiveSwirletFill::ObjectiveSwirletFill(ObjectiveScene* owner)
    : Objective(owner, [owner](GameState* state) -> engine::Layer* {
          LayerObjectiveSwirletFill* panel = LayerObjectiveSwirletFill::create(state);
          if (panel) panel->setObjectiveScene(owner);
          return panel;
      }) {
    effectsNode = UIUtils::getContainerNode();
    if (auto* sceneNode = dynamic_cast<engine::Node*>(owner)) sceneNode->addChild(effectsNode);
    pattern = Utilities::getSwirlet(-1);
    patternId = pattern.SwirletNo;
    // This order fixes the entry numbers used throughout: colour c is entry c and item kind k is
    // entry 5 + k, so kind 1 is entry 6.
    const int32_t counts[12] = {pattern.B,  pattern.R,  pattern.O,  pattern.G,  pattern.Y,  pattern.P,
                                pattern.I1, pattern.I2, pattern.I3, pattern.I4, pattern.I5, pattern.I6};
    GameState* state = getGameState();
    for (int i = 0; i < 12; ++i) {
        if (state) state->objectiveCounters[i] = counts[i];
        remaining[static_cast<size_t>(i)] = targets[static_cast<size_t>(i)] = counts[i];
    }
    // A kind with no pieces in this picture counts as placed from the start, so getItemsToAdd does
    // not offer it.
    for (int k = 0; k < 6; ++k) placedItems[static_cast<size_t>(k)] = counts[6 + k] <= 0;
    if (CoreLibrary::aspectRatio < 1.7f) {
        gridOffset *= 0.9309f;
    } else {
        gridOffset *= UIUtils::getScaleFactor() * 0.8961f;
    }
    CoreLibrary::IntroText = "Color the Swirlet!";
    CoreLibrary::IntroSprite = Utilities::isDropObjective(CoreLibrary::currentLevel)
                                   ? "bg/objectives/UI_LevelIntroScreen_DropItem_Objective.png"
                                   : "bg/objectives/UI_LevelIntroScreen_FillSwirlet_Objective.png";
    const std::string id = std::to_string(patternId);
    const std::string file = "Swirlets/Swirlet_" + id + "/Swirlet_" + id + ".json";
    slots = Utilities::loadSwirletCoordinates(file);
    // A missing or short slot file still plays: pieces beyond it fly to the
    // default target.
    for (int c = 0; c < 12; ++c) {
        // Colours go through the list table, while entries 6 to 11 use their own number as the
        // list.
        const int list = c < 6 ? kColourList[c] : c;
        if (static_cast<int>(slots.slots[static_cast<size_t>(list)].size()) < counts[c]) {
            engine::log("ObjectiveSwirletFill: %s has fewer slots than pieces; the others fly to the default target",
                        file.c_str());
            // One message is enough, however many lists are short.
            break;
        }
    }
}

LayerGameGrid* ObjectiveSwirletFill::grid() const { return scene ? scene->getGrid() : nullptr; }

bool ObjectiveSwirletFill::hasWon() {
    if (forcedFinish) return true;
    // Remaining falls at take-off, so this can be true while the last pieces are still in the air
    // and the play state's counters are above 0.
    return std::all_of(remaining.begin(), remaining.end(), [](int32_t r) { return r <= 0; });
}

Objective::Tiles ObjectiveSwirletFill::getPrioritizedRandomTiles(int count) {
    return Objective::getPrioritizedRandomTiles(count);
}

int ObjectiveSwirletFill::getLevelCompletionPercentage() {
    double left = 0, total = 0;
    // Items are left out: a level with colours and items can read 100 while items are still due,
    // and one with items alone reads 0 until it is won.
    for (int c = 0; c < 6; ++c) {
        left += remaining[static_cast<size_t>(c)];
        total += targets[static_cast<size_t>(c)];
    }
    if (!(total > 0)) return hasWon() ? 100 : 0;
    // Going through float rounds away small double errors before the fraction is cut. With 9 of 10
    // left, the double result is just under 10 and would become 9; as a float it is 10.
    return static_cast<int>(static_cast<float>((1.0 - left / total) * 100.0));
}

int ObjectiveSwirletFill::getMoveWeight(const Tiles& tiles) {
    return static_cast<int>(std::count_if(tiles.begin(), tiles.end(), [](TileBase* t) { return t && t->hasSparkle; }));
}

void ObjectiveSwirletFill::markAddedItem(int kind) {
    if (kind >= 1 && kind <= 6) placedItems[static_cast<size_t>(kind - 1)] = true;
}

int ObjectiveSwirletFill::getItemsToAdd() {
    std::vector<int> open;
    // The draw does not record its result, so the same kind can come up again until markAddedItem
    // is called for it.
    for (int k = 1; k <= 6; ++k)
        if (!placedItems[static_cast<size_t>(k - 1)]) open.push_back(k);
    if (open.empty()) return -1;
    return open[engine::Random::mt()() % open.size()];
}

std::vector<int> ObjectiveSwirletFill::itemEndCells() {
    std::vector<int> cells;
    const int w = CoreLibrary::gridWidth;
    const std::vector<int>& layout = CoreLibrary::GridLayout;
    for (int e : CoreLibrary::itemEndInfo) {
        if (e < 0 || e >= static_cast<int>(layout.size())) {
            // Logged once per objective, because update comes through here for each item tile it
            // is given.
            if (!loggedOffBoardEnd_) engine::log("ObjectiveSwirletFill: item end cell %d is off the board", e);
            loggedOffBoardEnd_ = true;
            continue;
        }
        // An end cell may lie on a layout cell of 0 or -1. The walk steps back one row at a time
        // to the first other cell, or stops in row 0. With width 8, end cell 60 over values 0 at
        // 60, -1 at 52 and 1 at 44 gives 44.
        int c = e;
        while ((layout[static_cast<size_t>(c)] == 0 || layout[static_cast<size_t>(c)] == -1) && c - w >= 0) c -= w;
        cells.push_back(c > 0 ? c : e);
    }
    return cells;
}

bool ObjectiveSwirletFill::hasItemReachedDestination(int cell) {
    const std::vector<int> ends = itemEndCells();
    return std::find(ends.begin(), ends.end(), cell) != ends.end();
}

void ObjectiveSwirletFill::showHintSprite(int colour, int count) {
    if (auto* panel = scene ? dynamic_cast<LayerObjectiveSwirletFill*>(scene->getObjectivePanel()) : nullptr)
        panel->checkColorAndShowHint(colour, count);
}

Objective::Tiles ObjectiveSwirletFill::getAdditionalTilesToDestroy(const Tiles& tiles) {
    int butterflies[6] = {};
    for (TileBase* t : tiles)
        if (t && t->hasSparkle && t->colour >= 0 && t->colour <= 5) ++butterflies[t->colour];
    Tiles result;
    for (int c = 0; c < 6; ++c) {
        // Remaining must not include these tiles yet, or they would be subtracted twice, so this
        // has to run before update gets the same list. With 3 remaining and 3 butterflies in the
        // list the result is 0, and the colour is closed.
        if (remaining[static_cast<size_t>(c)] - butterflies[c] > 0) continue;
        updateTileFallRate(c);
        listButterfliesOfType(c, tiles, result);
    }
    return {};
}

void ObjectiveSwirletFill::updateTileFallRate(int colour) {
    LayerGameGrid* board = grid();
    // The butterfly of a colour has its own tile type, colour + 10: colour 2 is type 12. Its
    // weight drops to 0, and nothing happens without a board or library.
    if (board && board->library) board->library->setTileTypeWeight(colour + 10, 0.f);
}

void ObjectiveSwirletFill::listButterfliesOfType(int colour, const Tiles& tiles, Tiles&) {
    LayerGameGrid* board = grid();
    if (!board) return;
    for (TileBase* t : board->FindTilesOfType(colour)) {
        // Tiles in the list are spared because they must keep their sparkle to be counted and
        // flown by update.
        if (!t->hasSparkle || t->kind != 1 || std::find(tiles.begin(), tiles.end(), t) != tiles.end()) continue;
        // The sparkle goes first, so that the tile no longer passes as a butterfly if it reaches
        // update while being deleted.
        t->hasSparkle = false;
        t->softDelete(0.f);
    }
}

Vec2 ObjectiveSwirletFill::slotTarget(int list, int slot) const {
    const engine::Size size = effectsNode ? effectsNode->getContentSize() : engine::Size(1080, 1920);
    const float s = UIUtils::getScaleFactor();
    const std::vector<Vec2>& points = slots.slots[static_cast<size_t>(list)];
    if (slot >= 0 && slot < static_cast<int>(points.size())) {
        const Vec2& p = points[static_cast<size_t>(slot)];
        // Slot points are measured from a corner of the picture, whose middle is (265, 265). On a
        // 1080 x 1920 node at scale 1, that point lands on (540, 1440) and point (0, 0) on (275,
        // 1175).
        return Vec2(size.width * 0.5f - 265 * s + s * p.x, size.height * 0.75f - 265 * s + s * p.y);
    }
    // The default target is the middle of the picture, used for a slot number beyond the loaded
    // points.
    return Vec2(size.width * 0.5f, size.height * 0.75f);
}

void ObjectiveSwirletFill::update(Tiles tiles) {
    std::array<int32_t, 12> tally{};
    for (TileBase* t : tiles) {
        if (!t) continue;
        if (t->kind == kItemKind && hasItemReachedDestination(t->GetGridAddress())) {
            const int k = itemKindOf(t);
            if (k < 1 || k > 6) continue;
            const size_t e = static_cast<size_t>(5 + k);
            // Pieces sent earlier plus those already sent in this call give the next free slot.
            // The tally is read before it grows, so no 1 is taken off, unlike for butterflies
            // below.
            const int slot = targets[e] - remaining[e] + tally[e];
            tally[e] += 1;
            flyPiece(t, 5 + k, slot, kItemTrails[k - 1], false, -1);
        } else if (isButterfly(t) && t->colour >= 0 && t->colour <= 5) {
            SoundManager::playEffects(EFFECT_PLACEHOLDER_44);
            const int c = t->colour;
            tally[static_cast<size_t>(c)] += 1;
            // The tally already includes this tile, hence the - 1. With target 10, 7 remaining and
            // this the second of its colour, the slot is 10 - 7 + 2 - 1 = 4; slots 0 to 2 were
            // filled earlier and 3 by the first.
            const int slot = targets[static_cast<size_t>(c)] - remaining[static_cast<size_t>(c)] +
                             tally[static_cast<size_t>(c)] - 1;
            flyPiece(t, kColourList[c], slot, kButterflies[c].trail, true, c);
        }
    }
    bool any = false;
    for (size_t i = 0; i < 12; ++i) {
        // Lowered only after the loop, since the slot sums above add the tally to the old value.
        // It does not wait for landing, so an update during the flight already gets fresh slots.
        remaining[i] -= tally[i];
        any = any || tally[i] != 0;
    }
    if (!any) return;
    auto* sceneNode = dynamic_cast<engine::Node*>(scene);
    if (!sceneNode) return;
    ObjectiveScene* owner = scene;
    // The tally is captured by value because the local is gone when the callback runs. The
    // callback holds the scene, which also runs the action, rather than this objective. Counters
    // change before the panel is told to refresh.
    sceneNode->runAction(engine::Sequence::create(
        engine::DelayTime::create(kFlightSeconds), engine::CallFunc::create([owner, tally] {
            if (GameState* state = owner->getGameState())
                for (size_t i = 0; i < 12; ++i) state->objectiveCounters[i] -= tally[i];
            if (auto* panel = dynamic_cast<LayerObjectiveSwirletFill*>(owner->getObjectivePanel()))
                panel->checkAndUpdateSprites();
        })));
}

void ObjectiveSwirletFill::flyPiece(TileBase* tile, int list, int slot, const char* trail, bool butterfly, int colour) {
    if (!effectsNode) return;
    LayerGameGrid* board = grid();
    const float s = UIUtils::getScaleFactor();
    const Vec2 target = slotTarget(list, slot);
    const Vec2 p = tile->getPosition();
    engine::BezierConfig curve;
    // The curve leaves 300 above the tile and comes in from 300 below the target. At scale 1 the
    // shifts vanish: a tile at (200, 600) bound for (540, 1440) gets control points (200, 900) and
    // (540, 1140).
    curve.controlPoint_1 = Vec2(p.x - (1 - s) * 540, p.y + 300 - (1 - s) * 960);
    curve.controlPoint_2 = Vec2(target.x - (1 - s) * 540, target.y - 300 - (1 - s) * 960);
    curve.endPosition = target;
    const Vec2 start = board ? board->getCellPosition(tile->GetGridAddress()) : p;

    engine::ParticleSystem* fx = engine::ParticleSystem::create(trail);
    // With free positioning, particles already emitted stay where they were, so the moving emitter
    // leaves a trail.
    fx->setPositionType(engine::ParticleSystem::PositionType::FREE);
    fx->setPosition(start);
    fx->setGlobalZOrder(400);
    fx->setScale(0.01f);
    effectsNode->addChild(fx);
    fx->runAction(engine::Spawn::create(engine::ScaleTo::create(0.25f, 1.f),
                                        engine::BezierTo::create(kFlightSeconds, curve)));
    // Items fly as a trail only. They pass colour -1, so they must leave before the table lookup
    // below.
    if (!butterfly) return;

    const ButterflyLook& look = kButterflies[colour];
    auto streak = [&](float fade, float minSeg, float stroke, engine::Color3B tint, float z) {
        engine::MotionStreak* m =
            engine::MotionStreak::create(fade, minSeg, stroke, tint, "streaks/movesConvert/white_glow.png");
        m->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
        m->setCascadeColorEnabled(true);
        m->setPosition(start);
        m->setGlobalZOrder(z);
        effectsNode->addChild(m);
        m->runAction(engine::BezierTo::create(kFlightSeconds, curve));
    };
    // A wide, slow-fading tinted streak lies under a narrower, short-lived white one; the
    // butterfly at order 500 covers both.
    streak(1.f, 5.f, 60.f, toColor3B(*look.tint), 400);
    streak(0.2f, 3.f, 45.f, engine::Color3B::WHITE, 410);

    engine::SkeletonAnimation* b =
        engine::SkeletonAnimation::createWithJsonFile("Butterflies/skeleton.json", "Butterflies/skeleton.atlas", 0.5f);
    b->setAnimation(0, look.animation, true);
    b->setTimeScale(1.f);
    b->setPosition(start);
    b->setScale(3.f);
    b->setGlobalZOrder(500);
    effectsNode->addChild(b);
    // Growth and flight start together. Within the sequence, the arrival sound and flag wait for
    // the flight to end; then the butterfly shrinks for another flight time and removes itself,
    // which has to come last.
    b->runAction(engine::Spawn::create(
        engine::ScaleTo::create(0.3f, 3.3f),
        engine::Sequence::create(
            engine::CallFunc::create([] { SoundManager::playEffects(EFFECT_OBJ_FILL_BUTTERFLIES); }),
            BezierRotateTo::create(kFlightSeconds, curve),
            engine::CallFunc::create([] { SoundManager::playEffects(static_cast<EffectsList>(45)); }),
            engine::CallFunc::create([this] { butterflyArrived = true; }),
            engine::ScaleTo::create(kFlightSeconds, 0.01f), engine::RemoveSelf::create())));
}
