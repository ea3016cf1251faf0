// The board's level set-up: per-level lists, the cells with their borders and
// backgrounds, first tiles without ready matches, blockers, hazards, frost,
// items, layout and intro power-ups, walls and conveyor-belt drawings.
#include <algorithm>
#include <cstdlib>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/layers/BoardTimerKeys.h"
#include "game/layers/LayerGameGrid.h"
#include "game/layers/LayerGameGridScene.h"
#include "game/model/Level.h"
#include "game/model/Player.h"
#include "game/tiles/TileBlock.h"
#include "game/tiles/TileHazard.h"
#include "game/tiles/TileItem.h"
#include "game/tiles/TileRegular.h"

namespace {

// Builds a level's board from its layout lists. InitGrid2 first sizes the per-cell lists, then
// sets up the cells column by column from the top, and afterwards adds intro power-ups, walls and
// belts, which need the finished cells. Per-cell lists are indexed by column + row * width. The
// first colours are checked against the cells above and to the left, so the fill order is part of
// the no-ready-match rule. Cells that take a free tile are gathered as candidates for the intro
// power-ups.
constexpr int kItemCodeBase = 202;  // the supply's item codes: 202 + item kind
constexpr int kLayoutItemBase = 200;  // colour ids above this are items: 200 + item kind
constexpr int kUnbreakableBlocker = 8;
// Not a real colour: AddColorToTile answers it with the library's last tile type.
constexpr int kEmptyCellColour = -99;

// Belt piece sides.
enum Side { kTop, kRight, kBottom, kLeft, kNoSide };

// The level's code of a cell; outside the layout, no playable cell.
int layoutCodeAt(int address) {
    const auto& layout = CoreLibrary::GridLayout;
    return address >= 0 && address < static_cast<int>(layout.size()) ? layout[address] : 0;
}

}  // namespace

// ---------------------------------------------------------------- per level

void LayerGameGrid::initGridData() {
    // Clamped before the cast, as a negative product would become a huge size.
    const size_t n = static_cast<size_t>(std::max(0, width * height));
    cells.assign(n, nullptr);
    beltLeafSprites.assign(n, nullptr);
    beltPathSprites.assign(n, nullptr);
    frostTiles.assign(n, nullptr);
    cellTouchNodes.assign(n, nullptr);
    wallSprites.assign(n, nullptr);
    cellPositions.assign(n, engine::Vec2());
    fallingTiles.clear();
    fallingTiles.reserve(n);
    movingTiles.clear();
    movingTiles.reserve(n);
    CoreLibrary::OccupancyMap.assign(n, false);
    supply.reset(width, *library);
    // Sized by the fixed column limit, not by this level's width.
    columnSpawnCounts.assign(kMaxColumns, 0);
    victimTiles.clear();
    idleHintShown = false;
    premPowerupMode = false;
    hazardStepDue = true;
    conveyorStepDue = true;
    engine::log("Initing Level %d with Difficulty: %d", CoreLibrary::currentLevel, CoreLibrary::Difficulty);
}

// Levels count from 1, the list from 0. Returns null outside the list, and otherwise a pointer
// into it, so changes such as the belt loops stay in the level record.
Level* LayerGameGrid::currentLevelRecord() const {
    int i = CoreLibrary::currentLevel - 1;
    if (i < 0 || i >= static_cast<int>(CoreLibrary::Levels.size())) return nullptr;
    return &CoreLibrary::Levels[i];
}

