/*
 * Runs the objective of colouring a connected path from a start column in the top row to an end
 * column in the bottom row. init measures each cell's distance from the end cell, which later
 * choices rely on. As tiles are destroyed, update marks their path cells coloured, marks those
 * joined to the start as connected, and stores the route to the new head. showHint continues from
 * that head, while hasWon searches the coloured cells afresh. The marks live in the path tiles
 * themselves: colour 1 means coloured and kind 1 means connected.
 */
#include "game/objectives/ObjectiveColorFlow.h"

#include <algorithm>
#include <climits>
#include <map>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/core/CoreLibrary.h"
#include "game/layers/LayerGameGrid.h"
#include "game/layers/LayerObjectiveColorFlow.h"
#include "game/objectives/ObjectiveScene.h"
#include "game/tiles/TileBase.h"
#include "game/utils/UIUtils.h"

namespace {

// Stands for no known distance; getMoveWeight leaves out distances above 999 when it looks for the
// farthest cell, so this must stay above that limit.
constexpr int kUnreached = 1000;
// Tile kind that is given no distance by its neighbours in populateCloseNeighbors.
constexpr int kEmptyCell = 5;

bool colouringKind(const TileBase* t) { return t && (t->kind == 1 || t->kind == 2 || t->kind == 6); }

int cellCount() { return std::max(0, CoreLibrary::gridWidth * CoreLibrary::gridHeight); }

// Below, left, right, above: the order every search here tries neighbours.
constexpr int kSteps[4][2] = {{0, 1}, {-1, 0}, {1, 0}, {0, -1}};

}  // namespace

ObjectiveColorFlow::ObjectiveColorFlow(ObjectiveScene* owner)
    : Objective(owner, [owner](GameState* state) -> engine::Layer* {
          // The factory keeps the raw owner pointer and runs later, from createPanel, so the scene
          // must still exist then.
          LayerObjectiveColorFlow* panel = LayerObjectiveColorFlow::create(state);
          if (panel) panel->setObjectiveScene(owner);
          return panel;
      }) {
    CoreLibrary::IntroText = "Collect the\nSwirlet Powder!";
    CoreLibrary::IntroSprite = "bg/objectives/UI_LevelIntroScreen_Path_Objective.png";
}

LayerGameGrid* ObjectiveColorFlow::grid() const { return scene ? scene->getGrid() : nullptr; }

// pathEnd is a column, moved here to the last row: on a 9 by 9 grid, column 4 gives 4 + 9 * 8 =
// 76.
int ObjectiveColorFlow::endCell() const { return pathEnd + CoreLibrary::gridWidth * (CoreLibrary::gridHeight - 1); }

// Guards the indexing of pathTiles: false for an address out of range, for a null entry, and for
// every cell while pathTiles is empty.
bool ObjectiveColorFlow::pathCellOnBoard(int cell) const {
    return cell >= 0 && cell < static_cast<int>(pathTiles.size()) && pathTiles[static_cast<size_t>(cell)];
}

bool ObjectiveColorFlow::isColoured(int cell) const {
    return pathCellOnBoard(cell) && pathTiles[static_cast<size_t>(cell)]->colour == 1;
}

bool ObjectiveColorFlow::isConnected(int cell) const {
    return pathCellOnBoard(cell) && pathTiles[static_cast<size_t>(cell)]->kind == 1;
}

void ObjectiveColorFlow::init() {
    gridOffset = CoreLibrary::gridOffset;
    // The level settings count columns from 1. The start lies in row 0, so its column is also its
    // cell address: PathStart 5 gives cell 4.
    pathStart = CoreLibrary::PathStart - 1;
    pathEnd = CoreLibrary::PathEnd - 1;
    // Must follow the two lines above, as the distances are measured from endCell(), which uses
    // pathEnd.
    populateCloseNeighbors();
    won = false;
}

bool ObjectiveColorFlow::GetGridAddressWithOffset(int cell, int dx, int dy, int& out) const {
    out = -1;
    const int w = CoreLibrary::gridWidth, h = CoreLibrary::gridHeight;
    if (w <= 0) return false;
    const int column = cell % w + dx;
    const int row = cell / w + dy;
    // Column and row are checked separately because the address alone would wrap: on a width of 9,
    // one step right of cell 8 is address 9, the first cell of the next row.
    if (column < 0 || column > w - 1 || row < 0 || row > h - 1) return false;
    out = cell + dx + dy * w;
    return true;
}

