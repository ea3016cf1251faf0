/*
 * Draws the path objective: a checkered board of path tiles, the glowing route from the start to
 * the pot, and the closing show when the level is won. init builds everything and asks the
 * objective for a first route; update then waits for boardSettled and pathChanged and redraws
 * through drawPath, one timed step per cell. Turns held during that are returned through
 * handTurnBack. After a win colorTrail runs one long action on trailHead, which calls potShake,
 * releaseButterfly, fullPot and sparkles in turn and ends with the objective's
 * levelFinishCallback.
 */
#include "game/layers/LayerObjectiveColorFlow.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>
#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/standins/SkeletonAnimation.h"
#include "game/core/CoreLibrary.h"
#include "game/core/SoundManager.h"
#include "game/layers/LayerGameGrid.h"
#include "game/model/FtueStep.h"
#include "game/model/Level.h"
#include "game/objectives/ObjectiveColorFlow.h"
#include "game/objectives/ObjectiveScene.h"
#include "game/tiles/TileBase.h"
#include "game/utils/BezierRotateTo.h"
#include "game/utils/UIUtils.h"
#include "services/QXPManager.h"

using engine::Vec2;

namespace {

const char* const kHintSwitch = "HINT_OBJECTIVE_HIGHPRIORITY";
const char* const kPointerJson = "Animations/objective/Make_The_Path_pointer/Pointer_anim.json";
const char* const kPointerAtlas = "Animations/objective/Make_The_Path_pointer/Pointer_anim.atlas";
const char* const kPotJson = "Animations/Matka/skeleton.json";
const char* const kPotAtlas = "Animations/Matka/skeleton.atlas";
const char* const kStreak = "streaks/makeThePathFinal/path_streak.png";
// Differs from every cell number and also from the -1 that stands for a neighbour off the board,
// so a marker never compares equal to either in drawPath.
constexpr int kNoCell = INT_MIN;  // the markers around a drawn route
constexpr int kButterflies = 15;

struct Butterfly {
    const char* animation;
    const char* trail;
};
const Butterfly kButterflyKinds[6] = {
    {"Blue_fly", "particle_systems/FillTheSwirletFX/FX_ButterflyBlueTrail.plist"},
    {"Red_fly", "particle_systems/FillTheSwirletFX/FX_ButterflyRedTrail.plist"},
    {"Orange_fly", "particle_systems/FillTheSwirletFX/FX_ButterflyOrangeTrail.plist"},
    {"Green_fly", "particle_systems/FillTheSwirletFX/FX_ButterflyGreenTrail.plist"},
    {"Yellow_fly", "particle_systems/FillTheSwirletFX/FX_ButterflyYellowTrail.plist"},
    {"Pink_fly", "particle_systems/FillTheSwirletFX/FX_ButterflyPinkTrail.plist"},
};

// A whole number from lo to hi with the shared Mersenne Twister: lo + draw
// mod (hi - lo + 1).
int randomInt(int lo, int hi) {
    // hi must not be below lo: with hi = lo - 1 the span is 0 and the modulo is undefined. For -20
    // to 20 the span is 41, so a draw of 100 gives 100 % 41 = 18 and a result of -2.
    const uint32_t span = static_cast<uint32_t>(hi - lo + 1);
    return lo + static_cast<int>(engine::Random::mt()() % span);
}

engine::SkeletonAnimation* skeleton(const char* json, const char* atlas, float scale = 1.f) {
    return engine::SkeletonAnimation::createWithJsonFile(json, atlas, scale);
}

engine::BezierConfig bezier(Vec2 c1, Vec2 c2, Vec2 end) {
    engine::BezierConfig config;
    config.controlPoint_1 = c1;
    config.controlPoint_2 = c2;
    config.endPosition = end;
    return config;
}

}  // namespace

// Adds the container but does not call init. init keeps a scene that is already set and looks up
// the running one only when there is none.
LayerObjectiveColorFlow* LayerObjectiveColorFlow::create(GameState* state) {
    auto* layer = new (std::nothrow) LayerObjectiveColorFlow(state);
    if (!layer) return nullptr;
    layer->autorelease();
    layer->setCascadeOpacityEnabled(true);
    layer->container = UIUtils::getContainerNode();
    layer->addChild(layer->container);
    return layer;
}

// Falls back to an empty sprite, since the callers use the result without a null test.
engine::Sprite* LayerObjectiveColorFlow::frameSprite(const char* frame) {
    engine::Sprite* s = engine::Sprite::createWithSpriteFrameName(frame);
    return s ? s : engine::Sprite::create();
}

bool LayerObjectiveColorFlow::hintSwitchOn() const {
    return QXPManager::getInstance()->getExperimentVariableBool(kHintSwitch);
}

// True while the board is at rest but the player's turn has not been returned, and the level is
// still going.
bool LayerObjectiveColorFlow::heldTurn() const {
    LayerGameGrid* board = scene ? scene->getGrid() : nullptr;
    return board && board->turnInProgress && !board->levelFinished && board->hasGridSettled();
}

void LayerObjectiveColorFlow::handTurnBack() {
    if (LayerGameGrid* board = scene ? scene->getGrid() : nullptr) board->toggleGamePlay(true);
}

