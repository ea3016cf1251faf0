/*
 * Runs one board tile through its life: creation, swaps and falls, removal, and the change into a
 * power-up. Motions are built as action sequences whose callbacks update the tile's state, and
 * most of them then report to the board; in simulation mode the result is applied at once, without
 * actions. The flag falling keeps a second fall from starting over a running one, deleteNow marks
 * a tile whose removal has been carried out, and busyAction is set back to null when a tracked
 * action ends. The board pointer comes from initTileOn and is dropped in onExit, so code that runs
 * later has to test it.
 */
#include "game/tiles/TileBase.h"

#include <algorithm>
#include <new>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/standins/SkeletonAnimation.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/SoundManager.h"
#include "game/tiles/TileBoard.h"
#include "game/utils/Utilities.h"

using engine::FiniteTimeAction;
using engine::Vec2;

// Shared by all tiles and raised before use in initTileOn, so the first tile gets id 1, and a tile
// initialised again gets a new id.
int TileBase::counterTileId = 0;

namespace {

// Seconds between tiles that fall one after another: a tile with order 2 waits 2 * 0.0475875 =
// 0.095 s.
constexpr float kOrderDelay = 0.0475875f;
constexpr int kDefaultTilePoints = 50;
constexpr int kSwapSoundEffect = 7;

bool simulating() { return CoreLibrary::simulation; }

using Steps = std::vector<FiniteTimeAction*>;

FiniteTimeAction* call(std::function<void()> fn) { return engine::CallFunc::create(std::move(fn)); }
FiniteTimeAction* wait(float seconds) { return engine::DelayTime::create(seconds); }
FiniteTimeAction* sequence(const Steps& steps) { return engine::Sequence::createWithList(steps); }

// Bounce at the end of a fall.
void appendBounce(Steps& steps) {
    // The three moves are relative and add up to zero (-20 + 30 - 10), so the tile rests on its
    // cell again after 0.41 s. Changing one offset means balancing the others, or each fall would
    // leave the tile off its cell.
    steps.push_back(engine::MoveBy::create(0.08f, Vec2(0, -20)));
    steps.push_back(engine::MoveBy::create(0.18f, Vec2(0, 30)));
    steps.push_back(engine::MoveBy::create(0.15f, Vec2(0, -10)));
}

// A particle effect made the way every tile effect is: free positions, a
// drawing order and a particle life.
engine::ParticleSystem* makeEffect(const char* file, int globalZ, float life) {
    engine::ParticleSystem* p = engine::ParticleSystem::create(file);
    p->setPositionType(engine::ParticleSystem::PositionType::FREE);
    p->setGlobalZOrder(static_cast<float>(globalZ));
    p->setLife(life);
    return p;
}

// Colours outside 0 to 5, such as the -20 that makePowerup sets, have no tint; null tells the
// caller to keep the one it has.
const engine::Color4F* colourTint(int colour) {
    switch (colour) {
        case 0: return &Constants::blue;
        case 1: return &Constants::red;
        case 2: return &Constants::orange;
        case 3: return &Constants::green;
        case 4: return &Constants::yellow;
        case 5: return &Constants::pink;
        default: return nullptr;
    }
}

// Leaving and arriving control offsets of the circular move, by position
// around the centre.
const Vec2 kLeaving[8] = {{100, 0},  {50, -50}, {0, -100}, {-50, -50},
                          {-100, 0}, {-50, 50}, {0, 100},  {50, 50}};
// Indexed, like kLeaving, by the result of getOffsetCircularMotion. It is the leaving table
// shifted by two places: entry 0 here equals entry 2 there.
const Vec2 kArriving[8] = {{0, -100}, {-50, -50}, {-100, 0}, {-50, 50},
                           {0, 100},  {50, 50},   {100, 0},  {50, -50}};

// A position outside the table, such as -1 for a cell not next to the centre, gives no offset. The
// control points then fall on the curve's own start or end, which makes the path a straight line.
Vec2 offsetFor(const Vec2 (&table)[8], int position) {
    return position >= 0 && position < 8 ? table[position] : Vec2();
}

struct PowerupLook {
    const char* json;
    const char* atlas;
    const char* animation;
};

// The looks are static, so the returned pointer stays valid. Types 1 and 2 share the rocket, which
// makePowerup turns by -90 degrees for type 2; types 8, 16 and 32 share the flowerpot. Other
// values, including the initial -1, give null.
const PowerupLook* powerupLook(int type) {
    static const PowerupLook rocket{"Animations/PowerUps_Anim/Rocket/Anim_Rocket.json",
                                    "Animations/PowerUps_Anim/Rocket/Anim_Rocket.atlas", "H_Rocket_Idle"};
    static const PowerupLook chakra{"Animations/PowerUps_Anim/Chakra/Anim_Chakra.json",
                                    "Animations/PowerUps_Anim/Chakra/Anim_Chakra.atlas", "Idle"};
    static const PowerupLook flowerpot{"Animations/PowerUps_Anim/Flowerpot/Anim_Flowerpot.json",
                                       "Animations/PowerUps_Anim/Flowerpot/Anim_Flowerpot.atlas", "idle"};
    static const PowerupLook bijli{"Animations/PowerUps_Anim/Bijli/Anim_Bijli.json",
                                   "Animations/PowerUps_Anim/Bijli/Anim_Bijli.atlas", "idle"};
    switch (type) {
        case 1:
        case 2: return &rocket;
        case 4: return &chakra;
        case 8:
        case 16:
        case 32: return &flowerpot;
        case 64: return &bijli;
        default: return nullptr;
    }
}

}  // namespace

