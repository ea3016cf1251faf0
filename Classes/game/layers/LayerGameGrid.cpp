/*
 * Keeps the state of the game board and answers questions about it: which tile is where, which
 * cells adjoin, where a tile can fall and which tiles suit the objective. Cells are stored row by
 * row, so an address is row * width + column, with row 0 at the top. The tile, frost, position and
 * fall-target tables share that address. The census in updateInventory is rebuilt from these
 * tables before the objective is asked for tiles. Score, objective and item requests go to the
 * scene, and each has a fallback for a board without one.
 */
#include "game/layers/LayerGameGrid.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/layers/LayerGameGridPremiumHost.h"
#include "game/layers/LayerGameGridScene.h"
#include "game/layers/LayerGameGridTurnHost.h"
#include "game/model/Player.h"
#include "game/objectives/Objective.h"
#include "game/tiles/TileBase.h"
#include "game/tiles/TileItem.h"
#include "game/utils/UIUtils.h"

// The board's per-level table of fall targets (declared with CoreLibrary).
std::vector<ChildPointers> CoreLibrary::ChildTiles;

namespace {

constexpr int kCollectColoursObjective = 2;
constexpr int kPathObjective = 3;
constexpr int kFillObjective = 5;

// Half-away-from-zero, as the cell centres are rounded.
double roundHalfAway(double v) { return v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5); }

}  // namespace

// ---------------------------------------------------------------- life cycle

LayerGameGrid::LayerGameGrid() = default;

LayerGameGrid::~LayerGameGrid() = default;

// Runs init itself and returns null if allocation or init fails. A failed board is deleted
// directly, since it has not been handed to the autorelease pool yet.
LayerGameGrid* LayerGameGrid::create() {
    auto* board = new (std::nothrow) LayerGameGrid();
    if (!board) return nullptr;
    if (!board->init()) {
        delete board;
        return nullptr;
    }
    board->autorelease();
    return board;
}

bool LayerGameGrid::init() {
    if (!engine::Layer::init()) return false;
    // Each board that gets this far counts as a try, so creating a second board for the same level
    // counts again.
    countLevelTry();
    container = UIUtils::getContainerNode();
    addChild(container);
    container->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
    // Copied once; the board does not follow later changes of the library's grid size through
    // these two fields.
    height = CoreLibrary::gridHeight;
    width = CoreLibrary::gridWidth;
    minMatch = 3;
    if (width > kMaxColumns || width * height > kMaxCells)
        engine::log("LayerGameGrid: a %d x %d board is larger than the board supports", width, height);
    // Cells are square and sized from the container's width only. With a width of 1000 and a scale
    // factor of 1, a cell is 1000 * 0.1 * 1.08 = 108 units.
    double size = static_cast<double>(container->getContentSize().width) * UIUtils::getScaleFactor() * 0.1 * 1.08;
    cellWidth = cellHeight = static_cast<float>(size);
    library = std::make_unique<TileLibrary>();
    library->init();
    return true;
}

// The player's per-level statistics entry of this run counts one more try
// while the level is not completed.
void LayerGameGrid::countLevelTry() {
    Player* player = GameManager::getInstance()->getPlayer();
    if (!player || CoreLibrary::simulation) return;
    // Bound by reference, so the increment lands in the stored entry and not in a copy.
    PlayerLevelStats& stats = player->getLevelStats(CoreLibrary::currentLevel);
    if (!stats.completed) stats.counter += 1;
}

// The scene is set through setScene (or InitGrid2); the faces are found again
// whenever it changed since.
void LayerGameGrid::findSceneHosts() {
    // The separate flag is needed because a null scene is a valid cached result too; comparing
    // pointers alone could not tell it from a lookup that has not happened.
    if (sceneHostsKnown_ && sceneHostsOf_ == scene) return;
    sceneHostsKnown_ = true;
    sceneHostsOf_ = scene;
    turnHost_ = dynamic_cast<LayerGameGridTurnHost*>(scene);
    premiumHost_ = dynamic_cast<LayerGameGridPremiumHost*>(scene);
}

// Null when there is no scene or when the scene does not implement this interface, so callers have
// to check the result.
LayerGameGridTurnHost* LayerGameGrid::getTurnHost() {
    findSceneHosts();
    return turnHost_;
}

