// The simulator's move choice: a weighted power-up first, then a random
// power-up, a special swap, a useful swap, else any move.
#include <vector>

#include "engine/base/Random.h"
#include "game/layers/LayerGameGrid.h"
#include "game/layers/LayerGameGridScene.h"
#include "game/objectives/Objective.h"
#include "game/scenes/SceneSimulator.h"
#include "game/tiles/TileBase.h"
#include "game/utils/Utilities.h"

namespace {

constexpr int kPowerupKind = 2;
constexpr int kBlocker = 3;
constexpr int kHazard = 4;
constexpr int kScoreObjective = 1;
constexpr int kRandomPowerupPercent = 45;
constexpr int kUsefulSwapPercent = 60;
constexpr int kMatchBonus = 2;

// The first move reaching the highest value above 0.
struct Best {
    const Move* move = nullptr;
    int value = 0;
    void offer(const Move& m, int v) {
        if (v > value) {
            value = v;
            move = &m;
        }
    }
};

}  // namespace

int SceneSimulator::getPowerupWeight(TileBase* tile, LayerGameGrid* board) {
    if (!tile || !board || tile->kind < kPowerupKind) return 0;
    std::vector<TileBase*> hits = board->GetExplosionList(tile, false, 0);
    int weight = 0;
    for (TileBase* t : hits)
        if (t && (t->kind == kHazard || t->kind == kBlocker)) ++weight;
    LayerGameGridScene* scene = board->getCurrentScene();
    if (Objective* objective = scene ? scene->getObjective() : nullptr) weight += objective->getMoveWeight(hits);
    return weight;
}

Move SceneSimulator::pickRandMove(const std::vector<Move>& moves) {
    // Draw mod n, so one seed picks the same move on every library.
    return moves[static_cast<size_t>(engine::Random::mt()() % moves.size())];
}

Move SceneSimulator::pickNextMove(const std::vector<Move>& moves, LayerGameGrid* board, int objectiveType) {
    // The power-up moves are weighed first: when one of them decides, the
    // swaps' trial summaries (which draw nothing) are never read.
    std::vector<Move> powerups;
    Best bestPowerup;
    for (const Move& m : moves) {
        if (m.fromType <= 0) continue;
        powerups.push_back(m);
        bestPowerup.offer(m, getPowerupWeight(board->GetTileFromGridAddress(m.fromCell), board));
    }
    if (!powerups.empty() && bestPowerup.move) return *bestPowerup.move;
    if (!powerups.empty() &&
        (objectiveType == kScoreObjective || Utilities::checkProbability(kRandomPowerupPercent)))
        return pickRandMove(powerups);

    // The swaps' trial summaries draw nothing either, so one the choice never
    // looks at is not worked out: without butterflies and frost no swap is
    // special, and only a won useful-swap draw needs the best of them all.
    bool anySpecial = false;
    bool anyUseful = false;
    Best bestSpecial, bestUseful;
    size_t next = 0;  // the swaps before it are summarised
    const MoveMetaScope scope = board->getMovesMetaScope();
    auto summarise = [&](size_t end) {
        for (; next < end; ++next) {
            const Move& m = moves[next];
            if (m.fromType > 0) continue;
            TileBase* from = board->GetTileFromGridAddress(m.fromCell);
            TileBase* to = m.toCell >= 0 ? board->GetTileFromGridAddress(m.toCell) : nullptr;
            const MoveMetaInfo info = board->getMovesMetaInfo(from, to, scope);
            const int weight =
                info.blockersHit + info.hazardsHit + info.objectiveWeight + (info.makesMatch ? kMatchBonus : 0);
            if (weight > 0) {
                anyUseful = true;
                bestUseful.offer(m, weight);
            }
            const int count = info.sparkleTiles + info.frostedCells;
            if (count > 0) {
                anySpecial = true;
                bestSpecial.offer(m, count);
            }
        }
    };
    if (scope.sparkleOrFrost) {
        summarise(moves.size());
    } else {
        while (next < moves.size() && !anyUseful) summarise(next + 1);
    }
    if (anySpecial) return *bestSpecial.move;
    if (anyUseful && Utilities::checkProbability(kUsefulSwapPercent)) {
        summarise(moves.size());
        return *bestUseful.move;
    }
    return pickRandMove(moves);
}