void LayerGameGrid::InitGrid2() {
    // Has to come first: setUpCell writes to the per-cell lists by index and draws from the supply
    // reset here.
    initGridData();
    // A running scene that does not implement the interface leaves an already given host in place.
    if (auto* host = dynamic_cast<LayerGameGridScene*>(getScene())) setScene(host);
    if (scene) scene->setSettingsEnabled(true);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("celebration_text/ss_celebration_text.plist");

    // Addresses of cells with a free regular tile, filled by colourCell and used up by
    // placeIntroPowerups.
    std::vector<int> candidates;
    // Building the cells moves nothing: the board's transform holds for all.
    const engine::AffineTransform worldToBoard = getWorldToNodeTransform();
    // Keep this order, columns from the left and rows from the top: chooseFirstColour looks up and
    // left only and would miss matches if cells were filled another way.
    for (int c = 0; c < width; ++c)
        for (int r = 0; r < height; ++r) setUpCell(c, r, candidates, worldToBoard);

    // After all cells, since candidates is complete only now. Walls and belts also wait for the
    // cells, because they are placed at the tiles' positions.
    placeIntroPowerups(candidates);
    addWalls();
    if (Level* level = currentLevelRecord(); level && level->hasConveyerBelt) addConveyorBelts();
    InitChildPointers();

    // Checked once the intro power-ups are down, so they count as part of the board being judged.
    if (IsUnwinnable2()) {
        runAction(engine::Sequence::create(engine::DelayTime::create(2.5f),
                                           engine::CallFunc::create([this] { reshuffleBoard(); }), nullptr));
    }
    levelFinished = false;
    // A simulated level shows nothing, and the hint's draws would fall in the
    // middle of a turn.
    if (!CoreLibrary::simulation)
        schedule([this](float dt) { HighlightTiles(dt); }, 5.f, BoardTimerKeys::kIdleHint);
    startTutorial();
}

void LayerGameGrid::startTutorial() {
    // Type 1 shows its tutorial on each start of the level, either as plain steps or, when an
    // animation file is named, through the scene; without a scene the animated one is not shown.
    if (CoreLibrary::FTUEType == 1) {
        ftueStepCount = static_cast<int32_t>(CoreLibrary::ftueSteps.size());
        if (CoreLibrary::animatedFtue.filePath.empty()) {
            showFtue(true);
        } else if (scene) {
            scene->showAnimatedFtue();
        }
        return;
    }
    // Type 2 with text steps replaces the common step list, so the count below must be taken after
    // this.
    if (CoreLibrary::FTUEType == 2 && !CoreLibrary::textFtueSteps.empty())
        CoreLibrary::ftueSteps = CoreLibrary::textFtueSteps;
    ftueStepCount = static_cast<int32_t>(CoreLibrary::ftueSteps.size());
    Player* player = GameManager::getInstance()->getPlayer();
    // Shown on the first try only; later tries, or a missing player, clear the steps.
    if (player && player->getLevelTries(CoreLibrary::currentLevel) == 1) {
        showFtue(true);
    } else {
        clearFtue();
        CoreLibrary::ftueSteps.clear();
    }
}

// ---------------------------------------------------------------- one cell

void LayerGameGrid::setUpCell(int c, int r, std::vector<int>& candidates, const engine::AffineTransform& worldToBoard) {
    // The cell's address: column 4, row 3 on a board 9 wide is 31.
    const int a = c + r * width;
    CoreLibrary::OccupancyMap[a] = true;
    // Before everything else on the cell, because tiles, background and frost are placed from
    // cellPositions.
    cellPositions[a] = gridLocation(a, worldToBoard);
    // Done for unplayable cells too: they carry the inner corner pieces, so it must come before
    // the early return.
    AddBorder(a);

    const int code = layoutCodeAt(a);
    // Code -1 is filled with an unbreakable blocker, 0 and the rest with an immovable empty tile.
    // Neither gets a background, a colour or frost.
    if (code < 1) {
        if (code == -1) {
            if (auto* blocker = dynamic_cast<TileBlock*>(CreateTile2(a, 3))) blocker->AddBlocker(kUnbreakableBlocker);
        } else {
            CreateTile2(a, 5);
        }
        return;
    }
    addBackgroundCell(c, r, a);

    const auto& blockers = CoreLibrary::BlockersLayout;
    // The blockers list may be shorter than the board; cells past its end have no blocker.
    const int b = a < static_cast<int>(blockers.size()) ? blockers[a] : 0;
    if (b >= 1) {
        // Codes above 100 are hazards counted from 101, so 103 is hazard 2; 1 to 100 go to
        // AddBlocker unchanged.
        if (b > 100) {
            if (auto* hazard = dynamic_cast<TileHazard*>(CreateTile2(a, 4))) hazard->addHazard(b - 101);
            hasHazards = true;
        } else if (auto* blocker = dynamic_cast<TileBlock*>(CreateTile2(a, 3))) {
            blocker->AddBlocker(b);
        }
    }

    TileBase* held = cells[a];
    auto* heldBlocker = dynamic_cast<TileBlock*>(held);
    // A colour is needed when the cell is still empty or its blocker has a coloured tile under it.
    // Hazards and other blockers keep the cell as it is.
    if (!held || (heldBlocker && heldBlocker->colourUnder)) {
        bool supplied = false;
        int d = chooseFirstColour(c, r, a, supplied);
        // The last argument tells colourCell that a blocker stands here, which keeps the cell out
        // of the candidates.
        colourCell(a, d, supplied, candidates, held != nullptr);
    }

    const auto& frost = CoreLibrary::FrostLayout;
    if (a < static_cast<int>(frost.size()) && frost[a] > 0) AddFrosting(a, frost[a]);
}