// ---------------------------------------------------------------- life cycle

TileBase::TileBase() = default;

TileBase::~TileBase() = default;

TileBase* TileBase::create() {
    TileBase* tile = new (std::nothrow) TileBase();
    if (!tile) return nullptr;
    tile->autorelease();
    // The extra reference outlasts the autorelease pool, so a tile with no parent yet stays alive
    // until releaseCreationReference gives it up.
    tile->retain();
    tile->holdsCreationReference_ = true;
    tile->setCascadeOpacityEnabled(true);
    return tile;
}

// The layer serves as the board only if it really is a TileBoard; otherwise the cast gives null
// and the tile runs without one.
bool TileBase::initTile(engine::Layer* layer) { return initTileOn(layer, dynamic_cast<TileBoard*>(layer)); }

bool TileBase::initTileOn(engine::Layer* layer, TileBoard* tileBoard) {
    if (!engine::Node::init()) return false;
    swapDuration = 0.1f;
    powerupType = -1;
    premiumDirection = -1;
    matchState = 0;
    crookedPending = false;
    crookedPath.clear();
    runningId = ++counterTileId;
    boardLayer = layer;
    board = tileBoard;
    falling = false;
    selectable = true;
    return true;
}

void TileBase::addToBoardContainer(engine::Node* parent, int localZOrder, int tag) {
    if (parent) parent->addChild(this, localZOrder, tag);
    // Dropped after addChild, so that the parent already holds the tile when what may be its last
    // other reference goes. It is dropped for a null parent too, so such a tile needs another
    // owner.
    releaseCreationReference();
}

void TileBase::releaseCreationReference() {
    if (!holdsCreationReference_) return;
    // Cleared before release, which may destroy this object. A second call then returns at the
    // test above.
    holdsCreationReference_ = false;
    release();
}

// True means the tile is finished, whether or not it still had a parent to leave; false means its
// removal has not been carried out yet.
bool TileBase::removeHiddenNode() {
    if (!deleteNow) return false;
    if (!getParent()) return true;
    // The parent may hold the last reference. Retain with autorelease keeps the object alive until
    // the pool drains, so this method and its caller can finish.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
    return true;
}

// Removal callbacks run on the board layer and hold the tile, so they can still fire after this;
// with board null they stop early.
void TileBase::onExit() {
    board = nullptr;
    boardLayer = nullptr;
    falling = false;
    engine::Node::onExit();
}

int TileBase::getGridWidth() const { return board ? board->getGridWidth() : 0; }
int TileBase::getGridHeight() const { return board ? board->getGridHeight() : 0; }

