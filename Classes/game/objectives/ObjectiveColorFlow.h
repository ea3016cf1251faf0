#pragma once

#include <cstdint>
#include <vector>

#include "game/objectives/Objective.h"

class LayerGameGrid;

// One cell's distance from the path's end cell.
struct NeighborTile {
    int32_t gridAddress = 0;
    int32_t distance = 1000;  // 1000 until the distance search reaches the cell
    bool visited = false;
    bool unused = false;
};

// Objective kind 3: make the path. Destroying a tile colours its cell; the
// level is won when coloured cells join the start cell (top row, column
// pathStart) to the end cell (bottom row, column pathEnd) by orthogonal
// steps. The path cells are tile nodes of the panel kept in pathTiles: their
// colour field is the coloured mark, their kind field the connected mark.
class ObjectiveColorFlow : public Objective {
public:
    explicit ObjectiveColorFlow(ObjectiveScene* scene);

    void init() override;
    bool hasWon() override;
    Tiles getPrioritizedRandomTiles(int count) override;
    Tiles getAdditionalTilesToDestroy(const Tiles&) override { return {}; }
    // Colours the cells of destroyed regular tiles, power-ups and kind 6,
    // connects them and works out the route to the cell closest to the end.
    void update(Tiles tiles) override;
    void forceFinishLevel() override {}
    int getLevelCompletionPercentage() override { return 0; }
    void ftueControl(bool on, std::vector<int32_t> cells) override;
    int getMoveWeight(const Tiles& tiles) override;

    // The route from pathHead to the end cell across the board (pathHead
    // left out), shown by the panel.
    std::vector<int32_t> showHint();
    // Shortest route through coloured cells (and, with throughBoard, any
    // playable cell); false, with out unchanged, when `to` is unreachable.
    bool shortestPath(int from, int to, std::vector<int32_t>& out, bool throughBoard);
    // Whether `to` is reached from `from` through coloured cells.
    bool DFS(int from, int to, std::vector<bool>& visited);
    bool GetGridAddressWithOffset(int cell, int dx, int dy, int& out) const;
    // The unvisited cell of least distance; ties go to the highest address.
    static int minDistance(const std::vector<int>& distances, const std::vector<bool>& visited);
    // Distances from the end cell over the board as it starts.
    void populateCloseNeighbors();
    static bool less_than_key(const NeighborTile& a, const NeighborTile& b) { return a.distance < b.distance; }
    // Colours cells one by one; kept, nothing calls it.
    void updateSingle(Tiles tiles);

    int endCell() const;
    bool isColoured(int cell) const;
    bool isConnected(int cell) const;
    LayerGameGrid* grid() const;

    int32_t pathStart = 0;
    int32_t pathEnd = 0;
    bool pathChanged = false;
    int32_t pathHead = 0;
    std::vector<int32_t> path;
    std::vector<NeighborTile> closeNeighbors;
    std::vector<NeighborTile> neighborsByCell;
    // Filled by the panel: one path cell per board cell (nodes of the panel).
    std::vector<TileBase*> pathTiles;

private:
    bool pathCellOnBoard(int cell) const;
};