// Chequered by the parity of column plus row. The node is also the cell's touch target, so one is
// made even without its picture.
void LayerGameGrid::addBackgroundCell(int c, int r, int a) {
    static const std::string dark = "bg_tile_dark.png";
    static const std::string light = "bg_tile_light.png";
    engine::Sprite* cell = decorationSprite((c + r) % 2 == 0 ? dark : light, a);
    if (!cell) {
        // Without the sheet the cell still needs a node of its size: input
        // hit-tests against it.
        cell = engine::Sprite::create();
        // Divided by 1.08 because the scale below multiplies it back to the full cell size.
        cell->setContentSize(engine::Size(cellWidth / 1.08f, cellHeight / 1.08f));
    }
    cell->setScale(1.08f);
    cell->setPosition(cellPositions[a]);
    cell->setGlobalZOrder(95);
    cellTouchNodes[a] = cell;
    container->addChild(cell);
}

// d is a colour id (0 to 15), a power-up code (51 to 200) or an item
// (200 + item kind); `supplied` says the supply has already told the fill
// objective about that item.
void LayerGameGrid::colourCell(int a, int d, bool supplied, std::vector<int>& candidates, bool blocked) {
    if (d > kLayoutItemBase) {
        placeItem(a, d - kLayoutItemBase, !supplied);
        return;
    }
    TileBase* tile = cells[a];
    // A tile already here is a blocker with colour under it: it is coloured in place, not
    // replaced.
    if (!tile) tile = CreateTile2(a, 1);
    if (!tile) return;
    // Codes above 50 name a power-up, not a colour, so the tile is dressed as colour 0 and
    // CreatePowerup turns it into its type.
    AddColorToTile(tile, d > 50 ? 0 : d);
    if (d > 50) CreatePowerup(a, d);
    if (!blocked) candidates.push_back(a);
}

// An item takes the cell alone: whatever stood there leaves the scene graph.
void LayerGameGrid::placeItem(int a, int itemKind, bool tellObjective) {
    if (TileBase* old = cells[a]) {
        // Cleared before the node is removed, so the grid never points at a tile that the removal
        // may have destroyed.
        cells[a] = nullptr;
        old->removeFromParentAndCleanup(true);
    }
    auto* item = dynamic_cast<TileItem*>(CreateTile2(a, 7));
    if (!item) return;
    item->addItem(itemKind);
    // Items from the layout are reported here; those drawn from the supply already were, and would
    // be counted twice.
    if (tellObjective) markAddedItem(itemKind);
}

// ---------------------------------------------------------------- colour rule

bool LayerGameGrid::colourAt(int column, int row, int colour) const {
    // Cells off the board match nothing, which also ends the loops that walk along a line.
    if (column < 0 || column >= width || row < 0 || row >= height) return false;
    TileBase* t = cells[column + row * width];
    // Ids from 10 are sparkle versions stored with 10 taken off, so a tried id of 13 matches a
    // tile stored as 3. A tried 3 matches sparkle tiles directly.
    return t && (t->colour == colour || t->colour == colour - 10);
}

// Only up and left: the cells below and to the right are not filled yet.
bool LayerGameGrid::colourRejected(int c, int r, int d) const {
    const int m = minMatch;
    // With a minimum match of 3 the 2 x 2 square is tested from column 1 and row 1 on.
    if (c >= m - 2 && r >= m - 2 && colourAt(c, r - 1, d) && colourAt(c - 1, r, d) && colourAt(c - 1, r - 1, d))
        return true;
    if (c < m - 1 && r < m - 1) return false;
    // k counts the new tile itself. With m = 3, two equal tiles above take k from 1 to 3, and the
    // colour is rejected.
    int k = 1;
    while (k < m && colourAt(c, r - k, d)) ++k;
    if (k == m) return true;
    k = 1;
    while (k < m && colourAt(c - k, r, d)) ++k;
    return k == m;
}