LayerGameGridPremiumHost* LayerGameGrid::getPremiumHost() {
    findSceneHosts();
    return premiumHost_;
}

void LayerGameGrid::onExit() {
    engine::log("Game Grid is exiting!!!!!!!!!!!");
    engine::Layer::onExit();
}

// ---------------------------------------------------------------- cells

TileBase* LayerGameGrid::GetTileFromGridAddress(int address) {
    // Null stands both for an address off the board and for an empty cell; a caller that must tell
    // them apart has to check the address itself.
    if (address < 0 || address >= static_cast<int>(cells.size())) return nullptr;
    return cells[address];
}

// Checks column and row separately so that a step cannot wrap into the next row. With width 9, one
// step right from address 8 gives column 9 and is refused, although 9 is a valid address. On
// failure out is -1.
bool LayerGameGrid::GetGridAddressWithOffset(int address, int dColumn, int dRow, int& out) const {
    out = -1;
    if (width <= 0) return false;
    int column = address % width + dColumn;
    int row = address / width + dRow;
    if (column < 0 || column > width - 1 || row < 0 || row > height - 1) return false;
    out = address + dColumn + dRow * width;
    return true;
}

engine::Vec2 LayerGameGrid::GetLocationFromGridAddress(int address) {
    return gridLocation(address, getWorldToNodeTransform());
}