bool LayerObjectiveColorFlow::init() {
    if (!engine::Layer::init()) return false;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("spritesheets/UI_SS_MatkaElements.plist");
    if (!scene) scene = dynamic_cast<ObjectiveScene*>(engine::Director::getInstance()->getRunningScene());
    objective = scene ? dynamic_cast<ObjectiveColorFlow*>(scene->getObjective()) : nullptr;
    // Without a path objective init still succeeds, leaving an empty layer; update, showHint and
    // colorTrail test objective before they do anything.
    if (!objective) {
        engine::log("LayerObjectiveColorFlow: the level has no path objective");
        return true;
    }
    const int w = CoreLibrary::gridWidth, h = CoreLibrary::gridHeight;
    const float s = UIUtils::getScaleFactor();
    objective->pathTiles.assign(static_cast<size_t>(std::max(0, w * h)), nullptr);
    // Cells are square, and nine of them fill 97.2 % of the scaled width whatever the grid's own
    // width is: 1080 x 0.972 / 9 = 116.64.
    cellWidth = cellHeight = container->getContentSize().width * s * 0.972f / 9.f;

    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            const int cell = column + row * w;
            // Light and dark tiles alternate through the parity of row + column. Each tile is
            // stored under its cell number, so pathTiles can be indexed by cell like the layout.
            TileBase* p = CreateTile(GetLocationFromGridAddress(cell, true), row, column, (row + column) % 2 == 0);
            objective->pathTiles[static_cast<size_t>(cell)] = p;
            p->setVisible(true);
            p->kind = 0;
            // A layout shorter than the grid counts as code 0 for the cells it lacks. Such cells
            // keep a tile object, only hidden, so pathTiles has no gaps.
            const int code = cell < static_cast<int>(CoreLibrary::GridLayout.size())
                                 ? CoreLibrary::GridLayout[static_cast<size_t>(cell)]
                                 : 0;
            if (code == 0 || code == -1) p->setVisible(false);
        }
    }

    // With inside set to false the result is one cell above the top row, in the start's column,
    // which is where the path enters the board.
    const Vec2 a = GetLocationFromGridAddress(objective->pathStart, false);
    pathSkeleton = skeleton("Animations/objective/path/Makethepath_V1.json",
                            "Animations/objective/path/Makethepath_V1.atlas");
    pathSkeleton->setAnimation(0, "With_Colour_Idle", true);
    pathSkeleton->setTimeScale(1.f);
    pathSkeleton->setPosition(Vec2(a.x - 15, a.y + 60));
    pathSkeleton->setGlobalZOrder(503);
    startPointer = skeleton(kPointerJson, kPointerAtlas);
    startPointer->setAnimation(1, "Animation", true);
    startPointer->setPosition(Vec2(a.x - 5, a.y - 55));
    startPointer->setGlobalZOrder(400);

    if (objective->pathStart >= 0 && objective->pathStart < static_cast<int>(objective->pathTiles.size())) {
        // The start cell counts as coloured from the beginning, and its tile is hidden.
        TileBase* start = objective->pathTiles[static_cast<size_t>(objective->pathStart)];
        start->setVisible(false);
        start->colour = 1;
        start->kind = 1;
    }

    // Adding w * h addresses the row just under the board. On a 9 x 9 grid a pathEnd of 4 gives
    // cell 85, which is column 4 of row 9.
    const Vec2 b = GetLocationFromGridAddress(w * h + objective->pathEnd, true);
    potSkeleton = skeleton(kPotJson, kPotAtlas);
    potSkeleton->setAnimation(0, "Idle", true);
    potSkeleton->setTimeScale(1.f);
    potSkeleton->setScale(0.85f);
    potSkeleton->setPosition(Vec2(b.x - 5, b.y - 175));
    potSkeleton->setGlobalZOrder(500);
    endPointer = skeleton(kPointerJson, kPointerAtlas);
    endPointer->setAnimation(1, "Animation", true);
    endPointer->setPosition(Vec2(b.x, b.y + 30));
    endPointer->setGlobalZOrder(600);
    for (engine::Node* n : {static_cast<engine::Node*>(pathSkeleton), static_cast<engine::Node*>(startPointer),
                            static_cast<engine::Node*>(potSkeleton), static_cast<engine::Node*>(endPointer)})
        container->addChild(n);

    // The first route is asked for here but not drawn; pathChanged makes update draw it once the
    // board reports that it has settled.
    objective->path.clear();
    objective->shortestPath(objective->pathStart, objective->pathStart, objective->path, false);
    objective->pathHead = objective->pathStart;
    objective->pathChanged = true;

    if (!CoreLibrary::ftueSteps.empty() && CoreLibrary::FTUEType != 1)
        objective->ftueControl(true, CoreLibrary::ftueSteps.front().visibleTiles);
    return true;
}