int LayerGameGrid::chooseFirstColour(int c, int r, int a, bool& supplied) {
    // Tries the layout's fixed code first and falls back to supply draws when that would complete
    // a match. Returns a colour id, a power-up code or 200 + item kind, as colourCell expects.
    supplied = false;
    const int code = layoutCodeAt(a);
    bool force = false;
    for (int draws = 0;;) {
        int d;
        if (code <= 1 || force) {
            int s = SelectTileFromLibrary(c, 1, false);
            ++draws;
            if (s > kLayoutItemBase) {
                // Tells colourCell not to report the item again.
                supplied = true;
                // Moves the supply's code to the layout's base: 205 becomes 203, item kind 3.
                return s - kItemCodeBase + kLayoutItemBase;
            }
            d = s;
        } else {
            // Layout codes from 2 on are shifted by 2: code 5 is colour 3, and code 53 is power-up
            // code 51.
            d = code - 2;
        }
        if (!colourRejected(c, r, d)) return d;
        // A fixed code that was rejected would be rejected again for ever, so from here on the
        // loop draws.
        force = true;
        // Each pass after the first rejection makes one draw, so the counter bounds the loop when
        // no colour can fit.
        if (draws >= kMaxColourDraws) return shortestLineColour(c, r, a);
    }
}

// Length of the line (up or left) a colour would complete on the cell, plus
// one when it would also close a 2 x 2 square.
int LayerGameGrid::lineLengthWith(int c, int r, int colour) const {
    // Two equal tiles above and none to the left give 2 + 1 = 3; closing a square adds one more.
    int up = 0;
    while (colourAt(c, r - up - 1, colour)) ++up;
    int left = 0;
    while (colourAt(c - left - 1, r, colour)) ++left;
    bool square = colourAt(c, r - 1, colour) && colourAt(c - 1, r, colour) && colourAt(c - 1, r - 1, colour);
    return std::max(up, left) + 1 + (square ? 1 : 0);
}

// No colour of the level fits (two colours in play can box a cell in): take
// the one that makes the shortest line rather than drawing for ever.
int LayerGameGrid::shortestLineColour(int c, int r, int a) const {
    // On equal lengths the first slot wins. Slots without a colour are skipped, and if none has
    // one the answer is colour 0.
    int best = -1, bestLength = 0;
    for (int slot : supply.colourSlots) {
        auto it = supply.slotColours.find(slot);
        if (it == supply.slotColours.end()) continue;
        int length = lineLengthWith(c, r, it->second);
        if (best < 0 || length < bestLength) {
            best = it->second;
            bestLength = length;
        }
    }
    if (best < 0) best = 0;
    engine::log("LayerGameGrid: no colour of the level fits cell %d after %d draws; taking colour %d (line of %d)",
                a, kMaxColourDraws, best, bestLength);
    return best;
}

// ---------------------------------------------------------------- tiles

TileBase* LayerGameGrid::CreateTile2(int a, int kind) {
    // Puts a new tile of the given kind in the cell and in the scene. Returns null for an address
    // off the board or an unknown kind. It overwrites the cell's pointer without removing a former
    // tile, so a caller replacing one must take it out first, as placeItem does.
    if (a < 0 || a >= static_cast<int>(cells.size())) return nullptr;
    TileBase* tile = nullptr;
    TileSpecial* special = nullptr;
    switch (kind) {
        case 1:
        case 5: tile = TileRegular::create(); break;
        case 3: tile = special = TileBlock::create(); break;
        case 4: tile = special = TileHazard::create(); break;
        case 7: tile = special = TileItem::create(); break;
        default:
            engine::log("LayerGameGrid: no tile of kind %d", kind);
            return nullptr;
    }
    if (!tile) return nullptr;
    // Handed over right after creation, before callers go on to AddBlocker, addHazard or addItem.
    if (special) special->setCatalogue(*library);
    tile->initTileOn(this, this);
    cells[a] = tile;
    tile->SetGridAddress(a);
    tile->falling = false;
    // No power-up: GetExplosionList returns an empty list for types of 0 or less.
    tile->powerupType = -1;
    tile->frostLevel = 0;
    tile->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    tile->setPosition(cellPositions[a]);
    tile->fallDistance = 0;
    tile->fallCandidate = 0;
    tile->detonationParent = nullptr;
    tile->setGlobalZOrder(10);
    // An empty cell is a regular tile with kind 5. The kind must be set before AddColorToTile,
    // which copies the type's flags for kind 1 and would otherwise do so here; the cell's own
    // flags follow after.
    if (kind == 5) {
        tile->kind = 5;
        AddColorToTile(tile, kEmptyCellColour);
        tile->flag3 = true;
        tile->immovable = true;
        tile->premiumSwapLocked = true;
    }
    container->addChild(tile, 0, tile->runningId);
    return tile;
}

