#pragma once

class TileBase;

// The game's point values. Static functions over fixed tables; no state.
// The board asks for points and hands them to the scene, which adds them to
// the level's GameState.
class ScoreManager {
public:
    ScoreManager() = delete;

    // Points of one cleared match of n tiles: 210 up to three, 350 for four,
    // 630 for five or more.
    static int getScoreForTilesDestructed(int n);
    // The cascade factor a match's points are multiplied by: 1 for the first
    // two cascades, then c - 1.
    static int getMultiplicationFactor(int c);
    // Points of a detonated power-up by its type or combo code.
    static int getPowerupScore(int type);
    // Points of the scene's current premium power-up number.
    static int getPremPowerupScore(int premium);

    // Points for clearing a blocker or hazard, by tile kind (3 blocker,
    // 4 hazard) and the tile's blocker or hazard type number.
    static int getBlockersHazardsScore(int tileKind, int typeNumber);
    // The same for a tile on the board (its kind and its blocker or hazard
    // kind); 0 for none.
    static int getBlockersHazardsScore(TileBase* tile);
};
