// The idle hint: after 5 s without a move the board shows one legal move, by
// default a random one; with "HINT_OBJECTIVE_HIGHPRIORITY" on, the move that
// best serves the objective, else one that makes a power-up, else the
// strongest power-up to set off.
#include <algorithm>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "game/core/CoreLibrary.h"
#include "game/layers/BoardShuffle.h"
#include "game/layers/BoardTimerKeys.h"
#include "game/layers/LayerGameGrid.h"
#include "game/layers/LayerGameGridScene.h"
#include "game/objectives/Objective.h"
#include "game/tiles/TileBase.h"
#include "services/QXPManager.h"

namespace {

// Shared by the tap pulse and both swap nudges, so HighlightStop can stop exactly these actions
// and leave the tile's other running actions alone.
constexpr int kHintActionTag = 19;
constexpr int kHintWaitSeconds = 5;
constexpr float kPulseDelay = 6.f;
constexpr float kPulseScale = 1.2f;
constexpr float kHintStep = 0.3f;
constexpr int kScoreObjective = 1;
constexpr int kPathObjective = 3;
constexpr int kFillObjective = 5;
const char* const kHighPriorityHintFlag = "HINT_OBJECTIVE_HIGHPRIORITY";

int32_t nowSeconds() { return static_cast<int32_t>(engine::Clock::wallSeconds()); }

// Returns a reference into the given list, so the list must not be empty and must outlive the use.
// getPriorityHint returns its Move by value, which copies the pick before the local powerupMakers
// goes away.
const Move& randomMove(const std::vector<Move>& moves) { return moves[BoardShuffle::draw(moves.size())]; }

}  // namespace

// Runs two passes over legalMoves, one for power-ups and one for swaps, and then takes the first
// result that exists in the order of the returns at the end. It is not a pure query: it overwrites
// moveTargetTile and moveSourceTile and, on fill levels, may show a sprite at the objective.
Move LayerGameGrid::getPriorityHint() {
    if (legalMoves.empty()) return Move{};
    if (!QXPManager::getInstance()->getExperimentVariableBool(kHighPriorityHintFlag)) return randomMove(legalMoves);

    // Power-up pass: a colour power-up is weighed with its partner's colour.
    const Move* bestPowerup = nullptr;
    // Starting at 0 with a strict comparison means a power-up of weight 0 is not picked and the
    // earliest of equals wins: weights 3, 5, 5 give the second move.
    int bestPowerupWeight = 0;
    for (const Move& m : legalMoves) {
        TileBase* from = GetTileFromGridAddress(m.fromCell);
        // Both members are overwritten for each move, even one skipped just below, so after the
        // loop they describe the last legal move, not the chosen one. A tap move has no partner
        // and leaves moveSourceTile null.
        moveTargetTile = from;
        moveSourceTile = m.toCell >= 0 ? GetTileFromGridAddress(m.toCell) : nullptr;
        if (!from || !from->isPowerup) continue;
        const int w = getPowerupWeight(from);
        if (w > bestPowerupWeight) {
            bestPowerupWeight = w;
            bestPowerup = &m;
        }
    }

    // Objective pass over the swaps.
    std::vector<Move> powerupMakers;
    const Move* bestObjective = nullptr;
    int bestScore = 0;
    const int objectiveType = CoreLibrary::ObjectiveType;
    for (const Move& m : legalMoves) {
        // A negative toCell marks a tap on a single tile; there is no second tile to measure a
        // swap with.
        if (m.toCell < 0) continue;
        TileBase* a = GetTileFromGridAddress(m.fromCell);
        TileBase* b = GetTileFromGridAddress(m.toCell);
        const MoveMetaInfo info = getMovesMetaInfo(a, b);
        if (info.makesPowerup) powerupMakers.push_back(m);
        if (objectiveType == kScoreObjective) continue;
        if (objectiveType == kPathObjective) {
            IsMoveLegal(a, b, false);
            continue;
        }
        // Sparkle tiles and frosted cells count alike: 2 + 2 beats 3 + 0. Ties keep the earlier
        // move, and a swap that scores 0 never becomes the objective hint.
        const int score = info.sparkleTiles + info.frostedCells;
        if (score > bestScore) {
            bestScore = score;
            bestObjective = &m;
        }
    }

    if (bestObjective && objectiveType != kScoreObjective) {
        // Must run before the return, while the chosen swap is known; only a swap gets here, so
        // toCell is a real address.
        if (objectiveType == kFillObjective) showFillColourHint(*bestObjective);
        return *bestObjective;
    }
    // Reached on score and path levels, whose swaps get no score, and elsewhere when no swap
    // scored above 0.
    if (!powerupMakers.empty()) return randomMove(powerupMakers);
    if (bestPowerup && bestPowerupWeight > 0) return *bestPowerup;
    return randomMove(legalMoves);
}