// Byte n is the flag that getFlag(n) and setFlag(n) reach, so the three orders must change
// together. Any nonzero byte counts as set.
void TileBase::copyFlags(const TileFlagBytes& bytes) {
    // Every tile the board makes takes its type's flags: kept branch-free.
    isPowerup = bytes[0] != 0;
    immovable = bytes[1] != 0;
    premiumSwapLocked = bytes[2] != 0;
    flag3 = bytes[3] != 0;
    flag4 = bytes[4] != 0;
    flag5 = bytes[5] != 0;
    flag6 = bytes[6] != 0;
    flag7 = bytes[7] != 0;
    hasSparkle = bytes[8] != 0;
}

bool TileBase::getFlag(int position) const {
    switch (position) {
        case 0: return isPowerup;
        case 1: return immovable;
        case 2: return premiumSwapLocked;
        case 3: return flag3;
        case 4: return flag4;
        case 5: return flag5;
        case 6: return flag6;
        case 7: return flag7;
        case 8: return hasSparkle;
        default: return false;
    }
}

void TileBase::setFlag(int position, bool value) {
    bool* flags[9] = {&isPowerup, &immovable, &premiumSwapLocked, &flag3, &flag4,
                      &flag5,     &flag6,     &flag7,             &hasSparkle};
    // A position outside 0 to 8 is ignored, matching getFlag, which answers false for it.
    if (position >= 0 && position < 9) *flags[position] = value;
}

// ---------------------------------------------------------------- input

void TileBase::TilePress(ETouchIndex::Type, bool swipe) {
    if (board) board->OnTileWasSelected(this, swipe);
}

void TileBase::TileEnter(ETouchIndex::Type index) {
    engine::log("TileEnter  %d: %d", cell, colour);
    if (board) TilePress(index, true);
}

// ---------------------------------------------------------------- common steps

Vec2 TileBase::cellPosition(int address) const {
    return board ? board->getCellPosition(address) : Vec2();
}

float TileBase::fallSpeed() const { return board ? board->getSceneFallSpeed() : 0.f; }

void TileBase::simulationJump() {
    // Set before reportStep, which passes this field to the board as the cell reached.
    fallTargetCell = fallTo;
    setPosition(cellPosition(fallTo));
    reportStep(false);
}

// Returns true when a crooked fall has been started to carry the tile on, which lets moveCircular
// hold back its report. False means the step is over, or that there was none to end.
bool TileBase::endStep(bool placeAtEnd) {
    if (!board || !falling) return false;
    if (placeAtEnd) setPosition(fallEndPos);
    // Must come before StartCrookedFall, which builds no sequence while this flag is set.
    falling = false;
    StopFallingEffect();
    fallFrom = fallTo;
    if (crookedPending && !crookedPath.empty()) {
        StartCrookedFall(0);
        return true;
    }
    crookedPending = false;
    return false;
}

void TileBase::itemStep(int address) {
    // Only kind 7 is tested against a destination. The mark is set before the step is reported, so
    // the board sees it when it handles the landing.
    if (board && kind == 7 && board->hasItemReachedDestination(address)) markedForDestruction = true;
}

void TileBase::reportStep(bool flag) {
    if (board) board->OnTileFinishedFalling(this, fallTargetCell, flag);
}

// ---------------------------------------------------------------- motions

void TileBase::OnSwapMove(TileBase* other, bool legal, bool withEffect) {
    if (!board || !other) return;
    Vec2 here = cellPosition(cell);
    Vec2 there = cellPosition(other->cell);
    if (!legal) board->toggleGamePlay(true);
    if (legal && withEffect) SoundManager::playEffects(static_cast<EffectsList>(kSwapSoundEffect));
    if (simulating()) {
        // The swap shows at once: a legal one ends on the other cell, a
        // refused one back on its own.
        setPosition(legal ? there : here);
        OnSpriteMoveFinished(this);
        return;
    }
    // A legal swap takes one swapDuration, 0.1 s by default; a refused one goes there and back in
    // 0.2 s. The finish callback closes both, so the board hears about a refused swap too.
    Steps steps{engine::MoveTo::create(swapDuration, there)};
    if (!legal) steps.push_back(engine::MoveTo::create(swapDuration, here));
    steps.push_back(call([this] { OnSpriteMoveFinished(this); }));
    runAction(sequence(steps));
}

void TileBase::OnSpriteMoveFinished(engine::Node*) {
    if (board) board->OnSwapDisplayFinished(this);
}