// Makes a coloured tile that belongs to the address but stands at another position. The position
// is set after CreateTile2, which puts the tile on its cell. The colour is taken as given, without
// the ready-match check.
TileBase* LayerGameGrid::CreateTile(engine::Vec2 position, int address, int colour) {
    TileBase* tile = CreateTile2(address, 1);
    if (!tile) return nullptr;
    AddColorToTile(tile, colour);
    tile->setPosition(position);
    tile->initTileOn(this, this);
    return tile;
}

// Layout codes (less 2) to power-up types.
void LayerGameGrid::CreatePowerup(int address, int code) {
    TileBase* tile = GetTileFromGridAddress(address);
    if (!tile) return;
    // The code is the layout's less 2: layout code 53 arrives as 51 and gives type 2. Codes not
    // listed, 52 among them, give type 1.
    switch (code) {
        case 51: tile->powerupType = 2; break;
        case 53: tile->powerupType = 64; break;
        case 54: tile->powerupType = 4; break;
        case 55: tile->powerupType = 8; break;
        default: tile->powerupType = 1; break;
    }
    // A layout power-up is tapped like one made by a match.
    tile->isPowerup = true;
    // Called last, once the type and the mark are set.
    tile->makePowerup(false);
}

void LayerGameGrid::AddColorToTile(TileBase* tile, int colourId) {
    if (!tile) return;
    const FTileType* type = colourId == kEmptyCellColour ? library->getLastTileType() : library->getTileType(colourId);
    if (!type) {
        engine::log("LayerGameGrid: no tile type of colour %d", colourId);
        // Without a type there is no picture, but the colour is still stored the usual way, so id
        // 12 becomes 2 and matching works.
        tile->colour = colourId >= 10 ? colourId - 10 : colourId;
        return;
    }
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(type->frameName);
    // Regular tiles take all the type's flags; blockers take three and keep their own for the
    // rest; other kinds take none.
    if (tile->kind == 1) {
        tile->copyFlags(type->flags);
    } else if (tile->kind == 3) {
        tile->setFlag(kTileFlagPowerup, type->flags[kTileFlagPowerup] != 0);
        tile->setFlag(3, type->flags[3] != 0);
        tile->setFlag(kTileFlagSparkle, type->flags[kTileFlagSparkle] != 0);
    }
    if (picture) {
        picture->setGlobalZOrder(110);
        picture->setScale(1.05f);
        float w = picture->getContentSize().width;
        // Fits the picture to a ninth of 90% of the container's width, whatever the board's own
        // width: container 900 and picture 100 give 810 / 900 = 0.9. The scale is the tile's, so
        // its children follow it. A picture of zero width would divide by zero.
        if (w > 0.f) tile->setScale(container->getContentSize().width * 0.9f / (w * 9.f));
    }
    // Depends on the flags copied above. Taking 10 off lets a sparkle tile of id 13 match plain
    // tiles of colour 3.
    if (tile->hasSparkle) {
        tile->colour = type->colourId - 10;
        engine::ParticleSystem* sparkle = engine::ParticleSystem::create(type->particleFile);
        sparkle->setPositionType(engine::ParticleSystem::PositionType::FREE);
        sparkle->setGlobalZOrder(120);
        sparkle->setScale(1.0f);
        tile->addChild(sparkle);
        tile->sparkle = sparkle;
        tile->setCascadeOpacityEnabled(true);
    } else {
        tile->colour = type->colourId;
    }
    if (picture) {
        tile->addChild(picture);
        tile->sprite = picture;
    }
}