// Levels are counted from 1 and the table from 0, hence the minus one. A cell whose belt entry is
// not -1 is marked with colour 1 like the start cell, and its picture is hidden. A level outside
// the table, or a belt list too short for the cell, counts as no belt.
TileBase* LayerObjectiveColorFlow::CreateTile(Vec2 position, int row, int column, bool dark) {
    TileBase* tile = TileBase::create();
    const int cell = column + row * CoreLibrary::gridWidth;
    tile->SetGridAddress(cell);
    tile->setPosition(position);
    engine::Sprite* picture = frameSprite(dark ? "mtp_tile_dark.png" : "mtp_tile_light.png");
    tile->addChild(picture);
    tile->sprite = picture;
    tile->colour = 0;
    const std::vector<int32_t>* belts = nullptr;
    const int level = CoreLibrary::currentLevel - 1;
    if (level >= 0 && level < static_cast<int>(CoreLibrary::Levels.size()))
        belts = &CoreLibrary::Levels[static_cast<size_t>(level)].ConveyerBeltMovement;
    if (belts && !belts->empty() && cell < static_cast<int>(belts->size()) && (*belts)[static_cast<size_t>(cell)] != -1) {
        tile->colour = 1;
        picture->setVisible(false);
    }
    picture->setGlobalZOrder(98);
    tile->setScale(1.08f);
    tile->addToBoardContainer(container, 0, 0);
    return tile;
}

// Rows grow downwards while y grows upwards, so the row part is subtracted from the height. An
// offset g above 0.5 raises the board: 0.55 on a height of 1920 lifts it by 96. For a 1080 x 1920
// container at scale 1, a 9 x 9 grid and g = 0.5, cell 0 has x = 540 - 524.88 + 58.32 = 73.44 and
// y = 1920 - 493.44 = 1426.56, rounded up to 74 and 1427 before the change to node space and the
// final shift.
Vec2 LayerObjectiveColorFlow::GetLocationFromGridAddress(int cell, bool inside) {
    const float s = UIUtils::getScaleFactor();
    const engine::Size c = container->getContentSize();
    const double sw = c.width * s, sh = c.height * s;
    const double cw = cellWidth, ch = cellHeight;
    const int w = std::max(1, CoreLibrary::gridWidth), h = CoreLibrary::gridHeight;
    const double g = objective ? objective->getGridOffset() : CoreLibrary::gridOffset;
    const int column = ((cell % w) + w) % w;
    const int row = cell / w;
    double x = sw / 2 - w * cw / 2 + cw / 2 + cw * column;
    double y = sh - (sh / 2 - h * ch / 2 + ch / 2 + ch * row - sh * (g - 0.5));
    // Cancels the row term, so the result is one cell above the top row whichever row the cell is
    // in; only its column still matters.
    if (!inside) y += ch * (row + 1);
    Vec2 p = convertToNodeSpace(Vec2(static_cast<float>(std::ceil(x)), static_cast<float>(std::ceil(y))));
    return p - Vec2(540.f, 960.f);
}

// Adds back the shift that GetLocationFromGridAddress takes off, divided by the scale factor; at
// scale 1 the two cancel exactly.
Vec2 LayerObjectiveColorFlow::cellPoint(int cell) {
    const float s = UIUtils::getScaleFactor();
    return GetLocationFromGridAddress(cell, true) + Vec2(540.f / s, 960.f / s);
}

// Uses the same row under the board as the pot in init, so effects placed from here stay aligned
// with it. Without an objective it falls back to the first column.
Vec2 LayerObjectiveColorFlow::potPoint() {
    return cellPoint(CoreLibrary::gridWidth * CoreLibrary::gridHeight + (objective ? objective->pathEnd : 0));
}

void LayerObjectiveColorFlow::onEnter() {
    engine::Layer::onEnter();
    scheduleUpdate();
}

void LayerObjectiveColorFlow::onExit() {
    unscheduleUpdate();
    engine::Layer::onExit();
}