void TileBase::StartTheFall(int order) {
    if (!board) return;
    // A running fall is left alone: stopping it would leave the tile falling
    // forever. Only a fall's leftover bounce is cut short.
    if (!falling) stopActionByTag(kFallActionTag);
    if (simulating()) {
        simulationJump();
        return;
    }
    fallStartPos = cellPosition(fallFrom);
    fallEndPos = cellPosition(fallTo);
    fallTargetCell = fallTo;
    fallDuration = 0.f;
    if (fallSpeed() > 0.f) {
        // Time grows with the drop: 100 units take 0.0525 s, or 0.042 s for a hidden tile. A
        // target level with the start or above it gives 0. The scene's fall speed only decides
        // whether this is computed.
        float d = (fallStartPos.y - fallEndPos.y) * 0.000525f;
        if (!isVisible()) d *= 0.8f;
        fallDuration = d > 0.f ? d : 0.f;
    }
    // A tile already falling has had its target fields refreshed above but gets no second
    // sequence; the running move keeps the end point it was built with.
    if (falling) return;
    falling = true;
    crookedPending = false;
    float delay = order * kOrderDelay;
    if (!isVisible()) delay *= 1.05f;
    // Copied, so the callback tests the cell this fall was built for even if fallTo changes on the
    // way.
    int target = fallTo;
    // Show comes after the wait, so a hidden tile appears only when its own fall starts. The step
    // is ended and reported before the bounce is added, so the board can go on while the tile
    // still bounces.
    Steps steps{wait(delay), engine::Show::create(), engine::MoveTo::create(fallDuration, fallEndPos),
                call([this] { endStep(false); }), call([this, target] { itemStep(target); }),
                call([this] { reportStep(true); })};
    appendBounce(steps);
    FiniteTimeAction* fall = sequence(steps);
    // The tag is how a later fall finds this sequence and cuts off a leftover bounce.
    fall->setTag(kFallActionTag);
    runAction(fall);
}

void TileBase::StartCrookedFall(int order) {
    if (!board || crookedPath.empty()) return;
    if (!falling) stopActionByTag(kFallActionTag);
    setVisible(true);
    if (simulating()) {
        simulationJump();
        return;
    }
    engine::log("Crooked Fall");
    fallStartPos = cellPosition(fallFrom);
    fallEndPos = cellPosition(fallTo);
    fallTargetCell = fallTo;
    float speed = fallSpeed();
    fallDuration = speed > 0.f ? (fallStartPos.y - fallEndPos.y) / speed : 0.f;
    if (fallDuration <= 0.f) fallDuration = 0.4f;
    if (falling) return;
    falling = true;
    crookedPending = true;
    float delay = order * kOrderDelay;
    if (!isVisible()) delay *= 1.05f;
    Steps steps{wait(delay), engine::Show::create()};
    // Each cell of the path takes 0.18 s, so three cells take 0.54 s. The positions are read now,
    // which is why the path can be cleared right after the loop.
    for (int32_t c : crookedPath) steps.push_back(engine::MoveTo::create(0.18f, cellPosition(c)));
    crookedPath.clear();
    int target = fallTo;
    steps.push_back(call([this, target] { itemStep(target); }));
    // Ends the step here and not through endStep, so a path filled in meanwhile is not followed
    // from this callback.
    steps.push_back(call([this] {
        if (!board || !falling) return;
        falling = false;
        StopFallingEffect();
        fallFrom = fallTo;
        crookedPending = false;
        reportStep(false);
    }));
    appendBounce(steps);
    FiniteTimeAction* fall = sequence(steps);
    fall->setTag(kFallActionTag);
    runAction(fall);
}