// On fill levels: which colour the hinted swap fills, and with how many
// tiles.
void LayerGameGrid::showFillColourHint(const Move& move) {
    TileBase* a = GetTileFromGridAddress(move.fromCell);
    TileBase* b = GetTileFromGridAddress(move.toCell);
    if (!a || !b) return;
    // The tiles trade places just for the two searches, so FindNeighbors sees the board as it
    // would be after the move. The second SwapTiles restores the board and has to come before any
    // return below.
    SwapTiles(a, b);
    std::vector<TileBase*> matched = FindNeighbors(a, -1);
    std::vector<TileBase*> other = FindNeighbors(b, -1);
    SwapTiles(a, b);
    matched.insert(matched.end(), other.begin(), other.end());
    std::vector<int> colours;
    // Each colour is listed once, however many sparkle tiles carry it: colours 2, 2, 2, 5 leave
    // the list 2, 5, so the draw is between two entries.
    for (TileBase* t : matched)
        if (t->hasSparkle && std::find(colours.begin(), colours.end(), t->colour) == colours.end())
            colours.push_back(t->colour);
    if (colours.empty()) return;
    const int colour = colours[BoardShuffle::draw(colours.size())];
    TileBase* first = a->colour == colour ? a : b;
    TileBase* second = first == a ? b : a;
    // Emptied first, so that tiles left from an earlier trial cannot be taken for the result of
    // this one.
    lastTrialMatch.clear();
    IsMoveLegal(first, second, false);
    if (lastTrialMatch.empty()) return;
    int sparkles = 0;
    for (TileBase* t : lastTrialMatch)
        if (t->hasSparkle) ++sparkles;
    if (Objective* objective = scene ? scene->getObjective() : nullptr)
        objective->showHintSprite(lastTrialMatch.front()->colour, sparkles);
}

// Timer callback that ignores its time argument and compares wall-clock seconds instead. Once due,
// it stores the choice in hintMove, which hintedPowerup and HighlightStop read later to find the
// same tiles again.
void LayerGameGrid::HighlightTiles(float) {
    const int32_t now = nowSeconds();
    engine::log("Current time %ld  next update %ld", static_cast<long>(now), static_cast<long>(nextHintTime));
    if (now < nextHintTime || legalMoves.empty()) return;
    engine::log("HighlightTiles");
    // HighlightStop does nothing while this is false, so it is set before any animation starts.
    // The animations clear it themselves when they run to their end.
    idleHintShown = true;
    nextHintTime = now + kHintWaitSeconds;
    hintMove = getPriorityHint();
    TileBase* from = GetTileFromGridAddress(hintMove.fromCell);
    if (hintMove.toCell < 0) {
        showTapHint(hintedPowerup());
    } else {
        showSwapHint(from, GetTileFromGridAddress(hintMove.toCell));
    }
}

// The power-up a tap hint shows: the one at fromCell, else one at toCell.
TileBase* LayerGameGrid::hintedPowerup() const {
    // Gives null for addresses outside the board, such as the -1 that HighlightStop stores in
    // hintMove.
    auto tileAt = [this](int a) {
        return a >= 0 && a < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(a)] : nullptr;
    };
    TileBase* t = tileAt(hintMove.fromCell);
    if (t && t->isPowerup) return t;
    t = tileAt(hintMove.toCell);
    return t && t->isPowerup ? t : nullptr;
}

void LayerGameGrid::showTapHint(TileBase* powerup) {
    if (!powerup) return;
    std::vector<engine::FiniteTimeAction*> steps;
    // The whole sequence lasts 8.4 s: 6 s of waiting, then four pulses of 0.3 s up and 0.3 s down.
    steps.push_back(engine::DelayTime::create(kPulseDelay));
    for (int i = 0; i < 4; ++i) {
        steps.push_back(engine::ScaleBy::create(kHintStep, kPulseScale));
        // ScaleBy multiplies, so 1.2 times 1 / 1.2 brings the tile back to its starting scale
        // after each pulse and nothing adds up over the four.
        steps.push_back(engine::ScaleBy::create(kHintStep, 1.f / kPulseScale));
    }
    steps.push_back(engine::CallFunc::create([this] { idleHintShown = false; }));
    engine::Action* pulse = engine::Sequence::createWithList(steps);
    pulse->setTag(kHintActionTag);
    powerup->runAction(pulse);
}