// Runs each frame but acts only when the board has settled and the route has changed. Both flags
// are cleared before drawing, so one change gives one redraw. A path that leads no further than
// the drawn one is left alone.
void LayerObjectiveColorFlow::update(float) {
    if (!objective) return;
    if (objective->won) {
        if (!objective->boardSettled) hideHintArrows();
        // A win does not wait for the board to report: the flag is forced so the final route is
        // drawn in this same pass.
        objective->boardSettled = true;
    }
    if (objective->boardSettled && !objective->pathChanged && !objective->won && heldTurn()) {
        // A turn that coloured nothing has no route to draw: it is handed
        // back at once, or the board would wait for the panel for ever.
        objective->boardSettled = false;
        if (hintSwitchOn()) handTurnBack();
        return;
    }
    if (!objective->boardSettled || !objective->pathChanged || objective->path.empty()) return;
    objective->pathChanged = false;
    objective->boardSettled = false;

    const std::vector<int32_t>& route = objective->path;
    bool progress = false;
    if (!drawnPath.empty()) {
        const int a = drawnPath.back(), b = route.back();
        // A cell outside the neighbour list counts as very far away, so a route ending there does
        // not beat one that ends on a listed cell.
        auto d = [this](int cell) {
            const auto& list = objective->neighborsByCell;
            return cell >= 0 && cell < static_cast<int>(list.size()) ? list[static_cast<size_t>(cell)].distance : 1000;
        };
        // The new route counts as progress when its end has the smaller distance, or the same
        // distance and a higher cell number. With distances 4 and 3 it is drawn; with 3 and 3 it
        // is drawn from cell 40 to 41 but not from 40 to 39.
        progress = d(a) > d(b) || (d(a) == d(b) && b > a);
    }
    // The first route has nothing to be compared with and is drawn regardless.
    if (firstUpdate) {
        firstUpdate = false;
    } else if (!progress) {
        // Nothing will be drawn, so no later step would return the turn; it has to happen here.
        if (!objective->won && hintSwitchOn()) handTurnBack();
        return;
    }

    const int oldLength = static_cast<int>(drawnPath.size());
    const int newLength = static_cast<int>(route.size());
    int k = 0;
    if (!drawnPath.empty() && !route.empty()) {
        // Finds the last position at which both routes hold the same cell, so only the part after
        // it is redrawn. For old 4, 13, 22, 21 and new 4, 13, 22, 23, 32 the search starts at 3,
        // sees 21 against 23 and stops at k = 2. It ends at -1 if no position matches, which
        // drawPath accepts.
        k = std::min(oldLength, newLength) - 1;
        while (k >= 0 && drawnPath[static_cast<size_t>(k)] != route[static_cast<size_t>(k)]) --k;
    }
    std::vector<engine::FiniteTimeAction*> steps;
    double t = 0;
    engine::Node* host = container;
    // The steps run later, when objective->path may have changed and drawnPath has been replaced,
    // so they work on their own copies.
    const std::vector<int32_t> oldRoute = drawnPath, newRoute = route;
    // First the old route shrinks back to k, then the new one grows from k. In the example above
    // that is three steps of 0.1 s, a pause of 0.2 s and three more steps, so t ends at 0.8.
    for (int j = oldLength; j >= k; --j) {
        steps.push_back(engine::DelayTime::create(0.1f));
        t += 0.1;
        steps.push_back(engine::CallFunc::create([this, host, oldRoute, j] { drawPath(host, oldRoute, j); }));
    }
    steps.push_back(engine::DelayTime::create(0.2f));
    t += 0.2;
    for (int i = k; i <= newLength - 1; ++i) {
        steps.push_back(engine::DelayTime::create(0.1f));
        t += 0.1;
        steps.push_back(engine::CallFunc::create([this, host, newRoute, i] { drawPath(host, newRoute, i); }));
    }
    // Queued after the last drawing step, so the hint is worked out once the route is fully on
    // screen.
    if (hintSwitchOn()) {
        steps.push_back(engine::CallFunc::create([this] {
            std::vector<int32_t> hint = objective->showHint();
            if (LayerGameGrid* board = scene ? scene->getGrid() : nullptr) board->pathCells = hint;
        }));
    }
    drawnPathLength = newLength;
    runAction(engine::Sequence::create(steps));

    if (objective->won) {
        // The trail starts half a second after the last glow piece, at 1.3 s for t = 0.8. The fade
        // reads glowSprites when it runs, so it applies to the pieces of the latest drawPath call.
        runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(t + 0.5)),
                                           engine::CallFunc::create([this] { colorTrail(); })));
        runAction(engine::Sequence::create(engine::DelayTime::create(3.f), engine::CallFunc::create([this] {
                                               for (engine::Sprite* g : glowSprites)
                                                   g->runAction(engine::FadeOut::create(0.2f));
                                               if (pathSkeleton) pathSkeleton->runAction(engine::FadeOut::create(0.2f));
                                           })));
    }
    drawnPath = route;
}

// Redraws the outline of the first n + 1 cells from scratch. n is clamped, so -1 still shows one
// cell and an index past the end shows the whole route. An empty route returns early and leaves
// the present pieces in place.
void LayerObjectiveColorFlow::drawPath(engine::Node* node, std::vector<int32_t> route, int n) {
    if (!node || route.empty()) return;
    const int count = std::clamp(n + 1, 1, static_cast<int>(route.size()));
    // Two markers on each side let the loop read two cells back and two ahead for every route cell
    // without a range test.
    std::vector<int> cells{kNoCell, kNoCell};
    cells.insert(cells.end(), route.begin(), route.begin() + count);
    cells.push_back(kNoCell);
    cells.push_back(kNoCell);
    // The list holds bare pointers, so it is emptied together with the removal.
    for (engine::Sprite* g : glowSprites) g->removeFromParent();
    glowSprites.clear();

    auto piece = [this, node](const char* frame, Vec2 at, float rotation) {
        engine::Sprite* g = frameSprite(frame);
        g->setPosition(at);
        g->setRotation(rotation);
        g->setGlobalZOrder(125);
        g->setScale(1.08f);
        node->addChild(g);
        glowSprites.push_back(g);
    };
    auto around = [this](int c, int dx, int dy) {
        int out = -1;
        if (!objective || !objective->GetGridAddressWithOffset(c, dx, dy, out)) return -1;
        return out;
    };
    for (size_t i = 2; i < cells.size() - 2; ++i) {
        const int c = cells[i];
        const int prev = cells[i - 1], next = cells[i + 1], prev2 = cells[i - 2], next2 = cells[i + 2];
        const Vec2 p = cellPoint(c);
        // The second offset is the row, counted downwards, so north is -1. A neighbour off the
        // board comes back as -1.
        const int N = around(c, 0, -1), S = around(c, 0, 1), W = around(c, -1, 0), E = around(c, 1, 0);
        const int NW = around(c, -1, -1), NE = around(c, 1, -1), SW = around(c, -1, 1), SE = around(c, 1, 1);
        auto joined = [&](int x) { return x >= 0 && (prev == x || next == x); };
        const Vec2 corner(p.x - 3, p.y + 3);
        // Outer corners: one goes wherever the two sides that meet there are both closed. The
        // rotation picks the corner, with 0 for top left, 90 for top right, 180 for bottom right
        // and 270 for bottom left.
        if (!joined(W) && !joined(N)) piece("glow_corner.png", corner, 0);
        if (!joined(E) && !joined(N)) piece("glow_corner.png", corner, 90);
        if (!joined(W) && !joined(S)) piece("glow_corner.png", corner, 270);
        if (!joined(E) && !joined(S)) piece("glow_corner.png", corner, 180);
        // Inner corners: where the route bends, the piece belongs to the diagonal cell inside the
        // bend. For a bend joining north and east that is NE, rotated to its bottom left corner,
        // the one touching this cell. It is skipped when the diagonal is off the board.
        if (joined(N) && joined(E) && NE >= 0) piece("glow_corner.png", cellPoint(NE) + Vec2(-3, 3), 270);
        if (joined(N) && joined(W) && NW >= 0) piece("glow_corner.png", cellPoint(NW) + Vec2(-3, 3), 180);
        if (joined(S) && joined(E) && SE >= 0) piece("glow_corner.png", cellPoint(SE) + Vec2(-3, 3), 0);
        if (joined(S) && joined(W) && SW >= 0) piece("glow_corner.png", cellPoint(SW) + Vec2(-3, 3), 90);
        // Tells whether a straight piece is needed on one side of the joint with x. It is left out
        // when the route bends toward that side just before or just after the joint, because an
        // inner corner covers that place.
        auto side = [&](int x, int diagonal, int across) {
            return x >= 0 && ((next == x && next2 != diagonal && prev != across) ||
                              (prev == x && prev2 != diagonal && next != across));
        };
        // Only the south and east joints are tested, so each joint is drawn once, from its upper
        // or left cell. The offsets contain the same (-3, 3) shift as the corners: 58 + 3 = 61 to
        // the left and up, 58 - 3 = 55 to the right and down.
        if (side(S, SW, W)) piece("glow_line.png", Vec2(p.x - 61, p.y - 55), 0);
        if (side(S, SE, E)) piece("glow_line.png", Vec2(p.x + 55, p.y - 55), 0);
        if (side(E, NE, N)) piece("glow_line.png", Vec2(p.x + 55, p.y + 61), 90);
        if (side(E, SE, S)) piece("glow_line.png", Vec2(p.x + 55, p.y - 55), 90);
    }
}