// Works out the cell centre in the container and then applies the given transform. Taking the
// transform as an argument lets a caller that places many cells compute it once.
engine::Vec2 LayerGameGrid::gridLocation(int address, const engine::AffineTransform& worldToBoard) {
    const engine::Size& c = container->getContentSize();
    double wc = c.width, hc = c.height;
    int gridWidth = CoreLibrary::gridWidth > 0 ? CoreLibrary::gridWidth : 1;
    double g = CoreLibrary::gridOffset;
    // The objective's own offset takes precedence over the library's value.
    if (scene && scene->getObjective()) g = scene->getObjective()->getGridOffset();
    double cw = cellWidth, ch = cellHeight;
    // Centres the columns: with a container 1000 wide, 9 columns and cells of 100, column 0 lies
    // at 500 - 450 + 50 = 100 and column 4 at 500, the middle.
    double x = roundHalfAway(wc * 0.5 - width * 0.5 * cw + cw * 0.5 + cw * (address % gridWidth));
    // Measured downwards from the top, then flipped in the next step because y grows upwards. An
    // offset of 0.5 leaves the board centred; 0.6 raises it by a tenth of the container's height.
    double inner = hc * 0.5 - height * 0.5 * ch + ch * 0.5 + ch * (address / gridWidth) - hc * (g - 0.5);
    double y = roundHalfAway(hc - inner);
    return worldToBoard.apply(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
}

engine::Vec2 LayerGameGrid::GetLocationFromGridAddressWithOffset(int address, int dx, int dy) const {
    engine::Vec2 p = getCellPosition(address);
    // dy counts rows downwards, hence the minus. The result is not limited to the board, so it can
    // also give points beyond the edge.
    return engine::Vec2(p.x + dx * cellWidth, p.y - dy * cellHeight);
}

// Takes the midpoint between the first and last cell of the row or column through the address,
// then adds a fixed shift. With width 9, address 20 lies in row 2 and column 2, so the row case
// uses cells 18 and 26.
engine::Vec2 LayerGameGrid::getCenterPosition(int address, bool row) const {
    if (width <= 0 || height <= 0) return engine::Vec2();
    int column = address % width;
    int r = address / width;
    engine::Vec2 a, b;
    if (row) {
        a = getCellPosition(r * width);
        b = getCellPosition(r * width + width - 1);
        return engine::Vec2((a.x + b.x) * 0.5f + 15.f, (a.y + b.y) * 0.5f + 20.f);
    }
    a = getCellPosition(column);
    b = getCellPosition(column + (height - 1) * width);
    return engine::Vec2((a.x + b.x) * 0.5f - 10.f, (a.y + b.y) * 0.5f + 20.f);
}

// Only cells that share an edge qualify; diagonals and a cell paired with itself do not. With
// width 9, addresses 8 and 9 differ by one but lie in columns 8 and 0, so the column test rejects
// them.
bool LayerGameGrid::AreAddressesNeighbors(int a, int b) const {
    int n = width * height;
    if (a < 0 || b < 0 || a >= n || b >= n) return false;
    int d = std::abs(a - b);
    // On a one-column board the cells one apart are above and below.
    if (d == 1 && std::abs(a % width - b % width) == 1) return true;
    return d == width;
}

// An address outside the table gives the zero vector, which looks like a real position, so callers
// should check the address first.
engine::Vec2 LayerGameGrid::getCellPosition(int address) const {
    if (address < 0 || address >= static_cast<int>(cellPositions.size())) return engine::Vec2();
    return cellPositions[address];
}

// Changes just the table entry. The tile's own grid address and the fall targets stay as they
// were, and an address outside the table is ignored.
void LayerGameGrid::setCellTile(int address, TileBase* tile) {
    if (address >= 0 && address < static_cast<int>(cells.size())) cells[address] = tile;
}

// Frost lives in a table beside the tiles, so a cell can hold a tile and its frost at once under
// the same address.
TileBase* LayerGameGrid::getFrostTile(int address) {
    if (address < 0 || address >= static_cast<int>(frostTiles.size())) return nullptr;
    return frostTiles[address];
}

void LayerGameGrid::setFrostTile(int address, TileBase* frost) {
    if (address >= 0 && address < static_cast<int>(frostTiles.size())) frostTiles[address] = frost;
}

// ---------------------------------------------------------------- tables

void LayerGameGrid::InitChildPointers() {
    // The clamp keeps a negative size from turning into a huge unsigned one. Entries for empty
    // cells are not recalculated below.
    CoreLibrary::ChildTiles.resize(static_cast<size_t>(std::max(0, width * height)));
    for (TileBase* tile : cells)
        if (tile) UpdateChildPointers(tile);
}

// Refreshes the entry of this tile alone. The targets of the tiles in the row above depend on this
// cell as well, so when a kind 5 tile appears or goes, those need their own update.
void LayerGameGrid::UpdateChildPointers(TileBase* tile) {
    if (!tile) return;
    int a = tile->GetGridAddress();
    if (a < 0 || a >= static_cast<int>(CoreLibrary::ChildTiles.size())) return;
    ChildPointers& p = CoreLibrary::ChildTiles[a];
    // Gives the address one row down in the given column, or -1 if that is off the board or holds
    // a kind 5 tile. An empty cell is a valid target. With width 9, address 10 gets 19 below, 18
    // to the left and 20 to the right. The int8_t entry holds addresses up to 127.
    auto target = [&](int dColumn) -> int8_t {
        int out = -1;
        if (!GetGridAddressWithOffset(a, dColumn, 1, out)) return -1;
        TileBase* t = GetTileFromGridAddress(out);
        if (t && t->kind == 5) return -1;
        return static_cast<int8_t>(out);
    };
    // A kind 5 tile does not fall, so it gets no targets at all.
    if (tile->kind == 5) {
        p.below = p.belowLeft = p.belowRight = -1;
        return;
    }
    p.below = target(0);
    p.belowLeft = target(-1);
    p.belowRight = target(1);
}

// ---------------------------------------------------------------- census

void LayerGameGrid::updateInventory(std::map<int, int> excluded) {
    // Cleared first, as the lists hold plain tile pointers from the previous census. One tile can
    // end up in several lists.
    inventory.clear();
    // Only the keys of excluded matter, and they are grid addresses; the mapped values are not
    // read.
    auto counted = [&](TileBase* t) { return t && !t->clouded && !excluded.count(t->GetGridAddress()); };
    // An address beyond the layout reads as 1, so a kind 3 tile there counts as breakable.
    auto layoutCode = [](int a) {
        return a >= 0 && a < static_cast<int>(CoreLibrary::GridLayout.size()) ? CoreLibrary::GridLayout[a] : 1;
    };
    for (size_t a = 0; a < cells.size(); ++a) {
        TileBase* t = cells[a];
        if (!counted(t)) continue;
        bool unbreakableCell = layoutCode(static_cast<int>(a)) == -1;
        if (t->kind == 1) inventory[0].push_back(t);
        if (t->kind == 2) inventory[1].push_back(t);
        if (t->kind == 4) inventory[2].push_back(t);
        if (t->kind == 3 && !unbreakableCell) inventory[3].push_back(t);
        // The list takes the tile in the frosted cell, not the frost object, so a frosted cell
        // without a tile is absent.
        if (a < frostTiles.size() && frostTiles[a]) inventory[4].push_back(t);
        if (t->kind == 5 || (t->kind == 3 && unbreakableCell)) inventory[5].push_back(t);
        if (t->hasSparkle) inventory[6].push_back(t);
    }
    switch (CoreLibrary::ObjectiveType) {
        case kCollectColoursObjective: {
            GameState* state = scene ? scene->getGameState() : nullptr;
            if (!state) break;
            for (TileBase* t : cells) {
                if (!counted(t) || t->kind != 1 || t->colour < 0 || t->colour > 5) continue;
                // Only colours the objective still needs are listed; the range check before it
                // keeps the counter index within 0 to 5.
                if (state->objectiveCounters[t->colour] > 0) inventory[7].push_back(t);
            }
            break;
        }
        case kPathObjective:
            // Path targets come from `pathCells`, which nothing fills yet: the
            // list stays empty.
            break;
        case kFillObjective:
            for (size_t a = 0; a < cells.size(); ++a) {
                // An item left out of the census still has tiles under it.
                TileBase* item = cells[a];
                if (!item || item->kind != 7) continue;
                // Walks straight down from the item by adding one row at a time.
                for (size_t b = a + width; b < cells.size(); b += width) {
                    TileBase* t = cells[b];
                    // Stopping at the next item keeps a tile from being listed twice, since that
                    // item starts a walk of its own. An empty cell ends the walk as well, while a
                    // clouded or excluded tile is merely skipped.
                    if (!t || t->kind == 7) break;
                    if (!counted(t)) continue;
                    if (t->kind == 1 || (t->kind == 3 && t->getBlockerKind() != 8)) inventory[9].push_back(t);
                }
            }
            break;
        default:
            break;
    }
}

// The census is rebuilt with these exclusions before the objective picks, and this also happens
// when the result is empty for lack of an objective.
std::vector<TileBase*> LayerGameGrid::getPrioritizedRandomTiles(unsigned n, std::map<int, int> excluded) {
    updateInventory(std::move(excluded));
    Objective* objective = scene ? scene->getObjective() : nullptr;
    if (!objective) return {};
    return objective->getPrioritizedRandomTiles(static_cast<int>(n));
}

int LayerGameGrid::getRandomTile(std::vector<int>& candidates, bool remove) {
    if (candidates.empty()) {
        engine::log("LayerGameGrid: no candidate cell to choose from");
        return -1;
    }
    long r = engine::Random::lrand48();
    int chosen = candidates[static_cast<size_t>(r) % candidates.size()];
    // Removes every entry equal to the chosen one, not just the one drawn: choosing 4 from 4, 7, 4
    // leaves only 7. Until then a repeated address has a higher chance of being drawn.
    if (remove) candidates.erase(std::remove(candidates.begin(), candidates.end(), chosen), candidates.end());
    return chosen;
}

// ---------------------------------------------------------------- supply host

int LayerGameGrid::getCurrentDifficulty() const { return CoreLibrary::Difficulty; }

// Stops at the n-th match. The test sits behind the increment, so even n = 0 needs one tile of the
// colour.
bool LayerGameGrid::nTilesPresentOfColor(int colour, int n) {
    int count = 0;
    for (TileBase* t : cells) {
        if (t && t->kind == 1 && t->colour == colour && ++count >= n) return true;
    }
    return false;
}

int LayerGameGrid::getCurrentItemCount() {
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](TileBase* t) { return t && t->kind == 7; }));
}