void LayerGameGrid::AddFrosting(int address, int level) {
    if (address < 0 || address >= static_cast<int>(frostTiles.size())) return;
    if (TileBase* old = frostTiles[address]) {
        // The new overlay replaces the old node, which may still be in use by
        // its caller for the rest of this step.
        old->retain();
        old->autorelease();
        old->removeFromParentAndCleanup(true);
    }
    // A tile object of its own, kept in frostTiles and not in cells, so it shares the address with
    // the playing tile. removeFrostTile counts its frostLevel down.
    TileBase* frost = TileBase::create();
    frost->initTileOn(this, this);
    frost->frostLevel = level;
    frost->SetGridAddress(address);
    frost->colour = -1;
    frost->setPosition(cellPositions[address]);
    // The last level shows cracked glass, any higher one the full frost.
    engine::Sprite* picture = level == 1 ? engine::Sprite::create("bg/Images_tile/UI_Blockers_GlassCracked.png")
                                         : engine::Sprite::createWithSpriteFrameName("reveal_frost.png");
    if (picture) {
        picture->setScale(1.08f);
        picture->setGlobalZOrder(99);
        frost->addChild(picture);
        frost->overlaySprite = picture;
    }
    frost->addToBoardContainer(container, 0, frost->runningId);
    frostTiles[address] = frost;
}

// ---------------------------------------------------------------- intro power-ups

void LayerGameGrid::placeIntroPowerup(int address, int type) {
    TileBase* tile = GetTileFromGridAddress(address);
    if (!tile) return;
    tile->isPowerup = true;
    tile->kind = 2;
    // Matches no colour of the level. GetExplosionList also treats a negative partner colour as
    // none and draws one instead.
    tile->colour = -2;
    if (type > 0) tile->powerupType = type;
}

void LayerGameGrid::placeIntroPowerups(std::vector<int>& candidates) {
    GameState* state = scene ? scene->getGameState() : nullptr;
    // Without a scene or play state there is no selection, so the board starts without intro
    // power-ups.
    if (!state) return;
    for (int id : state->introPowerupsSelected) {
        int a = getRandomTile(candidates, true);
        // Negative when no candidate is left; this power-up is skipped and the loop goes on.
        if (a < 0) {
            engine::log("LayerGameGrid: no free cell for the intro power-up %d", id);
            continue;
        }
        int type = -1;
        switch (id) {
            case 1: type = 64; break;
            case 2: type = 4; break;
            case 3: type = 1; break;
            case 4: type = 8; break;
            case 5: type = 2; break;
            default: break;
        }
        placeIntroPowerup(a, type);
        // Selection 2 brings a second power-up on another cell, a row or column clearer with equal
        // chance. If no cell is left for it, the first is still finished below.
        if (id == 2) {
            int b = getRandomTile(candidates, true);
            if (b < 0) {
                engine::log("LayerGameGrid: no free cell for the second intro power-up %d", id);
            } else {
                placeIntroPowerup(b, engine::Random::lrand48() % 2 == 0 ? 1 : 2);
                if (TileBase* second = GetTileFromGridAddress(b)) second->makePowerup(false);
            }
        }
        // Runs after placeIntroPowerup, so the type is already set.
        if (TileBase* tile = GetTileFromGridAddress(a)) tile->makePowerup(false);
    }
}

// ---------------------------------------------------------------- border

bool LayerGameGrid::layoutPlayable(int column, int row) const {
    if (column < 0 || column >= width || row < 0 || row >= height) return false;
    // Cells off the board and codes of 0 or less count as open, so the border also closes along
    // the board's edges.
    return layoutCodeAt(column + row * width) > 0;
}