// Plays a wave along the route, then pulses the pot and returns the turn. Cells start 0.15 s apart
// while each pulse lasts 0.3 s, so one grows as the previous one shrinks. A route of six cells
// returns the turn after 6 x 0.15 + 0.5 = 1.4 s; an empty one does so after the pot's 0.5 s. After
// a win it leaves at once, without returning the turn.
void LayerObjectiveColorFlow::showHint(std::vector<int32_t> route, std::vector<TileBase*> pathCells) {
    if (!objective || objective->won) return;
    LayerGameGrid* board = scene ? scene->getGrid() : nullptr;
    std::vector<engine::FiniteTimeAction*> steps;
    for (int32_t c : route) {
        TileBase* pathCell = c >= 0 && c < static_cast<int>(pathCells.size()) ? pathCells[static_cast<size_t>(c)] : nullptr;
        // The board tile is looked up when the step runs, and again when the pulse ends, so each
        // change applies to whatever tile is in the cell at that time.
        steps.push_back(engine::CallFunc::create([board, pathCell, c] {
            TileBase* tile = board ? board->GetTileFromGridAddress(c) : nullptr;
            // During the pulse the path tile goes to 119 and the board tile's visible parts to 120
            // or 121, which keeps the piece in front of its own path tile. Which node is raised
            // depends on the tile's kind.
            if (pathCell && pathCell->sprite) pathCell->sprite->setGlobalZOrder(119);
            if (tile) {
                if (tile->kind == 1 && tile->sprite) tile->sprite->setGlobalZOrder(120);
                if (tile->kind == 3) {
                    if (tile->overlaySprite) tile->overlaySprite->setGlobalZOrder(121);
                    if (tile->getBlockerKind() == 6 && tile->sprite) tile->sprite->setGlobalZOrder(120);
                }
                if (tile->kind == 4 && tile->sprite) tile->sprite->setGlobalZOrder(120);
                if (tile->kind == 2 && tile->effectNode) tile->effectNode->setGlobalZOrder(120);
                tile->runAction(engine::Sequence::create(engine::ScaleTo::create(0.15f, 1.5f),
                                                         engine::ScaleTo::create(0.15f, 0.9f)));
            }
            if (!pathCell) return;
            // Ends at 1.08, the scale CreateTile gave the tile, so repeated hints do not change
            // its size.
            pathCell->runAction(engine::Sequence::create(
                engine::ScaleTo::create(0.15f, 1.5f), engine::ScaleTo::create(0.15f, 1.08f),
                engine::CallFunc::create([board, pathCell, c] {
                    if (pathCell->sprite) pathCell->sprite->setGlobalZOrder(101);
                    if (TileBase* t = board ? board->GetTileFromGridAddress(c) : nullptr) t->setNormalGlobalZOrder();
                })));
        }));
        steps.push_back(engine::DelayTime::create(0.15f));
    }
    steps.push_back(engine::CallFunc::create([this] {
        if (potSkeleton)
            potSkeleton->runAction(
                engine::Sequence::create(engine::ScaleTo::create(0.15f, 1.3f), engine::ScaleTo::create(0.15f, 1.f)));
    }));
    steps.push_back(engine::DelayTime::create(0.5f));
    steps.push_back(engine::CallFunc::create([this] { handTurnBack(); }));
    runAction(engine::Sequence::create(steps));
}