// Slot k - 1 counts item kind k. Items outside kinds 1 to 6 are left out, so the sum can be lower
// than getCurrentItemCount.
std::vector<int> LayerGameGrid::getItemizedCount() const {
    std::vector<int> counts(6, 0);
    for (TileBase* t : cells) {
        if (!t || t->kind != 7) continue;
        auto* item = dynamic_cast<TileItem*>(t);
        int k = item ? item->itemKind : 0;
        if (k >= 1 && k <= 6) counts[k - 1] += 1;
    }
    return counts;
}

int LayerGameGrid::getItemsToAdd() { return scene ? scene->getItemsToAdd() : -1; }

void LayerGameGrid::markAddedItem(int itemKind) {
    if (scene) scene->markAddedItem(itemKind);
}

std::vector<int> LayerGameGrid::getFallTuningRow() { return TileSupply::currentLevelTuningRow(); }

// ---------------------------------------------------------------- scene

void LayerGameGrid::addSceneScore(int points) {
    if (scene) scene->AddScore(points);
}

float LayerGameGrid::getSceneFallSpeed() const { return scene ? scene->getFallSpeed() : 0.f; }

bool LayerGameGrid::hasItemReachedDestination(int address) {
    return scene && scene->hasItemReachedDestination(address);
}

// ---------------------------------------------------------------- small services