void TileBase::move() {
    if (!board) return;
    if (simulating()) {
        simulationJump();
        return;
    }
    fallStartPos = cellPosition(fallFrom);
    fallEndPos = cellPosition(fallTo);
    fallTargetCell = fallTo;
    float speed = fallSpeed();
    fallDuration = speed > 0.f ? (fallStartPos.y - fallEndPos.y) / speed : 0.f;
    // A sideways or upward move has no positive drop, so it gets a fixed 0.4 s; the plain slide
    // below doubles that to 0.8 s.
    if (fallDuration <= 0.f) fallDuration = 0.4f;
    if (beltShortMove) {
        fallDuration = 0.2f;
        beltShortMove = false;
    }
    if (falling) return;
    falling = true;
    crookedPending = false;
    Steps steps;
    bool flag = false;
    if (slowMove) {
        // Good for one move only: the flag is cleared as it is used, and this is the one case in
        // this method that reports true.
        slowMove = false;
        steps.push_back(engine::MoveTo::create(0.75f, fallEndPos));
        flag = true;
    } else if (!beltConnected) {
        // A tile not yet on the belt shrinks to almost nothing, crosses in 0.1 s and grows to 0.9,
        // 0.5 s in all. Setting the flag makes later moves plain slides.
        beltConnected = true;
        steps.push_back(engine::ScaleTo::create(0.2f, 0.01f));
        steps.push_back(engine::MoveTo::create(0.1f, fallEndPos));
        steps.push_back(engine::ScaleTo::create(0.2f, 0.9f));
    } else {
        steps.push_back(engine::MoveTo::create(2.f * fallDuration, fallEndPos));
    }
    steps.push_back(call([this] { endStep(true); }));
    steps.push_back(call([this] { itemStep(cell); }));
    steps.push_back(call([this, flag] { reportStep(flag); }));
    runAction(sequence(steps));
}

// Numbers the eight neighbours in order around the centre from the address difference. With width
// 9 and centre 40, cells 30, 31, 32, 41, 50, 49, 48 and 39 give 0 to 7. Anything else, the centre
// included, gives -1.
int TileBase::getOffsetCircularMotion(int cellAddress, int centre) const {
    int w = getGridWidth();
    int d = centre - cellAddress;
    if (d == w + 1) return 0;
    if (d == w) return 1;
    if (d == w - 1) return 2;
    if (d == -1) return 3;
    if (d == -w - 1) return 4;
    if (d == -w) return 5;
    if (d == 1 - w) return 6;
    if (d == 1) return 7;
    return -1;
}

// Turns a ring position into a place in the queue, counting backwards: 0 stays 0, 7 gives 1 and 1
// gives 7.
int TileBase::getTimeOffset(int position) { return position == 0 ? 0 : 8 - position; }

void TileBase::moveCircular(int centre) {
    if (!board) return;
    setVisible(true);
    if (simulating()) {
        simulationJump();
        return;
    }
    if (falling) return;
    falling = true;
    crookedPending = false;
    fallStartPos = cellPosition(fallFrom);
    fallEndPos = cellPosition(fallTo);
    fallTargetCell = fallTo;
    Vec2 c = cellPosition(centre);
    int p1 = getOffsetCircularMotion(fallFrom, centre);
    int p2 = getOffsetCircularMotion(fallTo, centre);
    int t1 = getTimeOffset(p1);
    int t2 = getTimeOffset(p2);

    engine::BezierConfig in;
    in.controlPoint_1 = in.controlPoint_2 = fallStartPos + offsetFor(kLeaving, p1);
    in.endPosition = c;
    engine::BezierConfig out;
    out.controlPoint_1 = out.controlPoint_2 = fallEndPos + offsetFor(kArriving, p2);
    out.endPosition = fallEndPos;
    int target = fallTo;
    // The middle wait makes up for the different starts, so the outward curve begins at 0.45 + (t2
    // + 7) * 0.025 s, whatever t1 is. With t1 = 7 and t2 = 0 that is 0.175 + 0.25 + 0.2 + 0 =
    // 0.625 s. For real neighbours t2 - t1 + 7 is never below 0.
    Steps steps{wait(t1 * 0.025f), engine::BezierTo::create(0.25f, in), wait(0.2f),
                wait(std::max(0, t2 - t1 + 7) * 0.025f),
                engine::EaseOut::create(engine::BezierTo::create(0.25f, out), 5.f),
                call([this, target] { itemStep(target); }), call([this] {
                    // When endStep starts a crooked fall, that fall reports its own end, so
                    // reporting here as well would announce one move twice.
                    if (!endStep(true)) reportStep(false);
                })};
    runAction(sequence(steps));
}

void TileBase::moveTile(int from, int to, bool clearFrom, bool noAnimation) {
    fallFrom = from;
    fallTo = to;
    if (board) {
        // The old cell is emptied only while it still holds this tile, so a tile that has since
        // moved in there is not wiped out.
        if (clearFrom && from != to && board->GetTileFromGridAddress(from) == this)
            board->setCellTile(from, nullptr);
        board->setCellTile(to, this);
    }
    SetGridAddress(to);
    // With noAnimation only the addresses and the board's cells change; the tile's position on
    // screen is left as it was.
    if (!noAnimation) StartTheFall2(0.f);
}