// Acts on the board's tile in that cell, not on the path tile under it, and ignores the node. A
// negative cell is skipped, which is what colorTrail passes for an empty route.
void LayerObjectiveColorFlow::hideTile(engine::Node*, int cell) {
    LayerGameGrid* board = scene ? scene->getGrid() : nullptr;
    if (cell < 0 || !board) return;
    if (TileBase* t = board->GetTileFromGridAddress(cell)) t->setVisible(false);
}

void LayerObjectiveColorFlow::unhideTile(engine::Node*, int cell) {
    LayerGameGrid* board = scene ? scene->getGrid() : nullptr;
    if (cell < 0 || !board) return;
    if (TileBase* t = board->GetTileFromGridAddress(cell)) t->setVisible(true);
}

void LayerObjectiveColorFlow::hideHintArrows() {
    if (startPointer) startPointer->runAction(engine::FadeOut::create(1.f));
    if (endPointer) endPointer->runAction(engine::FadeOut::create(1.f));
}

// At 50 these four lie below the path tiles' pictures, which CreateTile puts at 98.
void LayerObjectiveColorFlow::setLowZOrder() {
    for (engine::Node* n : {static_cast<engine::Node*>(pathSkeleton), static_cast<engine::Node*>(startPointer),
                            static_cast<engine::Node*>(potSkeleton), static_cast<engine::Node*>(endPointer)})
        if (n) n->setGlobalZOrder(50);
}

// Gives the path, the start pointer and the pot the values init used.
void LayerObjectiveColorFlow::setHighZOrder() {
    if (pathSkeleton) pathSkeleton->setGlobalZOrder(503);
    if (startPointer) startPointer->setGlobalZOrder(400);
    if (potSkeleton) potSkeleton->setGlobalZOrder(500);
    if (endPointer) endPointer->setGlobalZOrder(50);
}

// Runs on its own schedule while the trail is active. The streak and the particles have no actions
// of their own and take the head's position each frame.
void LayerObjectiveColorFlow::onUpdate(float) {
    if (!trailHead) return;
    if (trailStreak) trailStreak->setPosition(trailHead->getPosition());
    if (trailParticles) trailParticles->setPosition(trailHead->getPosition());
}