void ObjectiveColorFlow::populateCloseNeighbors() {
    closeNeighbors.clear();
    const int n = cellCount();
    for (int a = 0; a < n; ++a) closeNeighbors.push_back({a, kUnreached, false, false});
    LayerGameGrid* board = grid();
    const int end = endCell();
    // Without a valid end cell both lists keep kUnreached for each cell, and neighborsByCell is
    // still filled so that lookups by address work.
    if (end < 0 || end >= n) {
        engine::log("ObjectiveColorFlow: end cell %d is not on the board", end);
        neighborsByCell = closeNeighbors;
        return;
    }
    if (!board || !board->GetTileFromGridAddress(end)) engine::log("ObjectiveColorFlow: no tile on the end cell %d", end);
    if (!board || !board->GetTileFromGridAddress(pathStart))
        engine::log("ObjectiveColorFlow: no tile on the start cell %d", pathStart);
    closeNeighbors[static_cast<size_t>(end)].distance = 0;

    // Breadth first from the end cell's address, so a missing tile there is
    // never needed; neighbours without a tile pass nothing on.
    std::vector<int> frontier{end};
    while (!frontier.empty()) {
        std::vector<int> next;
        for (int cell : frontier) {
            NeighborTile& here = closeNeighbors[static_cast<size_t>(cell)];
            // A cell can be queued by several neighbours before its turn comes, so the repeats are
            // dropped here.
            if (here.visited) continue;
            here.visited = true;
            const int above[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};  // the board's neighbour order
            for (const auto& step : above) {
                int a = -1;
                if (!GetGridAddressWithOffset(cell, step[0], step[1], a)) continue;
                TileBase* t = board ? board->GetTileFromGridAddress(a) : nullptr;
                if (!t) continue;
                NeighborTile& there = closeNeighbors[static_cast<size_t>(a)];
                if (!there.visited) next.push_back(a);
                // An empty cell is still queued but gets no distance. When its turn comes it
                // offers 1001, which is not below kUnreached, so it hands no distance on.
                if (here.distance + 1 < there.distance && t->kind != kEmptyCell) there.distance = here.distance + 1;
            }
        }
        frontier.swap(next);
    }
    // Copied before the sort, so that index and cell address agree here; closeNeighbors loses that
    // order on the next line and must be walked, not indexed.
    neighborsByCell = closeNeighbors;
    std::sort(closeNeighbors.begin(), closeNeighbors.end(), less_than_key);
}

// Tells whether to can be reached from from by steps onto coloured cells; from itself is not
// tested for colour. visited is shared by the whole recursion, so a cell is entered at most once,
// and each new search needs a cleared vector of cellCount() entries.
bool ObjectiveColorFlow::DFS(int from, int to, std::vector<bool>& visited) {
    if (from == to) return true;
    if (pathTiles.empty()) return false;
    if (from < 0 || from >= static_cast<int>(visited.size())) return false;
    visited[static_cast<size_t>(from)] = true;
    for (const auto& step : kSteps) {
        int a = -1;
        if (!GetGridAddressWithOffset(from, step[0], step[1], a)) continue;
        if (a >= static_cast<int>(visited.size()) || visited[static_cast<size_t>(a)] || !isColoured(a)) continue;
        if (DFS(a, to, visited)) return true;
    }
    return false;
}

int ObjectiveColorFlow::minDistance(const std::vector<int>& distances, const std::vector<bool>& visited) {
    int best = -1;
    int bestDistance = INT_MAX;
    for (int a = 0; a < static_cast<int>(distances.size()); ++a) {
        if (visited[static_cast<size_t>(a)]) continue;
        // Ties go to the higher address: distances 3, 1, 1 give index 2. With only INT_MAX left it
        // still returns a cell, and -1 comes back only when all are visited.
        if (best < 0 || distances[static_cast<size_t>(a)] <= bestDistance) {
            best = a;
            bestDistance = distances[static_cast<size_t>(a)];
        }
    }
    return best;
}