// Unlike the falls above, this motion neither sets falling nor calls reportStep. busyAction going
// back to null is the sign that it has ended.
void TileBase::StartTheFall2(float) {
    Vec2 start = cellPosition(fallFrom);
    Vec2 end = cellPosition(fallTo);
    setVisible(true);
    if (simulating()) {
        setPosition(crookedPath.empty() ? end : cellPosition(crookedPath.back()));
        crookedPath.clear();
        busyAction = nullptr;
        return;
    }
    Steps steps;
    if (crookedPath.empty()) {
        float d = start.distance(end);
        // Over 160 units the move takes 0.25 s; a shorter one takes 0.01 s and looks like a jump.
        steps = {engine::Place::create(start), engine::MoveTo::create(d > 160.f ? 0.25f : 0.01f, end),
                 wait(0.0001f)};
    } else {
        for (int32_t c : crookedPath) steps.push_back(engine::MoveTo::create(0.2f, cellPosition(c)));
        crookedPath.clear();
    }
    steps.push_back(call([this] { busyAction = nullptr; }));
    busyAction = runAction(sequence(steps));
}

// ---------------------------------------------------------------- removal

bool TileBase::softDelete(float delay) {
    // Already removed: the tile is only hidden again, with no second score and no second word to
    // the objective.
    if (deleteNow) {
        setVisible(false);
        busyAction = nullptr;
        return true;
    }
    if (kind != 1) {
        busyAction = nullptr;
        return false;
    }
    if (simulating()) {
        removeAllChildren();
        // The children may be freed by removeAllChildren, so the pointers to them are cleared with
        // them.
        sprite = nullptr;
        sparkle = nullptr;
        overlaySprite = nullptr;
        effectNode = nullptr;
        busyAction = nullptr;
        // Set before postSoftDelete, which can call softDelete again; that call then returns at
        // the top instead of repeating the removal.
        deleteNow = true;
        if (pendingScore > 0 && !scoreGiven) {
            scoreGiven = true;
            if (board) board->addSceneScore(pendingScore);
        }
        postSoftDelete();
        return true;
    }
    runRemovalSequence(delay);
    return true;
}

// Points of a removed regular tile: its pending match points, else 50 for a
// tile that no match claimed. A tile is scored once, however often it is
// soft-deleted before its removal step.
void TileBase::giveRemovalPoints() {
    if (kind != 1 || scoreGiven) return;
    // Marked by a match but with no points pending: this returns before scoreGiven is raised, so
    // points assigned later can still be paid.
    if (pendingScore <= 0 && markedForDestruction) return;
    scoreGiven = true;
    int points = pendingScore > 0 ? pendingScore : kDefaultTilePoints;
    if (!board) return;
    board->showScorePopup(getPosition(), points);
    board->addSceneScore(points);
}