// Starts the closing show once; trailStarted turns later calls away. The hidden trailHead serves
// as both guide and clock, because every later effect is a step in its sequence. For ten cells
// that takes 0.1 + 0.7 + 0.03 s to reach the pot, 1 + 1.15 s around the shake, 1.5 s of
// butterflies, a pause of 2 s and 0.5 s to bring the tiles back: 6.98 s before the level ends.
void LayerObjectiveColorFlow::colorTrail() {
    if (trailStarted || !objective) return;
    trailStarted = true;
    const float s = UIUtils::getScaleFactor();
    const Vec2 start = GetLocationFromGridAddress(objective->pathStart, false) + Vec2(540.f / s, 960.f / s);

    trailHead = engine::Sprite::create(kStreak);
    // Invisible, yet its actions still run, and these are what move the streak and the particles.
    trailHead->setVisible(false);
    trailHead->setGlobalZOrder(1);
    trailStreak = engine::MotionStreak::create(0.5f, 2.f, 100.f, engine::Color3B::WHITE, kStreak);
    trailStreak->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    trailStreak->setGlobalZOrder(504);
    trailGlow = engine::Sprite::create("streaks/makeThePathFinal/leading_white_glow_Path.png");
    trailGlow->setGlobalZOrder(505);
    trailGlow->setScale(2.25f);
    trailParticles = engine::ParticleSystem::create("particle_systems/PathFX/FX_Path_StreakParticles.plist");
    trailParticles->setPositionType(engine::ParticleSystem::PositionType::FREE);
    trailParticles->setGlobalZOrder(505);
    trailParticles->setScale(0.5f);
    for (engine::Node* n : {static_cast<engine::Node*>(trailHead), static_cast<engine::Node*>(trailStreak),
                            static_cast<engine::Node*>(trailGlow)}) {
        n->setPosition(start);
        container->addChild(n);
    }
    trailParticles->setPosition(start);
    container->addChild(trailParticles, 505);

    if (pathSkeleton) pathSkeleton->setAnimation(0, "Droping_Colour_V1", false);
    SoundManager::playEffects(EFFECT_OBJ_COLLECT_FLOWSWIRLET);
    schedule([this](float dt) { onUpdate(dt); }, "colorFlowTrail");

    // The head's moves through the route, cell by cell; the glow follows the
    // same curves turning along them.
    const std::vector<int32_t> route = objective->path;
    std::vector<engine::FiniteTimeAction*> head{engine::DelayTime::create(0.1f)};
    // One extra delay of 0.1 s keeps the glow that far behind the head on the same curves.
    std::vector<engine::FiniteTimeAction*> glow{engine::DelayTime::create(0.1f), engine::DelayTime::create(0.1f)};
    const float hw = cellWidth / 2, hh = cellHeight / 2;
    for (size_t i = 0; i < route.size(); ++i) {
        const int c = route[i];
        const Vec2 p = cellPoint(c);
        const int w = std::max(1, CoreLibrary::gridWidth);
        // Leaving: toward the next cell, downwards from the last one.
        int dx = 0, dy = 1;
        if (i + 1 < route.size()) {
            const int n = route[i + 1];
            // Column and row difference to the next cell. From cell 13 to 14 on a width of 9 this
            // is dx = 1 and dy = 0.
            dx = n % w - c % w;
            dy = n / w - c / w;
        }
        // Entered from: 0 none, 1 above, 2 below, 3 left, 4 right.
        int from = 0;
        if (i > 0) {
            const int q = route[i - 1];
            if (q / w < c / w) from = 1;
            else if (q / w > c / w) from = 2;
            else if (q % w < c % w) from = 3;
            else if (q % w > c % w) from = 4;
        }
        // Each curve ends in the middle of the side where the route leaves, which is where the
        // next one begins, so the pieces join up. With both control points at the centre the move
        // is straight. For a bend they shift 25 and 3.125 off the centre: coming from the left and
        // leaving downwards uses (p.x - 25, p.y - 3.125) and (p.x - 3.125, p.y - 25).
        Vec2 end, c1 = p, c2 = p;
        if (dy > 0) {
            end = Vec2(p.x, p.y - hh);
            if (from == 3) c1 = Vec2(p.x - 25, p.y - 3.125f), c2 = Vec2(p.x - 3.125f, p.y - 25);
            if (from == 4) c1 = Vec2(p.x + 25, p.y - 3.125f), c2 = Vec2(p.x + 3.125f, p.y - 25);
        } else if (dy < 0) {
            end = Vec2(p.x, p.y + hh);
            if (from == 3) c1 = Vec2(p.x - 25, p.y - 3.125f), c2 = Vec2(p.x + 3.125f, p.y + 25);
            if (from == 4) c1 = Vec2(p.x + 25, p.y + 3.125f), c2 = Vec2(p.x + 3.125f, p.y + 25);
        } else if (dx > 0) {
            end = Vec2(p.x + hw, p.y);
            // The first cell has no predecessor and is treated as entered from above, since the
            // trail starts over the top row.
            if (from == 0 || from == 1) c1 = Vec2(p.x + 3.125f, p.y + 25), c2 = Vec2(p.x + 25, p.y + 3.125f);
            if (from == 2) c1 = Vec2(p.x + 3.125f, p.y - 25), c2 = Vec2(p.x + 25, p.y - 3.125f);
        } else {
            end = Vec2(p.x - hw, p.y);
            if (from == 0 || from == 1) c1 = Vec2(p.x - 3.125f, p.y + 25), c2 = Vec2(p.x - 25, p.y + 3.125f);
            if (from == 2) c1 = Vec2(p.x + 3.125f, p.y - 25), c2 = Vec2(p.x - 25, p.y - 3.125f);
        }
        engine::log("End Location: %f, %f ", end.x, end.y);
        const engine::BezierConfig curve = bezier(c1, c2, end);
        head.push_back(engine::BezierTo::create(0.07f, curve));
        head.push_back(engine::CallFunc::create([this, c] { hideTile(container, c); }));
        glow.push_back(BezierRotateTo::create(0.07f, curve));
    }
    glow.push_back(engine::RemoveSelf::create());
    const int last = route.empty() ? -1 : route.back();
    // The curve of the last cell already leaves downwards, so this short move only has to bring
    // the head into the pot.
    head.push_back(engine::MoveTo::create(0.03f, potPoint() - Vec2(0, 20)));
    head.push_back(engine::CallFunc::create([this, last] { hideTile(container, last); }));
    head.push_back(engine::CallFunc::create([this] {
        if (trailParticles) trailParticles->setVisible(false);
    }));
    head.push_back(engine::DelayTime::create(1.f));
    head.push_back(engine::CallFunc::create([this] { potShake(); }));
    head.push_back(engine::DelayTime::create(1.15f));
    // Three butterflies come out before the full pot replaces the shaking one and the other twelve
    // after it; releaseButterfly relies on that split for its start height.
    for (int b = 0; b < 3; ++b) {
        head.push_back(engine::CallFunc::create([this] { releaseButterfly(); }));
        head.push_back(engine::DelayTime::create(0.1f));
    }
    head.push_back(engine::CallFunc::create([this] { fullPot(); }));
    head.push_back(engine::CallFunc::create([this] { sparkles(); }));
    for (int b = 3; b < kButterflies; ++b) {
        head.push_back(engine::CallFunc::create([this] { releaseButterfly(); }));
        head.push_back(engine::DelayTime::create(0.1f));
    }
    head.push_back(engine::DelayTime::create(2.f));
    // Brings back the board tiles that the head hid on its way, in route order.
    for (int32_t c : route) {
        head.push_back(engine::CallFunc::create([this, c] { unhideTile(container, c); }));
        head.push_back(engine::DelayTime::create(0.05f));
    }
    // Has to stay the last step: the objective's levelFinishCallback is called from here, so
    // stopping trailHead's actions earlier would skip it. The position schedule ends first, as
    // nothing moves any more.
    head.push_back(engine::CallFunc::create([this] {
        unschedule("colorFlowTrail");
        ++levelEndCalls;
        objective->levelFinishCallback();
    }));
    trailHead->runAction(engine::Sequence::create(head));
    trailGlow->runAction(engine::Sequence::create(glow));
}