// Dijkstra's search with steps of length 1. Appends the route from from to to, both ends included,
// to out without clearing it, and leaves out untouched when it returns false. With throughBoard,
// uncoloured cells that have a positive layout value may be crossed too.
bool ObjectiveColorFlow::shortestPath(int from, int to, std::vector<int32_t>& out, bool throughBoard) {
    const int n = cellCount();
    if (from < 0 || from >= n || to < 0 || to >= n) return false;
    std::vector<int> distance(static_cast<size_t>(n), INT_MAX);
    std::vector<int> previous(static_cast<size_t>(n), -1);
    std::vector<bool> visited(static_cast<size_t>(n), false);
    distance[static_cast<size_t>(from)] = 0;
    // Differs from the -1 of unreached cells, so from counts as reached, and is negative, so the
    // walk back stops on it.
    previous[static_cast<size_t>(from)] = -99;
    auto enterable = [&](int v) {
        if (isColoured(v)) return true;
        return throughBoard && v < static_cast<int>(CoreLibrary::GridLayout.size()) &&
               CoreLibrary::GridLayout[static_cast<size_t>(v)] > 0;
    };
    for (int round = 0; round < n; ++round) {
        const int u = minDistance(distance, visited);
        if (u < 0) break;
        visited[static_cast<size_t>(u)] = true;
        const int du = distance[static_cast<size_t>(u)];
        // An unreached cell has nothing to pass on, and du + 1 would overflow.
        if (du == INT_MAX) continue;
        for (const auto& step : kSteps) {
            int v = -1;
            if (!GetGridAddressWithOffset(u, step[0], step[1], v)) continue;
            if (!enterable(v) || visited[static_cast<size_t>(v)]) continue;
            if (du + 1 < distance[static_cast<size_t>(v)]) {
                distance[static_cast<size_t>(v)] = du + 1;
                previous[static_cast<size_t>(v)] = u;
            }
        }
    }
    if (previous[static_cast<size_t>(to)] == -1) return false;
    std::vector<int32_t> route{to};
    // Follows the predecessors back from the target, so the route is built in reverse: on a width
    // of 9, going from 4 to 22 collects 22, 13, 4 and appends 4, 13, 22.
    for (int p = previous[static_cast<size_t>(to)]; p >= 0 && p != from; p = previous[static_cast<size_t>(p)])
        route.push_back(p);
    route.push_back(from);
    out.insert(out.end(), route.rbegin(), route.rend());
    return true;
}

// Works in three passes that depend on each other: colour the cells under the destroyed tiles,
// mark the coloured cells now joined to the start, then choose the head and its route from the
// connected ones.
void ObjectiveColorFlow::update(Tiles tiles) {
    LayerGameGrid* board = grid();
    for (TileBase* t : tiles) {
        if (!colouringKind(t) || pathTiles.empty()) continue;
        const int cell = t->GetGridAddress();
        if (!pathCellOnBoard(cell)) continue;
        TileBase* pathCell = pathTiles[static_cast<size_t>(cell)];
        // Tested before the colour is set below, so the effect plays only the first time a cell is
        // coloured. Simulated play skips it.
        if (pathCell->colour != 1 && board && board->getTileContainer() && !CoreLibrary::simulation) {
            engine::ParticleSystem* fx = engine::ParticleSystem::create("particle_systems/PathFX/FX_PathTileBreak.plist");
            fx->setPositionType(engine::ParticleSystem::PositionType::FREE);
            fx->setPosition(board->getCellPosition(cell));
            fx->setGlobalZOrder(101);
            fx->setScale(UIUtils::getScaleFactor());
            fx->setTag(1);
            board->getTileContainer()->addChild(fx, 101);
            fx->runAction(engine::Sequence::create(engine::DelayTime::create(1.5f), engine::RemoveSelf::create()));
        }
        pathCell->colour = 1;
        pathCell->setVisible(false);
    }
    const int n = static_cast<int>(pathTiles.size());
    for (int a = 0; a < n; ++a) {
        // The connected mark is not taken back here, so cells that already have it need no new
        // search.
        if (!isColoured(a) || isConnected(a)) continue;
        std::vector<bool> visited(static_cast<size_t>(cellCount()), false);
        if (DFS(pathStart, a, visited)) pathTiles[static_cast<size_t>(a)]->kind = 1;
    }
    int head = pathStart;
    // Takes the first connected cell in the sorted order of closeNeighbors; with none connected,
    // the head stays on the start cell.
    for (const NeighborTile& nt : closeNeighbors) {
        if (isConnected(nt.gridAddress)) {
            head = nt.gridAddress;
            break;
        }
    }
    // shortestPath appends, so the former route has to go first.
    path.clear();
    shortestPath(pathStart, head, path, false);
    pathHead = head;
    pathChanged = true;
}