void TileBase::runRemovalSequence(float delay) {
    // A tile merging into a power-up keeps the tint it already has.
    if (!mergingIntoPowerup) {
        if (const engine::Color4F* c = colourTint(colour)) tint = *c;
    }
    Vec2 centre = cellPosition(cell);
    // The sequence runs on the board layer and may outlast the tile's place in the scene. This
    // reference, copied into the callbacks, keeps the tile alive until they are done.
    engine::RefPtr<TileBase> self(this);

    // Built now but attached to the container only in a later step, so a counted pointer has to
    // hold it until then.
    engine::RefPtr<engine::ParticleSystem> spark(
        makeEffect("particle_systems/BasicMatchFX/FX_BasicMatchSparkle0.plist", 131, 0.3f));
    spark->setPosition(centre);
    engine::RefPtr<engine::ParticleSystem> puffSparkle(
        makeEffect("particle_systems/BasicMatchFX/FX_BasicMatchPuffSparkle.plist", 130, 0.5f));
    puffSparkle->setPosition(centre);
    puffSparkle->setStartColor(tint);
    puffSparkle->setEndColor(engine::Color4F(1.f, 1.f, 1.f, 0.f));

    // Counted from the end of delay: neighbours are hit at 0 s, spark and points come at 0.1 s
    // along with the sprite's 0.3 s shrink, and at 0.4 s the puffs appear and the tile is hidden
    // and marked deleted.
    Steps steps{wait(delay), call([self] { self->deleteNearbyBlockerHazard(); }), wait(0.1f),
                call([self, spark] {
                    if (!self->board) return;
                    if (engine::Node* container = self->board->getTileContainer()) {
                        container->addChild(spark.get(), 1000);
                        spark->fillAtOnce();
                        Utilities::killAfterDelay(spark.get(), 0.3f);
                    }
                    self->giveRemovalPoints();
                }),
                call([self] {
                    if (self->board && self->sprite) self->sprite->runAction(engine::ScaleTo::create(0.3f, 0.f));
                }),
                wait(0.3f), call([self, centre] {
                    if (!self->board) return;
                    engine::Node* container = self->board->getTileContainer();
                    if (!container) return;
                    engine::ParticleSystem* puff =
                        makeEffect("particle_systems/BasicMatchFX/FX_Puffcloud.plist", 130, 1.0f);
                    puff->setPosition(centre);
                    puff->setStartColor(self->tint);
                    container->addChild(puff, 130);
                    puff->fillAtOnce();
                    Utilities::killAfterDelay(puff, 1.0f);
                }),
                wait(0.f), call([self, puffSparkle] {
                    if (!self->board) return;
                    engine::Node* container = self->board->getTileContainer();
                    if (!container) return;
                    puffSparkle->fillAtOnce();
                    container->addChild(puffSparkle.get(), 130);
                    Utilities::killAfterDelay(puffSparkle.get(), 0.8f);
                }),
                call([self] {
                    if (!self->board) return;
                    self->setVisible(false);
                    self->busyAction = nullptr;
                    // A tile soft-deleted twice before its removal runs two
                    // sequences; only the first removal tells the objective
                    // and breaks the frost, the later one only hides it.
                    if (self->deleteNow) return;
                    self->deleteNow = true;
                    self->postSoftDelete();
                })};
    FiniteTimeAction* removal = sequence(steps);
    // Running on the layer lets the sequence go on when the tile leaves the scene; without a layer
    // the tile runs it itself.
    engine::Node* runner = boardLayer ? static_cast<engine::Node*>(boardLayer) : this;
    busyAction = runner->runAction(removal);
}

void TileBase::postSoftDelete() {
    if (!isLastHit()) {
        softDelete(0.f);
        return;
    }
    if (!board) return;
    // The objective is told first, while the frost on this cell is still as it was; breakFrost may
    // then take it away.
    board->updateObjective({this});
    breakFrost();
}

// Frost is a tile of its own, stored by the board under the same cell, and loses one level per
// call. From 2 to 1 its children are removed and AddFrosting is called again; from 1 to 0 the
// children go and the cell's frost entry is cleared.
void TileBase::breakFrost() {
    if (!board) return;
    TileBase* frost = board->getFrostTile(cell);
    if (!frost) return;
    frost->frostLevel -= 1;
    if (frostBreaking) {
        if (engine::Node* container = board->getTileContainer()) {
            engine::ParticleSystem* glass =
                makeEffect("particle_systems/GlassBreakFX/FX_TransparentGlassBreak.plist", 111, 0.75f);
            glass->setPosition(cellPosition(cell));
            container->addChild(glass);
        }
    }
    if (frost->frostLevel < 2) {
        frost->removeAllChildren();
        frost->overlaySprite = nullptr;
    }
    if (frost->frostLevel == 0) {
        board->setFrostTile(cell, nullptr);
    } else {
        board->AddFrosting(cell, 1);
    }
}

bool TileBase::hardDelete() {
    // A scale of zero length hides the tile on the action's first step. Score, objective, frost
    // and deleteNow are left untouched.
    Steps steps{engine::ScaleTo::create(0.f, 0.f), call([this] { busyAction = nullptr; })};
    busyAction = runAction(sequence(steps));
    return true;
}