// The idle skeleton is hidden and a new one takes over potSkeleton, so fullPot later hides the
// shaking pot through the same member.
void LayerObjectiveColorFlow::potShake() {
    SoundManager::playEffects(EFFECT_OBJ_COLLECT_POTSHAKE);
    if (potSkeleton) potSkeleton->setVisible(false);
    potSkeleton = skeleton(kPotJson, kPotAtlas);
    potSkeleton->addAnimation(0, "animation2", false);
    potSkeleton->setTimeScale(1.f);
    potSkeleton->setScale(0.85f);
    potSkeleton->setPosition(potPoint() - Vec2(0, 200));
    potSkeleton->setGlobalZOrder(400);
    container->addChild(potSkeleton);
}

// Sends one butterfly of a random kind out of the pot, through a point over the board and off the
// screen in 1.3 more seconds, where it removes itself. The upper bound of 5 has to match the six
// entries of kButterflyKinds.
void LayerObjectiveColorFlow::releaseButterfly() {
    const Butterfly& kind = kButterflyKinds[randomInt(0, 5)];
    engine::SkeletonAnimation* b = skeleton("Butterflies/skeleton.json", "Butterflies/skeleton.atlas", 0.5f);
    b->setAnimation(0, kind.animation, true);
    if (butterflyCount == 0) SoundManager::playEffects(EFFECT_OBJ_COLLECT_BUTTERFLIES);
    Vec2 start = potPoint() + Vec2(-5, -175);
    // The first three start at 170 - 175 = -5 from the pot point, the later ones at -175. Until
    // fullPot runs the pot is at 400, behind the butterflies' 450, so a low start would show them
    // in front of it.
    start.y += butterflyCount < 3 ? 70 + 100 : 70 - 70;
    ++butterflyCount;
    b->setPosition(start);
    b->setTimeScale(0.8f);
    b->setScale(0.4f);
    b->setGlobalZOrder(450);
    engine::ParticleSystem* trail = engine::ParticleSystem::create(kind.trail);
    trail->setPositionType(engine::ParticleSystem::PositionType::FREE);
    trail->setGlobalZOrder(400);
    trail->setScale(0.3f);
    b->addChild(trail);
    container->addChild(b);

    // Both curves share these four offsets, so the flight bends in a similar way twice. The draws
    // come from the shared generator, so adding or reordering one changes all the values that
    // follow.
    const int f = randomInt(-20, 20), g = randomInt(0, 100), h = randomInt(-20, 20), t = randomInt(0, 100);
    const int rx = randomInt(-400, 700), ry = randomInt(700, 1400);
    const int bx = randomInt(-500, 1500);
    // Keeps the end point outside a 1080 x 1920 area: an x within the width gets a y of 2000 above
    // it, while any other x is already to the side. So bx = 300 ends at (300, 2000).
    const int by = bx >= 0 && bx <= 1080 ? 2000 : randomInt(1600, 1920);
    const Vec2 r(static_cast<float>(rx), static_cast<float>(ry));
    const Vec2 away(static_cast<float>(bx), static_cast<float>(by));
    b->runAction(engine::Spawn::create(
        engine::Sequence::create(
            BezierRotateTo::create(1.f, bezier(Vec2(start.x - f, start.y + g), Vec2(r.x - h, r.y + t), r)),
            BezierRotateTo::create(1.3f, bezier(Vec2(r.x - f, r.y + g), Vec2(away.x - h, away.y + t), away)),
            engine::RemoveSelf::create()),
        engine::ScaleTo::create(0.7f, 2.4f)));
}

// Replaces the skeleton with still pictures split by depth. The mouth at 425 lies behind the
// butterflies' 450 and the pot at 500 in front of them, so the later ones seem to rise out of it.
void LayerObjectiveColorFlow::fullPot() {
    if (potSkeleton) potSkeleton->setVisible(false);
    const Vec2 at = potPoint() + Vec2(8, -84);
    auto place = [this, at](engine::Sprite* sprite, float scale, float z) {
        sprite->setPosition(at);
        sprite->setScale(scale);
        sprite->setRotation(4);
        sprite->setGlobalZOrder(z);
        container->addChild(sprite);
        return sprite;
    };
    place(frameSprite("matka_full.png"), 1.22f, 500);
    place(frameSprite("matka_mouth.png"), 1.22f, 425);
    engine::Sprite* glow = place(engine::Sprite::create("particle_systems/PathFX/MatkaGlow.png"), 0.9f, 400);
    glow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.8f, 1.3f), engine::ScaleTo::create(0.8f, 1.1f))));
}

// On a 9 x 9 grid 81 / 2 = 40 is the middle cell, and the effect sits 175 below its centre. It
// removes itself after 3 s.
void LayerObjectiveColorFlow::sparkles() {
    const int cells = CoreLibrary::gridWidth * CoreLibrary::gridHeight;
    engine::ParticleSystem* fx = engine::ParticleSystem::create("particle_systems/PathFX/FX_PathButterflySparkles.plist");
    fx->setPositionType(engine::ParticleSystem::PositionType::FREE);
    fx->setPosition(cellPoint(cells / 2) + Vec2(-5, -175));
    fx->setGlobalZOrder(800);
    container->addChild(fx);
    fx->runAction(engine::Sequence::create(engine::DelayTime::create(3.f), engine::RemoveSelf::create()));
}