void LayerGameGrid::AddBorder(int a) {
    static const std::string frames[12] = {
        "border_inner_T.png",     "border_outer_T.png",   "border_inner_L.png",      "border_outer_L.png",
        "border_inner_T_rev.png", "border_outer_T_rev.png", "border_inner_L_rev.png", "border_outer_L_rev.png",
        "border_line_top.png",    "border_line_left.png", "border_line_bottom.png",  "border_line_right.png"};
    // Playable cells draw outer corners and straight lines, unplayable ones the inner corners. The
    // top left cell of a full board is open to the left and above: it lists 1, 8 and 9 and adds
    // them as 9, 8, 1.
    const int c = a % width, r = a / width;
    auto playable = [&](int dc, int dr) { return layoutPlayable(c + dc, r + dr); };
    auto open = [&](int dc, int dr) { return !playable(dc, dr); };
    // Pieces are listed in rising order and added from the highest down.
    int pieces[8];
    int n = 0;
    if (playable(0, 0)) {
        if (open(-1, 0) && open(0, -1)) pieces[n++] = 1;
        if (open(-1, 0) && open(0, 1)) pieces[n++] = 3;
        if (open(1, 0) && open(0, -1)) pieces[n++] = 5;
        if (open(1, 0) && open(0, 1)) pieces[n++] = 7;
        // A line piece belongs to a pair of neighbouring cells and is drawn by the left or upper
        // one. A full top row of 9 cells thus gets 8 lines, and the corner pieces finish its ends.
        if (playable(1, 0) && open(0, -1) && open(1, -1)) pieces[n++] = 8;
        if (playable(0, 1) && open(-1, 0) && open(-1, 1)) pieces[n++] = 9;
        if (playable(1, 0) && open(0, 1) && open(1, 1)) pieces[n++] = 10;
        if (playable(0, 1) && open(1, 0) && open(1, 1)) pieces[n++] = 11;
    } else {
        // An inner corner is needed where playable cells meet this one on two adjoining sides.
        if (playable(-1, 0) && playable(0, -1)) pieces[n++] = 0;
        if (playable(-1, 0) && playable(0, 1)) pieces[n++] = 2;
        if (playable(0, -1) && playable(1, 0)) pieces[n++] = 4;
        if (playable(1, 0) && playable(0, 1)) pieces[n++] = 6;
    }
    while (n > 0) AddSprite(frames[pieces[--n]], a);
}

engine::Sprite* LayerGameGrid::decorationSprite(const std::string& frameName, int address) {
    // While decoration is being recorded, a sprite kept for the same address and frame is used
    // again; otherwise a new one is made and kept. Callers set scale, position and order afresh,
    // so they need not know which they got.
    if (!decoration.isRecording()) return engine::Sprite::createWithSpriteFrameName(frameName);
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (engine::Sprite* kept = decoration.reuse(address, frame)) return kept;
    engine::Sprite* made = engine::Sprite::createWithSpriteFrame(frame);
    decoration.keep(made, address);
    return made;
}

void LayerGameGrid::AddSprite(const std::string& frameName, int address) {
    engine::Sprite* piece = decorationSprite(frameName, address);
    if (!piece) return;
    piece->setScale(1.1664f);
    piece->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    piece->setPosition(getCellPosition(address));
    piece->setGlobalZOrder(120);
    container->addChild(piece);
}

// ---------------------------------------------------------------- walls and belts

void LayerGameGrid::addWalls() {
    Level* level = currentLevelRecord();
    if (!level) return;
    const int n = cellCount();
    for (const WallPosition& wall : level->WallLayout) {
        // Pairs naming a cell off the board are skipped, as both addresses are used as indexes.
        if (wall.left < 0 || wall.left >= n || wall.right < 0 || wall.right >= n) continue;
        auto at = [&](int a) {
            TileBase* t = cells[a];
            return t ? t->getPosition() : cellPositions[a];
        };
        engine::Sprite* sprite = engine::Sprite::create("bg/WallBlocker.png");
        sprite->setGlobalZOrder(130);
        sprite->setScale(0.594f);
        // Halfway between the two cells, so the wall stands on their common edge. It is filed
        // under the left address.
        sprite->setPosition((at(wall.left) + at(wall.right)) * 0.5f);
        wallSprites[wall.left] = sprite;
        container->addChild(sprite);
    }
}

void LayerGameGrid::addConveyorBelts() {
    Level* level = currentLevelRecord();
    if (!level) return;
    const int n = cellCount();
    // The level's list is filled up with -1, meaning no belt step. drawBelt writes to it by
    // address, so this must happen before the belts are drawn.
    if (static_cast<int>(level->ConveyerBeltMovement.size()) < n) level->ConveyerBeltMovement.resize(n, -1);
    // A working copy for drawing; drawBelt closes open belts in both this and the level record.
    std::vector<int32_t> next = level->ConveyerBeltMovement;
    for (const ConveyerBeltPos& belt : level->ConveyerBeltLayout) drawBelt(belt.start, belt.end, belt.connected, next);
    // The values are destinations, so a leaf is put on the cells that a belt moves into. This runs
    // after drawBelt so that the start of an open belt gets one too.
    for (int v : next) {
        if (v < 0 || v >= n) continue;
        engine::Sprite* leaf = engine::Sprite::create("buttons/RotatorLeaf.png");
        TileBase* t = cells[v];
        leaf->setPosition(t ? t->getPosition() : cellPositions[v]);
        leaf->setGlobalZOrder(101);
        leaf->setScale(1.242f);
        container->addChild(leaf);
        beltLeafSprites[v] = leaf;
    }
}