void TileBase::deleteNearbyBlockerHazard() {
    // Only a tile marked for destruction passes a hit on to its neighbours.
    if (!markedForDestruction || !board) return;
    for (TileBase* n : board->FindImmediateNeighbours(this)) {
        if (!n || n->clouded) continue;
        // Blockers take the hit except kinds 6 and 10, while among hazards only kind 2 does.
        // Clouded neighbours were skipped above.
        bool hitBlocker = n->kind == 3 && n->getBlockerKind() != 6 && n->getBlockerKind() != 10;
        bool hitHazard = n->kind == 4 && n->getHazardKind() == 2;
        if (!hitBlocker && !hitHazard) continue;
        // The neighbour takes over this tile's board and layer, since its softDelete may need them
        // for score, effects and the runner of its sequence.
        n->board = board;
        n->boardLayer = boardLayer;
        n->softDelete(0.f);
    }
}

// Only one node gets the order: the tile itself if it sparkles, else the power-up's skeleton at
// 112, else the plain sprite at 102, so skeletons draw above ordinary tiles.
void TileBase::setNormalGlobalZOrder() {
    if (hasSparkle) {
        setGlobalZOrder(102);
    } else if (kind == 2) {
        if (effectNode) effectNode->setGlobalZOrder(112);
    } else if (sprite) {
        sprite->setGlobalZOrder(102);
    }
}

// ---------------------------------------------------------------- power-up

void TileBase::makePowerup(bool count) {
    // powerupType must be set before this call: it is what gets counted here and what picks the
    // look below.
    if (count && board) board->addCreatedPowerupCount(powerupType);
    // Kind and colour change at once, before any effect, so game logic sees a power-up straight
    // away. Simulation needs no more than this.
    kind = 2;
    colour = -20;
    if (simulating()) return;

    // The steps run after this method has returned, so they capture this helper by copy.
    auto addEffect = [this](const char* file, int globalZ, float life, float removeAfter,
                            float duration, bool white) {
        engine::ParticleSystem* p = makeEffect(file, globalZ, life);
        if (white) p->setStartColor(engine::Color4F::WHITE);
        if (duration > 0.f) p->setDuration(duration);
        addChild(p);
        p->fillAtOnce();
        Utilities::killAfterDelay(p, removeAfter);
    };
    Steps steps{call([addEffect] {
        addEffect("particle_systems/PowerUpCreation/FX_PowerupCreationFlash.plist", 111, 0.75f, 4.f, 0.f, true);
    })};
    int type = powerupType;
    // A type without a look keeps its sprite and still gets the flash, star and puff effects.
    if (powerupLook(type)) {
        steps.push_back(call([this, type] {
            const PowerupLook* look = powerupLook(type);
            if (sprite) {
                sprite->removeFromParent();
                // Removal may free the sprite, and setNormalGlobalZOrder and the removal steps
                // test this pointer before using it.
                sprite = nullptr;
            }
            auto* skeleton = engine::SkeletonAnimation::createWithJsonFile(look->json, look->atlas, 1.f);
            skeleton->setAnimation(1, look->animation, true);
            skeleton->setGlobalZOrder(112);
            if (type == 2) skeleton->setRotation(-90.f);
            addChild(skeleton, 113);
            skeleton->setScale(0.18181819f);
            // Runs on the skeleton itself, so its 0.6 s growth does not hold up the tile's own
            // sequence.
            skeleton->runAction(engine::EaseCubicBezier::create(engine::ScaleTo::create(0.6f, 0.90909094f),
                                                               0.41f, 2.53f, 0.9f, 1.0f));
            effectNode = skeleton;
        }));
        steps.push_back(engine::ScaleTo::create(0.1f, 1.0f));
        if (type == 1 || type == 2) steps.push_back(wait(0.f));
    }
    steps.push_back(call([addEffect] {
        addEffect("particle_systems/PowerUpCreation/FX_PowerupCreationStar.plist", 111, 0.75f, 4.f, 0.f, false);
    }));
    steps.push_back(wait(0.4f));
    steps.push_back(call([addEffect] {
        addEffect("particle_systems/BasicMatchFX/FX_BasicMatchPuffSparkleSwap.plist", 115, 0.75f, 1.3f, 0.7f,
                  false);
    }));
    // For a type with a look this comes after 0.1 + 0.4 = 0.5 s, while the skeleton is still
    // finishing its growth.
    steps.push_back(call([this] { busyAction = nullptr; }));
    runAction(sequence(steps));
}
