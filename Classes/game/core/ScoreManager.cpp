/*
 * Turns match sizes, cascade counts, power-up types and tile kinds into points by fixed rules.
 * Each function depends only on its arguments, and unknown types score 0 instead of failing.
 */
#include "game/core/ScoreManager.h"

#include "game/tiles/TileBase.h"

namespace {

constexpr int kTileKindBlocker = 3;
constexpr int kTileKindHazard = 4;

// Combo codes (a + b + 100) and the premium rocket (1000) are all above 100.
constexpr int kComboThreshold = 100;
constexpr int kComboScore = 280;
constexpr int kPowerupScore = 120;
constexpr int kScoringPowerupTypes[] = {1, 2, 4, 5, 6, 8, 16, 32, 64};

constexpr int kPremiumScore = 120;
constexpr int kBlockerScore = 120;
constexpr int kHazardScore = 180;

}  // namespace

int ScoreManager::getScoreForTilesDestructed(int n) {
    // There is no lower bound, so 0 also gives 210.
    if (n <= 3) return 210;
    if (n == 4) return 350;
    return 630;
}

int ScoreManager::getMultiplicationFactor(int c) {
    // Cascades 1 and 2 give 1, 3 gives 2 and 5 gives 4.
    return c <= 2 ? 1 : c - 1;
}

int ScoreManager::getPowerupScore(int type) {
    // Types 1 and 2 combined make 1 + 2 + 100 = 103, worth 280. Exactly 100 is not above the
    // threshold and not in the table, so it scores 0.
    if (type > kComboThreshold) return kComboScore;
    for (int scoring : kScoringPowerupTypes) {
        if (type == scoring) return kPowerupScore;
    }
    return 0;
}

int ScoreManager::getPremPowerupScore(int premium) {
    return (premium == 2 || premium == 3) ? kPremiumScore : 0;
}

int ScoreManager::getBlockersHazardsScore(int tileKind, int typeNumber) {
    if (tileKind == kTileKindBlocker) {
        // Types 8 (unbreakable) and 9 (the broken two-stage rock) score nothing.
        const bool scores = (typeNumber >= 1 && typeNumber <= 7) || typeNumber == 10;
        return scores ? kBlockerScore : 0;
    }
    if (tileKind == kTileKindHazard) {
        return (typeNumber >= 1 && typeNumber <= 5) ? kHazardScore : 0;
    }
    return 0;
}

int ScoreManager::getBlockersHazardsScore(TileBase* tile) {
    if (!tile) return 0;
    // The kind decides which type number is read from the tile.
    if (tile->kind == kTileKindBlocker) return getBlockersHazardsScore(tile->kind, tile->getBlockerKind());
    if (tile->kind == kTileKindHazard) return getBlockersHazardsScore(tile->kind, tile->getHazardKind());
    return 0;
}