void LayerGameGrid::drawBelt(int start, int end, bool connected, std::vector<int32_t>& next) {
    const int n = cellCount();
    if (start < 0 || start >= n || end < 0 || end >= n) return;
    if (!connected) {
        // An open belt becomes a loop for the belt moves: what leaves the end
        // comes back in at the start.
        if (Level* level = currentLevelRecord()) level->ConveyerBeltMovement[end] = start;
        next[end] = start;
    }
    int previous = -1;
    int x = start;
    // Follows the belt from start to end. The step limit stops a loop that never meets the end
    // cell, and a successor of -1 ends the walk as well.
    for (int steps = 0; x >= 0 && x < n && steps <= n; ++steps) {
        const int successor = next[x];
        const int in = previous < 0 ? 0 : x - previous;
        if (x == end) {
            if (!connected) {
                // The end's successor is now the start, which is no neighbouring step to draw. The
                // last piece runs straight on in the direction of the step into it; a belt of one
                // cell counts as horizontal.
                bool vertical = previous >= 0 && std::abs(end - previous) == width;
                addBeltPiece(x, vertical ? width : 1, vertical ? width : 1, false);
            } else {
                addBeltPiece(x, in, successor - x, previous < 0);
            }
            return;
        }
        addBeltPiece(x, in, successor - x, previous < 0);
        previous = x;
        x = successor;
    }
}

void LayerGameGrid::addBeltPiece(int cell, int inStep, int outStep, bool first) {
    // Turns an address step into the side the belt enters by: moving right, step 1, enters at the
    // left; moving down, step width, enters at the top.
    auto sideIn = [&](int step) {
        if (step == 1) return kLeft;
        if (step == -1) return kRight;
        if (step == width) return kTop;
        if (step == -width) return kBottom;
        return kNoSide;
    };
    // A belt leaves by the side opposite the one a step in the same direction enters by.
    auto sideOut = [&](int step) {
        Side in = sideIn(step);
        // Sides are numbered clockwise, so two further is the opposite one: left, 3, gives (3 + 2)
        // % 4 = 1, right.
        return in == kNoSide ? kNoSide : static_cast<Side>((in + 2) % 4);
    };
    Side a = first ? kNoSide : sideIn(inStep);
    Side b = sideOut(outStep);
    // A missing side is taken as opposite the known one, which gives the first piece a straight
    // run. With both unknown the piece runs from left to right.
    if (a == kNoSide && b == kNoSide) b = kRight;
    if (a == kNoSide) a = static_cast<Side>((b + 2) % 4);  // runs straight through
    if (b == kNoSide) b = static_cast<Side>((a + 2) % 4);

    const char* file = "buttons/RotatorWaterTile.png";
    float rotation = 0.f;
    bool horizontal = false;
    if ((a + 2) % 4 == b) {
        horizontal = a == kLeft || a == kRight;
        rotation = horizontal ? 0.f : 90.f;
    } else {
        // Unrotated the corner joins top and right; each quarter turn moves
        // both sides on clockwise.
        file = "buttons/RotatorWaterTile_Corner.png";
        int lower = std::min<int>(a, b), upper = std::max<int>(a, b);
        // Top and right give 0 turns, right and bottom 1, bottom and left 2. Top and left are the
        // exception: their lower number is 0, but the corner needs 3 turns, 270 degrees.
        int turns = (lower == kTop && upper == kLeft) ? 3 : lower;
        rotation = 90.f * turns;
    }
    engine::Sprite* piece = engine::Sprite::create(file);
    piece->setRotation(rotation);
    piece->setGlobalZOrder(100);
    piece->setScale(1.08f);
    TileBase* t = cells[cell];
    engine::Vec2 at = t ? t->getPosition() : cellPositions[cell];
    if (!(first && horizontal)) at.y += 2.f;
    piece->setPosition(at);
    container->addChild(piece);
    beltPathSprites[cell] = piece;
}