void LayerGameGrid::showScorePopup(engine::Vec2 position, int points) {
    if (CoreLibrary::simulation || !container) return;
    engine::Label* label = engine::Label::createWithTTF(std::to_string(points), Constants::UIFont, 55.f);
    if (!label) return;
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    label->setPosition(position + engine::Vec2(40.f, 40.f));
    label->setGlobalZOrder(500.f);
    label->setScaleY(0.9f);
    // Starts invisible so that the fade-in has something to do.
    label->setOpacity(0);
    container->addChild(label);
    // The parts run side by side: fading in and out takes 0.3 + 0.6 = 0.9 seconds, and the label
    // removes itself at 1 second, after it has vanished. Longer fades need a longer delay, or the
    // label disappears early.
    label->runAction(engine::Spawn::create(
        engine::ScaleBy::create(0.3f, 1.5f), engine::MoveBy::create(0.7f, engine::Vec2(0.f, 100.f)),
        engine::Sequence::create(engine::FadeIn::create(0.3f), engine::FadeOut::create(0.6f), nullptr),
        engine::Sequence::create(engine::DelayTime::create(1.f), engine::RemoveSelf::create(), nullptr), nullptr));
}

// The objective may add tiles to the destroyed ones; it is then updated with both sets together.
// Only the additions are returned, as the caller already has the rest.
std::vector<TileBase*> LayerGameGrid::updateObjective(std::vector<TileBase*> tiles) {
    Objective* objective = scene ? scene->getObjective() : nullptr;
    if (!objective) return {};
    std::vector<TileBase*> extra = objective->getAdditionalTilesToDestroy(tiles);
    tiles.insert(tiles.end(), extra.begin(), extra.end());
    objective->update(std::move(tiles));
    return extra;
}

// Neighbours off the board are left out, but an empty cell on the board adds a null entry, so
// callers must check each pointer.
std::vector<TileBase*> LayerGameGrid::FindImmediateNeighbours(TileBase* tile) {
    std::vector<TileBase*> out;
    if (!tile) return out;
    const int offsets[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};  // above, below, left, right
    for (const auto& o : offsets) {
        int a = -1;
        if (GetGridAddressWithOffset(tile->GetGridAddress(), o[0], o[1], a)) out.push_back(GetTileFromGridAddress(a));
    }
    return out;
}

// Covers the square around the tile, including the tile's own cell, and can hold nulls for empty
// cells. Radius 1 gives nine entries in the open and four in a corner of a larger board.
std::vector<TileBase*> LayerGameGrid::FindSquare(TileBase* tile, int radius) {
    std::vector<TileBase*> out;
    if (!tile) return out;
    for (int dc = -radius; dc <= radius; ++dc) {
        for (int dr = -radius; dr <= radius; ++dr) {
            int a = -1;
            if (GetGridAddressWithOffset(tile->GetGridAddress(), dc, dr, a)) out.push_back(GetTileFromGridAddress(a));
        }
    }
    return out;
}

void LayerGameGrid::addCreatedPowerupCount(int powerupType) {
    // Powerups created after the level has ended are not counted, whereas triggered ones still
    // are.
    if (levelFinished) return;
    createdPowerupCounts[powerupType] += 1;
}

void LayerGameGrid::addTriggeredPowerupCount(int powerupType) { triggeredPowerupCounts[powerupType] += 1; }