// Colours cells without the kind filter, the connected marks or the new head and route that update
// brings; a cell is hidden only if it touches the start or other colour.
void ObjectiveColorFlow::updateSingle(Tiles tiles) {
    for (TileBase* t : tiles) {
        if (!t) continue;
        const int cell = t->GetGridAddress();
        if (!pathCellOnBoard(cell)) continue;
        TileBase* pathCell = pathTiles[static_cast<size_t>(cell)];
        pathCell->colour = 1;
        bool touching = cell == pathStart;
        for (const auto& step : kSteps) {
            int a = -1;
            // A neighbour off the board is replaced by the cell itself, just coloured above, so a
            // cell on the board's edge always counts as touching.
            if (!GetGridAddressWithOffset(cell, step[0], step[1], a)) a = cell;
            if (isColoured(a)) touching = true;
        }
        if (touching) pathCell->setVisible(false);
    }
}

std::vector<int32_t> ObjectiveColorFlow::showHint() {
    std::vector<int32_t> route;
    // May cross uncoloured cells, since the hint shows what is still to be coloured. With no route
    // the list stays empty, and the panel is still told.
    shortestPath(pathHead, endCell(), route, true);
    // The first entry is the head itself, which the hint leaves out.
    if (!route.empty()) route.erase(route.begin());
    if (auto* panel = scene ? dynamic_cast<LayerObjectiveColorFlow*>(scene->getObjectivePanel()) : nullptr)
        panel->showHint(route, pathTiles);
    return route;
}

bool ObjectiveColorFlow::hasWon() {
    if (forcedFinish) return true;
    const int w = CoreLibrary::gridWidth;
    // With a start or end column outside the grid no search is made, and the last value of won is
    // returned.
    if (pathStart >= 0 && pathStart < w && pathEnd >= 0 && pathEnd < w) {
        std::vector<bool> visited(static_cast<size_t>(cellCount()), false);
        won = DFS(pathStart, endCell(), visited);
    }
    return won;
}

// The base declares this pure yet gives it a body, so a concrete kind must override it; this one
// uses the shared choice unchanged.
Objective::Tiles ObjectiveColorFlow::getPrioritizedRandomTiles(int count) {
    return Objective::getPrioritizedRandomTiles(count);
}

void ObjectiveColorFlow::ftueControl(bool on, std::vector<int32_t> cells) {
    if (on) {
        if (pathTiles.empty()) return;
        for (int32_t c : cells)
            if (pathCellOnBoard(c) && pathTiles[static_cast<size_t>(c)]->sprite)
                pathTiles[static_cast<size_t>(c)]->sprite->setGlobalZOrder(145);
        return;
    }
    // Switching off ignores cells and resets the whole path, so the caller need not remember which
    // cells were raised.
    for (TileBase* p : pathTiles)
        if (p && p->sprite) p->sprite->setGlobalZOrder(101);
}

int ObjectiveColorFlow::getMoveWeight(const Tiles& tiles) {
    // The flag tests the destroyed tile's own colour index against 0 (not
    // the coloured mark of its path cell): kept as the game weighs moves.
    std::map<int, bool> flags;
    for (TileBase* t : tiles)
        if (t) flags[t->GetGridAddress()] = t->colour != 0;
    // Stays -1 when no cell has a known distance, as after an end cell off the board.
    int maxDistance = -1;
    for (const NeighborTile& nt : closeNeighbors)
        if (nt.distance <= 999) maxDistance = std::max(maxDistance, nt.distance);
    int minDistance = 999;
    for (const auto& [cell, flag] : flags) {
        if (flag || cell < 0 || cell >= static_cast<int>(neighborsByCell.size())) continue;
        minDistance = std::min(minDistance, neighborsByCell[static_cast<size_t>(cell)].distance);
    }
    // Integer division, so nearer to the end weighs more: with a farthest distance of 8, a nearest
    // cell at 2 gives 4 and one at 3 gives 2. If no tile counted, the divisor is still 999 and the
    // weight comes to 0 on ordinary boards.
    if (minDistance > 0) return maxDistance / minDistance;
    // Reached when a counted tile lies on the end cell itself, where dividing by its distance 0 is
    // impossible; 3 serves when no other cell has a distance.
    return maxDistance > 0 ? maxDistance : 3;
}