// The two tiles nudge towards each other twice; the one that makes the match
// is drawn on top.
void LayerGameGrid::showSwapHint(TileBase* from, TileBase* to) {
    if (!from || !to) return;
    // The trial is repeated here because lastTrialMatch may hold the result of another move tested
    // while the hint was being chosen.
    lastTrialMatch.clear();
    IsMoveLegal(from, to, false);
    if (lastTrialMatch.empty()) return;
    if (lastTrialMatch.front()->colour == from->colour) {
        to->setLocalZOrder(999999);
        from->setLocalZOrder(100);
    } else {
        from->setLocalZOrder(999999);
        to->setLocalZOrder(100);
    }
    // Ordering by address lets one offset serve both tiles: the lower one moves by +offset and the
    // higher one by -offset, so they always approach each other.
    TileBase* lower = from->cell < to->cell ? from : to;
    TileBase* higher = lower == from ? to : from;
    const engine::Vec2 p = getCellPosition(lower->cell);
    const engine::Vec2 q = getCellPosition(higher->cell);
    // Addresses run row by row. With a width of 8, cells 10 and 11 are both in row 1 and move
    // sideways; cells 10 and 18 are in rows 1 and 2 and move vertically.
    const bool oneRow = lower->cell / width == higher->cell / width;
    const engine::Vec2 offset = oneRow ? engine::Vec2(20.f, 0.f) : engine::Vec2(0.f, -20.f);
    // Out and home twice takes 1.2 s and ends at home. A null last simply ends the argument list
    // early, giving a sequence without a final callback.
    auto nudge = [](engine::Vec2 home, engine::Vec2 out, engine::FiniteTimeAction* last) {
        return engine::Sequence::create(engine::MoveTo::create(kHintStep, out), engine::MoveTo::create(kHintStep, home),
                                        engine::MoveTo::create(kHintStep, out), engine::MoveTo::create(kHintStep, home),
                                        last, nullptr);
    };
    engine::Action* lowerNudge = nudge(p, p + offset, nullptr);
    // Just one of the two equally long sequences carries the callback, which is enough to clear
    // the flag once.
    engine::Action* higherNudge =
        nudge(q, q - offset, engine::CallFunc::create([this] { idleHintShown = false; }));
    lowerNudge->setTag(kHintActionTag);
    higherNudge->setTag(kHintActionTag);
    lower->runAction(lowerNudge);
    higher->runAction(higherNudge);
}

// Finds the tiles by the cells in hintMove, so it has to run before a swap or detonation changes
// what lies in those cells. Without a hint showing it returns at once and leaves the deadline as
// it was.
void LayerGameGrid::HighlightStop() {
    if (!idleHintShown) return;
    engine::log("Stoping HighlightStop");
    nextHintTime = nowSeconds() + kHintWaitSeconds;
    if (hintMove.toCell < 0) {
        if (TileBase* powerup = hintedPowerup()) {
            powerup->stopAllActionsByTag(kHintActionTag);
            // A pulse stopped halfway would leave the tile enlarged, so the scale is set back by
            // hand.
            powerup->setScale(1.0f);
        }
    } else {
        for (int a : {hintMove.fromCell, hintMove.toCell}) {
            TileBase* t = GetTileFromGridAddress(a);
            if (!t) continue;
            // A nudge stopped halfway would leave the tile up to 20 units off, so it is put back
            // on its cell.
            t->setPosition(getCellPosition(t->cell));
            t->stopAllActionsByTag(kHintActionTag);
        }
    }
    hintMove.fromCell = -1;
    hintMove.toCell = -1;
    idleHintShown = false;
}

// Moves the deadline relative to now, earlier or later; a hint already on screen keeps running.
void LayerGameGrid::changeHighlightTime(int seconds) { nextHintTime = nowSeconds() + seconds; }

// Takes away only the timer. A running hint animation and nextHintTime stay as they are.
void LayerGameGrid::unscheduleHightlightTiles() { unschedule(BoardTimerKeys::kIdleHint); }
