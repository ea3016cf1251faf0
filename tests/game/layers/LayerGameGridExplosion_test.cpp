// The explosion presentation: which cells each power-up removes and when,
// the points it adds, the busy marks the board waits on, the premium items.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/AudioEngine.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/standins/SkeletonAnimation.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/layers/LayerGameGrid.h"
#include "game/layers/LayerGameGridExplosion.h"
#include "game/layers/LayerGameGridExplosionHost.h"
#include "game/model/Player.h"
#include "game/objectives/Objective.h"
#include "game/tiles/TileRegular.h"
#include "services/QXPManager.h"
#include "tests/game/layers/LayerGameGridFixture.h"

namespace velmora_test {
namespace {

// Calls AnimateExplosion on a board of tiles that log each deletion asked of them, steps frames by
// hand and compares the log with the expected cells and times. The log gRemovals and the clock
// gNow are globals which SetUp and makeBoard clear, so results must be read before the next board
// is made. Only tick moves the clock. PremiumTest runs the same helpers on a scene that offers a
// premium slot, while ExplosionTurnTest leaves the log aside and plays whole turns through the
// board's input.
constexpr double kFrame = 1.0 / 60.0;

// One call of softDelete. The moment of the call and the delay passed to it are kept apart because
// the explosions use both to stagger tiles: a call at 0.5 with a delay of 1.0 goes at 1.5.
struct Removal {
    int cell;
    double calledAt;
    float delay;
    double goesAt() const { return calledAt + delay; }
};

// Seconds since the board was made, counted in whole frames. A deletion asked for in the first
// frame carries 1/60, not 0.
double gNow = 0.0;
// Holds requests in call order and may name a cell more than once, for instance where two sweeps
// cross.
std::vector<Removal> gRemovals;

// A regular tile that writes down every soft deletion asked of it.
class RecordingTile : public TileRegular {
public:
    // Puts a recording tile in the place of the one the board made. The old tile leaves the
    // container before the cell is pointed at the new one, so pointers to it taken earlier must
    // not be used afterwards.
    static RecordingTile* place(LayerGameGrid* board, int cell, int colour) {
        auto* t = new RecordingTile();
        t->autorelease();
        t->initTile(board);
        t->colour = colour;
        t->SetGridAddress(cell);
        t->setPosition(board->getCellPosition(cell));
        if (TileBase* old = board->GetTileFromGridAddress(cell)) old->removeFromParent();
        board->container->addChild(t, 10);
        board->setCellTile(cell, t);
        return t;
    }
    // A tile in the container that no cell names (a swapped power-up whose
    // cell the other one took).
    static RecordingTile* orphan(LayerGameGrid* board, int cell) {
        auto* t = new RecordingTile();
        t->autorelease();
        t->initTile(board);
        // The tile knows its cell although the board finds another tile there. Its deletion is
        // therefore logged under the same number as that of the tile in the cell, and the log
        // alone cannot tell the two apart.
        t->SetGridAddress(cell);
        t->setPosition(board->getCellPosition(cell));
        board->container->addChild(t, 10);
        return t;
    }
    bool softDelete(float delay) override {
        // Logged before the real deletion runs, so an entry shows that the removal was asked for,
        // whatever the base class answers.
        gRemovals.push_back({cell, gNow, delay});
        return TileRegular::softDelete(delay);
    }
};

// An objective that writes down what the board tells it.
class RecordingObjective : public Objective {
public:
    // The stubs name no tiles of their own, so the board gets no targets from this objective and
    // the lists handed to AnimateExplosion stay the test's own.
    RecordingObjective() : Objective(nullptr, nullptr) {}
    void init() override {}
    bool hasWon() override { return false; }
    Tiles getPrioritizedRandomTiles(int) override { return {}; }
    Tiles getAdditionalTilesToDestroy(const Tiles&) override { return {}; }
    // Keeps one entry per call, which lets a test count the reports as well as see what was in
    // them.
    void update(Tiles tiles) override { updates.push_back(tiles); }
    void forceFinishLevel() override {}
    int getLevelCompletionPercentage() override { return 0; }
    int getMoveWeight(const Tiles&) override { return 0; }
    std::vector<Tiles> updates;
};

// A game scene that also offers the premium slot and the screen shake.
class PremiumScene : public engine::Scene, public LayerGameGridScene, public LayerGameGridExplosionHost {
public:
    static PremiumScene* make() {
        auto* s = new PremiumScene();
        s->init();
        s->autorelease();
        return s;
    }
    GameState* getGameState() override { return state.get(); }
    Objective* getObjective() override { return &objective; }
    // The single amounts are kept in order beside their sum, so a test can tell a power-up's own
    // points, which come first, from the 50 of each plain tile.
    void AddScore(int p) override {
        points.push_back(p);
        total += p;
    }
    RecordingObjective objective;
    int getCurrPremPowerup() override { return slot; }
    void updatePremPowerUpIcon(int s) override { refreshed.push_back(s); }
    // Stamped with the test clock, so that the shake can be measured against the last impact and
    // the last removal.
    void startScreenShake() override { shakeStarts.push_back(gNow); }
    void stopScreenShake() override { shakeStops.push_back(gNow); }

    engine::RefPtr<GameState> state;
    std::vector<int> points;
    int total = 0;
    int slot = -1;
    std::vector<int> refreshed;
    std::vector<double> shakeStarts, shakeStops;

private:
    PremiumScene() : state(GameState::create()) { state->release(); }
};

// A test makes a board, turns chosen cells into power-ups, sets the swap fields on the board if a
// combination needs them, calls AnimateExplosion and then ticks. The tile lists have to be
// collected after the board is made, since making it replaces the tiles.
class ExplosionTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // The clock and the log are globals and outlive the fixture, so the entries of the test
        // before would show up here.
        gNow = 0.0;
        gRemovals.clear();
        engine::AudioEngine::reset();
    }

    // A 9 x 9 board of recording tiles (colours in stripes, no matches
    // needed: nothing runs the turn loop here).
    virtual void buildBoard(int w, int h) { buildLayout(w, h, {}); }

    LayerGameGrid* makeBoard(int w = 9, int h = 9) {
        buildBoard(w, h);
        // On the 9 wide board neighbours differ in colour: cell 40 has 0, cells 39 and 41 have 4
        // and 1, cells 31 and 49 have 1 and 4.
        for (int c = 0; c < w * h; ++c) RecordingTile::place(board, c, c % 5);
        // Every case starts its own clock.
        gRemovals.clear();
        gNow = 0.0;
        // This is the fixture's first scene, also in the premium tests. A premium test that makes
        // several boards has to clear premiumScene->points itself.
        scene->points.clear();
        scene->total = 0;
        engine::AudioEngine::getInstance()->clearCalls();
        return board;
    }

    // Turns the recording tile in the cell into a power-up by setting its fields, so its own
    // removal is logged too. The type may be a combination code such as 103, which reaches the
    // combination branches without a swap. Colour -20 lies outside the stripes' 0 to 4.
    TileBase* powerup(int cell, int type) {
        TileBase* t = board->GetTileFromGridAddress(cell);
        t->kind = 2;
        t->isPowerup = true;
        t->powerupType = type;
        t->colour = -20;
        return t;
    }

    // The power-up that lost its cell in a swap. It shares the cell number of the tile that holds
    // the combination code, but GetTileFromGridAddress does not return it.
    TileBase* orphanPowerup(int cell, int type) {
        TileBase* t = RecordingTile::orphan(board, cell);
        t->kind = 2;
        t->isPowerup = true;
        t->powerupType = type;
        t->colour = -20;
        return t;
    }

    // Looks at the delay argument alone and ignores when the call came. A cell that was never
    // asked for gives 1e9, which fails a comparison with a real delay.
    static float smallestDelay(int cell) {
        float best = 1e9f;
        for (const Removal& r : gRemovals)
            if (r.cell == cell) best = std::min(best, r.delay);
        return best;
    }

    // Adds the moment of the call: a request at 0.2 with a delay of 0.05 counts as 0.25 here and
    // as 0.05 in smallestDelay.
    static double earliest(int cell) {
        double best = 1e9;
        for (const Removal& r : gRemovals)
            if (r.cell == cell) best = std::min(best, r.goesAt());
        return best;
    }

    void tick(double seconds) {
        // Rounds to whole frames, so 0.2 s is 12 frames, and 0.44 s less four frames is 22.4 and
        // runs 22. Anything below half a frame runs none.
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the step so that what happens inside the step is stamped with
            // the end of its frame.
            gNow += kFrame;
            step();
        }
    }

    // Over the given frames the tile strays from the anchor by at most the
    // amplitude (and by more than 60% of it), then settles back on it.
    void expectShakeAround(TileBase* tile, engine::Vec2 anchor, float amplitude, int frames) {
        float widest = 0.f;
        for (int i = 0; i < frames; ++i) {
            tick(kFrame);
            const engine::Vec2 p = tile->getPosition();
            // Takes the larger of the two axis offsets, not the distance, so the amplitude is a
            // bound for x and y separately.
            widest = std::max({widest, std::fabs(p.x - anchor.x), std::fabs(p.y - anchor.y)});
        }
        EXPECT_LE(widest, amplitude + 1e-3f);
        EXPECT_GT(widest, amplitude * 0.6f);
        tick(0.2);
        EXPECT_NEAR(tile->getPosition().x, anchor.x, 1e-3);
        EXPECT_NEAR(tile->getPosition().y, anchor.y, 1e-3);
    }

    // Reads the cells at the time of the call and keeps the given order, which matters for the
    // branches that go through the list in order. An empty cell gives a null entry.
    std::vector<TileBase*> cellsOf(std::vector<int> cells) {
        std::vector<TileBase*> out;
        for (int c : cells) out.push_back(board->GetTileFromGridAddress(c));
        return out;
    }

    static std::map<int, Removal> firstRemovals() {
        std::map<int, Removal> out;
        // emplace does not overwrite, so the first request for a cell wins and later ones are
        // dropped.
        for (const Removal& r : gRemovals) out.emplace(r.cell, r);
        return out;
    }

    // Cells whose removal was asked for, even if its delay has not run out. One frame after a
    // sweep starts, the whole line is already in here.
    static std::set<int> removedCells() {
        std::set<int> out;
        for (const Removal& r : gRemovals) out.insert(r.cell);
        return out;
    }

    // Looks only at tiles that a cell names; a swapped partner outside the grid is not seen.
    bool anyBusy() const {
        for (TileBase* t : board->cells)
            if (t && t->busyAction) return true;
        return false;
    }

    // Counts calls since the last clearCalls, which makeBoard does for each board.
    static size_t played(const std::string& file) {
        size_t n = 0;
        for (const auto& c : engine::AudioEngine::getInstance()->calls())
            if (c.op == "playEffect" && c.file == file) ++n;
        return n;
    }

    // The last cell is included: range(4, 76, 9) is column 4, from 4 over 13 and 22 down to 76,
    // nine cells.
    static std::vector<int> range(int first, int last, int stride) {
        std::vector<int> out;
        for (int c = first; c <= last; c += stride) out.push_back(c);
        return out;
    }
};

// A removal asked for from a delayed step: it goes between the expected time
// and the frames that the nested steps wait for their next update.
#define EXPECT_GOES_AT(removal, expected)                                                   \
    do {                                                                                   \
        EXPECT_GE((removal).goesAt(), (expected)-1e-3) << "cell " << (removal).cell;       \
        EXPECT_LE((removal).goesAt(), (expected) + 3.0 * kFrame + 1e-3) << "cell " << (removal).cell; \
    } while (0)

// ---------------------------------------------------------------- sweeps

struct SweepCase {
    // One direct call of a sweep. The base is added to the delay of each cell, and the expected
    // map lists only sample cells, since the count of nine is checked separately.
    const char* name;
    bool roll;
    int start;
    bool column;
    float base;
    std::map<int, float> expected;  // cell -> removal delay
};

TEST_F(ExplosionTest, SerialSweepsRemoveEachCellOfTheLineAtItsStep) {
    // On a row the rocket takes its own cell at base + 0.05 and adds 1/40 s per cell of distance:
    // from 12 that is 0.55, 0.575 for 11 and 13, and 0.675 for 17, five cells away. On a column
    // the start is base + 0.1, the direct neighbours go with it, and only then does the step
    // count: cell 75 is seven rows away, 0.6 + 6 * 0.025 = 0.75.
    const std::vector<SweepCase> cases = {
        {"rocket row from 12", false, 12, false, 0.5f, {{12, 0.55f}, {11, 0.575f}, {13, 0.575f}, {9, 0.625f}, {17, 0.675f}}},
        {"rocket column from 12", false, 12, true, 0.5f,
         {{3, 0.6f}, {12, 0.6f}, {21, 0.6f}, {30, 0.625f}, {39, 0.65f}, {75, 0.75f}}},
        {"roll row from the first cell", true, 9, false, 1.6f, {{9, 1.65f}, {10, 1.70f}, {11, 1.75f}, {17, 2.05f}}},
        {"roll column from the bottom", true, 76, true, 1.6f, {{76, 1.7f}, {67, 1.7f}, {58, 1.75f}, {4, 2.05f}}},
    };
    for (const SweepCase& sc : cases) {
        SCOPED_TRACE(sc.name);
        makeBoard();
        if (sc.roll) {
            // The roll goes one way from its start at 0.05 s per cell. Row cell 17 is eight cells
            // from 9, so 1.6 + 0.05 + 8 * 0.05 = 2.05. On the column the second cell shares the
            // first one's time: 76 and 67 at 1.7, 58 at 1.75.
            board->serialBijliExplosion(sc.start, sc.column ? 1 : 0, true, sc.base);
        } else {
            board->serialRocketExplosion(sc.start, sc.column ? 1 : 0, true, sc.base);
        }
        EXPECT_TRUE(gRemovals.empty()) << "removals wait for the next action update";
        tick(kFrame);
        const auto removals = firstRemovals();
        EXPECT_EQ(removals.size(), 9u);
        for (const auto& [cell, delay] : sc.expected) {
            ASSERT_TRUE(removals.count(cell)) << "cell " << cell;
            EXPECT_NEAR(removals.at(cell).delay, delay, 1e-4) << "cell " << cell;
            // The requests all come in the same frame; the stagger of the sweep lies in the delay
            // argument and not in the moment of the call.
            EXPECT_NEAR(removals.at(cell).calledAt, kFrame, 1e-6);
        }
        // Takes this case's board out of the scene before the next one is built.
        board->removeFromParent();
    }
}

TEST_F(ExplosionTest, SweepSkipsItemsCloudedTilesAndEmptyCells) {
    makeBoard();
    board->GetTileFromGridAddress(37)->clouded = true;
    board->GetTileFromGridAddress(39)->kind = 7;
    // The tile leaves both the container and the grid, so the sweep meets a null cell and not a
    // tile without a parent.
    board->GetTileFromGridAddress(41)->removeFromParent();
    board->setCellTile(41, nullptr);
    board->serialRocketExplosion(40, 0, true, 0.f);
    tick(kFrame);
    // Row 36 to 44 without 37, 39 and 41. Cells 36 and 44 are still hit, so a skipped cell does
    // not stop the sweep behind it.
    EXPECT_EQ(removedCells(), (std::set<int>{36, 38, 40, 42, 43, 44}));
}

TEST_F(ExplosionTest, RocketFlightShowsOnTheNextUpdateAndStays) {
    makeBoard();
    const size_t before = board->container->getChildrenCount();
    board->chakraMove(board->GetTileFromGridAddress(40), 2, 0.f, false);
    ASSERT_EQ(board->container->getChildrenCount(), before + 1);
    engine::Node* rocket = nullptr;
    // The flight is the skeleton animation among the container's children; the child count above
    // has shown that exactly one node was added.
    for (engine::Node* n : board->container->getChildren())
        if (dynamic_cast<engine::SkeletonAnimation*>(n)) rocket = n;
    ASSERT_NE(rocket, nullptr);
    // The rocket is hidden until its start step has run, even with a delay of 0.
    EXPECT_FALSE(rocket->isVisible());
    EXPECT_FLOAT_EQ(rocket->getRotation(), -90.f);
    tick(kFrame);
    EXPECT_TRUE(rocket->isVisible());
    tick(3.0);
    // The flight does not take its node out of the container when it ends.
    EXPECT_EQ(rocket->getParent(), board->container);
}

// ---------------------------------------------------------------- lines, bomb, roll

TEST_F(ExplosionTest, RocketClearsItsLineFromItsOwnCellOutwards) {
    struct Case {
        int type;
        std::vector<int> line;
        std::map<int, float> delays;
    };
    // These are the steps of the sweep test with a base of 0.8, the 0.5 passed in plus 0.3. Row:
    // 40 at 0.85, 39 one cell away at 0.875, both ends four cells away at 0.95. Column: 31 and 49
    // go with 40 at 0.9, and 76 follows at 0.9 + 3 * 0.025 = 0.975.
    const std::vector<Case> cases = {
        {1, range(36, 44, 1), {{40, 0.85f}, {39, 0.875f}, {44, 0.95f}, {36, 0.95f}}},
        {2, range(4, 76, 9), {{40, 0.9f}, {31, 0.9f}, {49, 0.9f}, {22, 0.925f}, {76, 0.975f}}},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.type);
        makeBoard();
        scene->points.clear();
        engine::AudioEngine::getInstance()->clearCalls();
        TileBase* rocket = powerup(40, cs.type);
        board->AnimateExplosion(rocket, cellsOf(cs.line), 0.5f);
        // The marks must be set inside the call itself. If they came with the first frame, the
        // board could see no busy tile and hand the turn back before the rocket has started.
        for (int c : cs.line) EXPECT_NE(board->GetTileFromGridAddress(c)->busyAction, nullptr) << c;
        EXPECT_EQ(played("sounds/powerups/powerup_rocket_01.ogg"), 1u);
        tick(kFrame);
        const auto removals = firstRemovals();
        EXPECT_EQ(removedCells(), std::set<int>(cs.line.begin(), cs.line.end()));
        for (const auto& [cell, delay] : cs.delays) EXPECT_NEAR(removals.at(cell).delay, delay, 1e-4) << cell;
        EXPECT_TRUE(scene->points.empty()) << "the rocket's points come with its delay";
        tick(0.5);
        ASSERT_FALSE(scene->points.empty());
        EXPECT_EQ(scene->points.front(), 120);
        tick(1.0);
        EXPECT_FALSE(anyBusy());
        // The rocket's 120 and 50 for each of the eight plain tiles.
        EXPECT_EQ(scene->total, 120 + 8 * 50);
        board->removeFromParent();
    }
}

TEST_F(ExplosionTest, BombRemovesItsListOneTileEvery60msThenItself) {
    makeBoard();
    TileBase* bomb = powerup(40, 4);
    // Radius 1 gives the 3 x 3 square around the bomb, with the bomb's own cell as one of the
    // nine.
    std::vector<TileBase*> square = board->FindSquare(bomb, 1);
    ASSERT_EQ(square.size(), 9u);
    board->AnimateExplosion(bomb, square, 0.f);
    EXPECT_EQ(played("sounds/powerups/powerup_chakra_01.ogg"), 1u);
    tick(1.2);

    std::vector<Removal> others;
    // Points into gRemovals, so it has to be used before the next tick, which may let the vector
    // grow and move its entries.
    const Removal* self = nullptr;
    for (const Removal& r : gRemovals) {
        if (r.cell == 40) self = &r;
        else others.push_back(r);
    }
    ASSERT_EQ(others.size(), 8u);
    // Ordered by the moment of removal, so index i below is the place in the chain and says
    // nothing about the cell.
    std::sort(others.begin(), others.end(), [](const Removal& a, const Removal& b) { return a.calledAt < b.calledAt; });
    for (size_t i = 0; i < others.size(); ++i) {
        EXPECT_FLOAT_EQ(others[i].delay, 0.f);
        EXPECT_GOES_AT(others[i], 0.06 * static_cast<double>(i + 1));
        if (i > 0) {
            // 0.06 s is 3.6 frames, so a single gap comes out as a few whole frames, and one frame
            // of tolerance is needed.
            EXPECT_NEAR(others[i].goesAt() - others[i - 1].goesAt(), 0.06, kFrame + 1e-3);
        }
    }
    ASSERT_NE(self, nullptr);
    // The bomb waits 0.1 s for each entry of its list and then shrinks for 0.15 s: nine entries
    // give 1.05 s, well after the eighth tile at 0.48 s.
    EXPECT_GOES_AT(*self, 0.1 * 9 + 0.15);
    // 250, not the 120 of the score rules, plus 50 for each plain tile.
    ASSERT_FALSE(scene->points.empty());
    EXPECT_EQ(scene->points.front(), 250);
    tick(1.0);
    EXPECT_EQ(scene->total, 250 + 8 * 50);
    EXPECT_FALSE(anyBusy());
}

TEST_F(ExplosionTest, BombShakesHarderForMoreThanTenTiles) {
    // Ten and eleven tiles are the two sides of the limit. The lower bound of 60% tells the
    // strengths apart: at 175 the bomb must stray by more than 105, which a shake of 100 cannot
    // reach.
    for (const auto& [count, amplitude] : std::vector<std::pair<int, float>>{{10, 100.f}, {11, 175.f}}) {
        SCOPED_TRACE(count);
        makeBoard();
        TileBase* bomb = powerup(40, 4);
        std::vector<TileBase*> list = cellsOf(range(30, 30 + count - 1, 1));
        const engine::Vec2 anchor = bomb->getPosition();
        board->AnimateExplosion(bomb, list, 0.f);
        expectShakeAround(bomb, anchor, amplitude, 36 * 4);
        board->removeFromParent();
    }
}

TEST_F(ExplosionTest, RollIgnoresTheDelayAndSweepsFromTheEnd) {
    makeBoard();
    TileBase* roll = powerup(40, 6);
    // The 0.5 must not show up in the result. The start cell goes at 1.7, that is the roll's own
    // 1.6 plus the column's 0.1; with the delay added it would be 2.2. The sweep begins at cell
    // 76, the end of the column, and not at the roll in cell 40.
    board->AnimateExplosion(roll, cellsOf(range(4, 76, 9)), 0.5f);
    EXPECT_EQ(engine::AudioEngine::getInstance()->callCount("playEffect"), 0u) << "the roll is silent";
    tick(kFrame);
    const auto removals = firstRemovals();
    EXPECT_EQ(removedCells(), std::set<int>({4, 13, 22, 31, 40, 49, 58, 67, 76}));
    EXPECT_NEAR(removals.at(76).delay, 1.7f, 1e-4);
    EXPECT_NEAR(removals.at(4).delay, 2.05f, 1e-4);
    tick(3.0);
    EXPECT_EQ(scene->total, 8 * 50) << "types 5 and 6 add no points of their own";
}

// ---------------------------------------------------------------- colour and target

TEST_F(ExplosionTest, FlowerpotSendsMissilesThenDestroysItsTargetsInCellOrder) {
    // The finale hangs on the last impact, expected at 2.5 + 0.47 = 2.97 s. The tests with two,
    // four and five targets to destroy use this same time.
    makeBoard();
    TileBase* pot = powerup(40, 8);
    const std::vector<int> targets = {2, 20, 55, 61, 80};
    board->AnimateExplosion(pot, cellsOf(targets), 0.f);
    EXPECT_EQ(played("sounds/powerups/powerup_flowerpot_01.ogg"), 1u);
    tick(kFrame);
    ASSERT_FALSE(scene->points.empty());
    EXPECT_EQ(scene->points.front(), 120);
    tick(2.9);
    // The clock stands at about 2.92 s here, just before that impact, and the targets are still
    // marked busy.
    EXPECT_TRUE(gRemovals.empty()) << "nothing goes before the last impact";
    EXPECT_TRUE(anyBusy());
    tick(1.0);

    const auto removals = firstRemovals();
    ASSERT_TRUE(removals.count(40));
    // The pot's removal is asked for at the impact with a delay of 0.2, so it goes at 3.17 s,
    // between its second and third target.
    EXPECT_FLOAT_EQ(removals.at(40).delay, 0.2f);
    EXPECT_GOES_AT(removals.at(40), 2.5 + 0.47 + 0.2);
    for (size_t i = 0; i < targets.size(); ++i) {
        ASSERT_TRUE(removals.count(targets[i])) << targets[i];
        // The targets follow 0.12 s after the impact and then 0.05 s apart: cell 2 at 3.09 s, cell
        // 80 as the fifth at 3.29 s.
        EXPECT_GOES_AT(removals.at(targets[i]), 2.5 + 0.47 + 0.12 + 0.05 * static_cast<double>(i));
    }
    tick(1.0);
    EXPECT_FALSE(anyBusy());
}

TEST_F(ExplosionTest, FlowerpotWithoutTargetsStillShowsAndGoes) {
    makeBoard();
    TileBase* pot = powerup(40, 8);
    board->AnimateExplosion(pot, {}, 0.f);
    tick(2.1);
    // The request is already in the log at 2.1 s although the pot is due at 2.2 s, because the
    // last part of the wait is the delay argument.
    ASSERT_EQ(gRemovals.size(), 1u);
    EXPECT_EQ(gRemovals[0].cell, 40);
    EXPECT_GOES_AT(gRemovals[0], 2.2);
    EXPECT_EQ(scene->total, 120);
}

TEST_F(ExplosionTest, FlowerpotSkipsEmptyCellsOfAWholeBoardList) {
    makeBoard();
    TileBase* pot = powerup(40, 8);
    std::vector<TileBase*> list = cellsOf({3, 5});
    // An empty cell between two targets and one at the end of the list: neither may stop the
    // missiles for the others.
    list.insert(list.begin() + 1, nullptr);
    list.push_back(nullptr);
    board->AnimateExplosion(pot, list, 0.f);
    tick(5.0);
    EXPECT_EQ(removedCells(), (std::set<int>{3, 5, 40}));
}

TEST_F(ExplosionTest, FlowerpotOfAComboTurnsItsTargetsIntoPowerups) {
    makeBoard();
    TileBase* pot = powerup(40, 8);
    board->selectedTile = pot;
    board->swapPartnerTile = powerup(41, 1);
    // The combo flag decides between the two endings: with it the targets are converted, without
    // it they are destroyed.
    board->comboSwap = true;
    std::vector<TileBase*> list = cellsOf({10, 20});
    // The type is set on the targets beforehand, and the conversion builds the power-up that it
    // finds there.
    for (TileBase* t : list) t->powerupType = 4;
    board->AnimateExplosion(pot, list, 0.f);
    tick(4.0);
    for (TileBase* t : list) {
        EXPECT_EQ(t->kind, 2);
        EXPECT_TRUE(t->isPowerup);
        EXPECT_EQ(t->getChildByTag(1), nullptr) << "no highlight while converting";
    }
    EXPECT_EQ(removedCells(), (std::set<int>{40}));
    // A converted tile counts as a created power-up of its type, once per target.
    EXPECT_EQ(board->createdPowerupCounts[4], 2);
}

TEST_F(ExplosionTest, TwoShotHitsItsTargetAndFreesItselfAtOnce) {
    makeBoard();
    TileBase* shot = powerup(40, 64);
    TileBase* target = board->GetTileFromGridAddress(7);
    board->AnimateExplosion(shot, cellsOf({7}), 0.3f);
    EXPECT_EQ(played("sounds/powerups/powerup_twoshot_01.ogg"), 1u);
    EXPECT_NE(shot->busyAction, nullptr);
    // The mark must be gone by about 0.35 s, long before the hit at 0.74 s: the shot's own cell
    // does not wait for its target.
    tick(0.3 + 3 * kFrame);
    EXPECT_EQ(shot->busyAction, nullptr);
    EXPECT_FALSE(shot->isVisible());
    tick(0.5);
    // Only the target is soft deleted. The shot's tile hides itself and never appears in the log.
    ASSERT_EQ(gRemovals.size(), 1u);
    EXPECT_EQ(gRemovals[0].cell, 7);
    EXPECT_GOES_AT(gRemovals[0], 0.3 + 0.44);
    // The shot flashes where it stood; the target shows the flash and the blast.
    bool flashAtShot = false;
    for (engine::Node* n : board->container->getChildren()) {
        auto* p = dynamic_cast<engine::ParticleSystem*>(n);
        if (p && p->getFileName() == "particle_systems/PowerUpFX/FX_2ShotFlash.plist" &&
            p->getPosition().equals(board->getCellPosition(40)))
            flashAtShot = true;
    }
    EXPECT_TRUE(flashAtShot);
    // Collected as a set, so a second system with the same file on the target would not be
    // noticed.
    std::set<std::string> onTarget;
    for (engine::Node* n : target->getChildren())
        if (auto* p = dynamic_cast<engine::ParticleSystem*>(n)) onTarget.insert(p->getFileName());
    EXPECT_EQ(onTarget, (std::set<std::string>{"particle_systems/PowerUpFX/FX_2ShotFlash.plist",
                                               "particle_systems/PowerUpFX/FX_2ShotExplosion.plist"}));
    EXPECT_EQ(scene->points.front(), 150);
}

TEST_F(ExplosionTest, TwoShotWithoutATargetLeavesItsTileAlone) {
    makeBoard();
    TileBase* shot = powerup(40, 64);
    board->AnimateExplosion(shot, {}, 0.f);
    EXPECT_EQ(played("sounds/powerups/powerup_twoshot_01.ogg"), 1u);
    tick(1.0);
    // With no target the sound still plays, but the tile is neither hidden nor removed and brings
    // no points.
    EXPECT_TRUE(shot->isVisible());
    EXPECT_TRUE(gRemovals.empty());
    EXPECT_EQ(scene->total, 0);
}

// ---------------------------------------------------------------- combinations

TEST_F(ExplosionTest, LineAndLineBecomeARowAndAColumnRocket) {
    makeBoard();
    TileBase* a = powerup(40, 103);
    TileBase* b = orphanPowerup(40, 2);  // the swapped partner shares the combination cell
    board->selectedTile = a;
    board->swapPartnerTile = b;
    board->comboSwap = true;
    std::vector<TileBase*> cross = cellsOf(range(36, 44, 1));
    // The column adds its cells without 40, which the row has already put in, so the list holds 17
    // different tiles.
    for (int c : range(4, 76, 9))
        if (c != 40) cross.push_back(board->GetTileFromGridAddress(c));
    board->AnimateExplosion(a, cross, 0.f);
    // The combination is undone into two plain rockets: the tile with the code becomes the row
    // rocket and its partner the column rocket. Each then runs the normal branch with its own
    // sound and its own 120 points.
    EXPECT_EQ(a->powerupType, 1);
    EXPECT_EQ(b->powerupType, 2);
    EXPECT_EQ(played("sounds/blank_placeholder.ogg"), 1u);
    EXPECT_EQ(played("sounds/powerups/powerup_rocket_01.ogg"), 2u);
    tick(kFrame);
    std::set<int> expected;
    for (int c : range(36, 44, 1)) expected.insert(c);
    for (int c : range(4, 76, 9)) expected.insert(c);
    EXPECT_EQ(removedCells(), expected);
    tick(2.0);
    EXPECT_EQ(std::count(scene->points.begin(), scene->points.end(), 120), 2);
}

TEST_F(ExplosionTest, LineAndLineWithoutItsPartnerFiresOnlyTheRowRocket) {
    makeBoard();
    TileBase* a = powerup(40, 102);
    board->selectedTile = a;
    board->swapPartnerTile = nullptr;
    // The list is empty, yet the full row is cleared below: a rocket's sweep takes its cells from
    // the tile's grid address and not from the list.
    board->AnimateExplosion(a, {}, 0.f);
    EXPECT_EQ(a->powerupType, 1);
    EXPECT_EQ(played("sounds/powerups/powerup_rocket_01.ogg"), 1u);
    tick(kFrame);
    EXPECT_EQ(removedCells(), std::set<int>({36, 37, 38, 39, 40, 41, 42, 43, 44}));
}

TEST_F(ExplosionTest, LineAndBombOnTheEdgeSweepsTwoColumnsAndThreeRows) {
    makeBoard();
    TileBase* a = powerup(36, 105);  // column 0, row 4
    board->selectedTile = a;
    board->swapPartnerTile = nullptr;  // a missing partner is skipped
    board->AnimateExplosion(a, {}, 0.2f);
    tick(0.2 + kFrame);
    // Cell 36 is column 0 of row 4, so there is no column to its left. Columns 0 and 1 give 18
    // cells, rows 3 to 5 give 27, and the six shared ones leave 39.
    std::set<int> expected;
    for (int r = 0; r < 9; ++r) expected.insert({r * 9, r * 9 + 1});
    for (int row : {3, 4, 5})
        for (int c = 0; c < 9; ++c) expected.insert(row * 9 + c);
    EXPECT_EQ(removedCells(), expected);
    const auto removals = firstRemovals();
    // Cell 37 is hit twice: by the row from 36, one step away, at 0.05 + 0.025, and by column 1,
    // which starts there at 0.1. The smaller delay is the row's.
    EXPECT_NEAR(smallestDelay(37), 0.05f + 1.f / 40.f, 1e-4) << "row through the cell";
    // Cell 27 begins the sweep of row 3 and goes 0.05 s after the 0.2 passed in, so here the
    // call's own delay counts as well.
    EXPECT_GE(earliest(27), 0.2 + 0.05 - 1e-3);
    EXPECT_LE(earliest(27), 0.2 + 0.05 + 3.0 * kFrame + 1e-3);
    tick(kFrame);
    // The combination tile is hidden and flagged for deletion once its sweeps are under way.
    EXPECT_TRUE(a->deleteNow);
    EXPECT_FALSE(a->isVisible());
}

TEST_F(ExplosionTest, BombAndBombShrinksAfterTheListAndRemovesItsCell) {
    makeBoard();
    TileBase* a = powerup(40, 108);
    TileBase* b = powerup(41, 4);
    board->selectedTile = a;
    board->swapPartnerTile = b;
    // The bomb shakes around the tile named here, so the field has to be set before the call.
    board->moveTargetTile = b;
    std::vector<TileBase*> square = board->FindSquare(a, 2);
    ASSERT_EQ(square.size(), 25u);
    board->AnimateExplosion(a, square, 0.1f);
    tick(2.4);
    const auto removals = firstRemovals();
    EXPECT_EQ(removals.size(), 25u);
    ASSERT_TRUE(removals.count(40));
    // Its own cell comes at a fixed 2.15 s after the delay, 2.25 s in all, and the tick to 2.4 s
    // just covers it.
    EXPECT_GOES_AT(removals.at(40), 0.1 + 2.15);
}

TEST_F(ExplosionTest, ColourAndBombPutsThePartnerBackAsABomb) {
    makeBoard();
    TileBase* a = orphanPowerup(40, 8);
    TileBase* b = powerup(40, 112);
    board->selectedTile = a;
    board->swapPartnerTile = b;
    // Makes the flowerpot convert its targets into the bombs set on them below and not destroy
    // them.
    board->comboSwap = true;
    board->detonatedTiles = {a, b};
    std::vector<TileBase*> list = cellsOf({2, 11, 29, 60, 70});
    for (TileBase* t : list) t->powerupType = 4;
    board->AnimateExplosion(b, list, 0.f);
    EXPECT_EQ(b->powerupType, 4);
    // The partner keeps the cell as an ordinary bomb. It also leaves detonatedTiles, so it no
    // longer counts as already set off.
    EXPECT_EQ(board->GetTileFromGridAddress(40), b);
    EXPECT_TRUE(board->detonatedTiles.empty());
    tick(4.0);
    for (TileBase* t : list) EXPECT_EQ(t->kind, 2) << t->GetGridAddress();
}

TEST_F(ExplosionTest, ColourCombinationWithoutSwappedTilesDoesNothingMore) {
    makeBoard();
    TileBase* a = powerup(40, 109);
    board->selectedTile = nullptr;
    board->swapPartnerTile = nullptr;
    board->AnimateExplosion(a, cellsOf({1, 2}), 0.f);
    // The combination's own sound comes before the check for the swapped tiles, so it is heard
    // even when nothing follows.
    EXPECT_EQ(played("sounds/blank_placeholder.ogg"), 1u);
    EXPECT_EQ(played("sounds/powerups/powerup_flowerpot_01.ogg"), 0u);
    tick(1.0);
    EXPECT_TRUE(gRemovals.empty());
}

TEST_F(ExplosionTest, TargetAndBombGivesTheTwoShotToTheTargetTile) {
    makeBoard();
    TileBase* a = orphanPowerup(40, 64);
    TileBase* b = powerup(40, 168);
    board->selectedTile = a;
    board->swapPartnerTile = b;
    board->comboSwap = true;
    TileBase* picked = board->GetTileFromGridAddress(5);
    picked->powerupType = 4;
    board->AnimateExplosion(b, {picked}, 0.f);
    // Here the first swapped tile is the two-shot, so the tile with the code falls back to a bomb
    // and is marked for destruction. The mirrored order is tested further down, where the code's
    // tile becomes the shot.
    EXPECT_EQ(b->powerupType, 4);
    EXPECT_TRUE(b->markedForDestruction);
    EXPECT_EQ(played("sounds/powerups/powerup_twoshot_01.ogg"), 1u);
    tick(1.0);
    EXPECT_EQ(picked->kind, 2) << "the combo flag turns the target into a power-up";
    EXPECT_EQ(scene->points.front(), 150);
}

TEST_F(ExplosionTest, TargetAndTargetShootsOnlyTheTargetsItHas) {
    for (size_t count : {3u, 1u, 0u}) {
        SCOPED_TRACE(count);
        makeBoard();
        TileBase* a = powerup(40, 228);
        TileBase* b = powerup(41, 64);
        board->selectedTile = a;
        board->swapPartnerTile = b;
        std::vector<TileBase*> list = cellsOf({70, 60, 50});
        // Cuts the list to its first entries: with a count of 1 only cell 70 is left, with 0 both
        // shots have nothing to hit.
        list.resize(count);
        board->AnimateExplosion(a, list, 0.f);
        EXPECT_FALSE(b->isVisible());
        tick(1.6);
        const auto removals = firstRemovals();
        EXPECT_EQ(removals.size(), count);
        const double times[] = {0.46, 0.64, 0.94};
        for (size_t i = 0; i < count; ++i) {
            // Targets are taken from the back of the list. With three of them cell 50 goes at 0.46
            // s, 60 at 0.64 s and 70 at 0.94 s; with one, cell 70 takes the first time.
            const int cell = list[count - 1 - i]->GetGridAddress();
            ASSERT_TRUE(removals.count(cell));
            EXPECT_GOES_AT(removals.at(cell), times[i]);
        }
        // Must also hold with no targets at all, where a mark left on either swapped tile would
        // keep the board waiting.
        EXPECT_FALSE(anyBusy());
        board->removeFromParent();
    }
}

// ---------------------------------------------------------------- common rules

TEST_F(ExplosionTest, SimulationOnlyRemovesThePowerupAndAddsItsPoints) {
    makeBoard();
    TileBase* bomb = powerup(40, 4);
    std::vector<TileBase*> square = board->FindSquare(bomb, 1);
    CoreLibrary::simulation = true;
    const auto before = board->getNumberOfRunningActions();
    board->AnimateExplosion(bomb, square, 0.f);
    EXPECT_EQ(removedCells(), (std::set<int>{40}));
    // Simulation adds the 120 of the score rules, not the 250 that a bomb brings in play. The
    // other eight tiles of the square are not deleted here.
    EXPECT_EQ(scene->points, (std::vector<int>{120}));
    EXPECT_EQ(board->getNumberOfRunningActions(), before);
    EXPECT_EQ(bomb->getNumberOfRunningActions(), 0u);
    // Nothing runs that could clear a mark later, so none may be set.
    for (TileBase* t : square) EXPECT_EQ(t->busyAction, nullptr);
}

TEST_F(ExplosionTest, MarkingSkipsUnbreakableAndNonHittableTiles) {
    makeBoard();
    TileBase* bomb = powerup(40, 4);
    std::vector<TileBase*> list = cellsOf({30, 31, 32});
    list[1]->kind = 5;
    list[2]->kind = 7;
    list.push_back(nullptr);
    board->AnimateExplosion(bomb, list, 0.f);
    EXPECT_NE(list[0]->busyAction, nullptr);
    // Kinds 5 and 7 get no mark: the explosion does not remove them, so a mark on them might never
    // be cleared. The null entry is skipped as well.
    EXPECT_EQ(list[1]->busyAction, nullptr);
    EXPECT_EQ(list[2]->busyAction, nullptr);
}

TEST_F(ExplosionTest, UnknownTypesAreRemovedAtOnceWithoutSound) {
    for (int type : {3, 1000, -1}) {
        SCOPED_TRACE(type);
        makeBoard();
        engine::AudioEngine::getInstance()->clearCalls();
        TileBase* t = board->GetTileFromGridAddress(40);
        t->powerupType = type;
        board->AnimateExplosion(t, {}, 0.f);
        // The removal comes inside the call, without a tick and with a delay of 0.
        ASSERT_EQ(gRemovals.size(), 1u);
        EXPECT_FLOAT_EQ(gRemovals[0].delay, 0.f);
        EXPECT_TRUE(t->markedForDestruction);
        EXPECT_EQ(played("sounds/powerups/powerup_rocket_01.ogg"), 0u);
        board->removeFromParent();
    }
}

TEST_F(ExplosionTest, ImmediateEmissionAlwaysEnds) {
    engine::ParticleSystem* slow = engine::ParticleSystem::createWithTotalParticles(40);
    slow->setEmissionRate(0.f);
    ExplosionFx::emitAtOnce(slow);
    // At a rate of 0 no particle would ever fall due, so the call has to fill the system up to its
    // total of 40 and not wait for the rate.
    EXPECT_EQ(slow->getParticleCount(), 40);

    engine::ParticleSystem* busy = engine::ParticleSystem::createWithTotalParticles(40);
    busy->setEmissionRate(100.f);
    ExplosionFx::emitAtOnce(busy);
    // With a rate above 0 a single particle is emitted in the call and the rest is left to the
    // normal updates.
    EXPECT_EQ(busy->getParticleCount(), 1);

    engine::ParticleSystem* missing = ExplosionFx::particle("particle_systems/none/missing.plist", 1.f);
    ExplosionFx::emitAtOnce(missing);
    // A system whose file cannot be found has nothing to emit; the call must still return, with a
    // count of 0.
    EXPECT_EQ(missing->getParticleCount(), 0);
}

// ---------------------------------------------------------------- premium

class PremiumTest : public ExplosionTest {
protected:
    void SetUp() override {
        ExplosionTest::SetUp();
        // makeBoard still clears the first scene's counters: keep it alive
        // after the premium scene replaces it.
        firstScene = scene;
        premiumScene = PremiumScene::make();
        engine::Director::getInstance()->replaceScene(premiumScene);
        // Gives the director a step to change over to the new scene before a board is added to it.
        step();
    }
    void TearDown() override {
        firstScene.reset();
        ExplosionTest::TearDown();
    }
    // makeBoard calls this through the virtual, so the recording tiles and the helpers above work
    // on a board that belongs to the premium scene.
    void buildBoard(int w, int h) override {
        setLayout(w, h, {});
        board = LayerGameGrid::create();
        premiumScene->addChild(board);
        board->InitGrid2();
        board->setScene(premiumScene);
    }
    Player* player() { return GameManager::getInstance()->getPlayer(); }
    // The slot is kept in two places, the scene's answer to getCurrPremPowerup and the board's own
    // field, and both must agree before the mode is switched on. Slot 1 is the hammer, 2 and 3 are
    // the rockets and 4 is the swap.
    void arm(int slot) {
        premiumScene->slot = slot;
        board->premiumSlot = slot;
        board->setPremPowerupMode(true);
    }
    // Counts the exact amount only, so the 50s of the plain tiles do not disturb it.
    int count(int points) const {
        return static_cast<int>(std::count(premiumScene->points.begin(), premiumScene->points.end(), points));
    }
    PremiumScene* premiumScene = nullptr;
    engine::RefPtr<velmora_test::FakeGameScene> firstScene;
};

TEST_F(PremiumTest, ThePowerupTileIsReportedToTheObjectiveButNotASwappedTile) {
    makeBoard();
    TileBase* rocket = powerup(40, 1);
    premiumScene->objective.updates.clear();
    board->AnimateExplosion(rocket, {}, 0.f);
    ASSERT_EQ(premiumScene->objective.updates.size(), 1u);
    EXPECT_EQ(premiumScene->objective.updates[0], std::vector<TileBase*>{rocket});

    player()->addItem(7, 1);
    arm(4);
    // Under objective type 3 the swap's tile would be reported through the path rule, so the type
    // is set to another value for this check.
    CoreLibrary::ObjectiveType = 1;
    TileBase* a = board->GetTileFromGridAddress(10);
    a->kind = 2;  // reported for its kind, unless it is the premium swap's tile
    premiumScene->objective.updates.clear();
    board->AnimateExplosion(a, {board->GetTileFromGridAddress(11)}, 0.f);
    EXPECT_TRUE(premiumScene->objective.updates.empty());
}

TEST_F(PremiumTest, SimulationScoresOnlyThePremiumRocketAndUsesNoItem) {
    for (const auto& [slot, points] : std::vector<std::pair<int, int>>{{1, 0}, {2, 120}, {3, 120}, {4, 0}}) {
        SCOPED_TRACE(slot);
        makeBoard();
        // makeBoard clears only the first scene's counters, and the points of the slot before
        // would still be here.
        premiumScene->points.clear();
        player()->addItem(ExplosionBranches::premiumItemId(slot), 1);
        const int held = player()->getItemCount(ExplosionBranches::premiumItemId(slot));
        arm(slot);
        CoreLibrary::simulation = true;
        TileBase* t = board->GetTileFromGridAddress(40);
        board->AnimateExplosion(t, {}, 0.f);
        // Switched off before the next board is built, and before an expectation could end the
        // case.
        CoreLibrary::simulation = false;
        EXPECT_EQ(premiumScene->points, points > 0 ? std::vector<int>{points} : std::vector<int>{});
        EXPECT_EQ(player()->getItemCount(ExplosionBranches::premiumItemId(slot)), held);
        board->removeFromParent();
    }
}

TEST_F(PremiumTest, ColourAndColourShakesTheScreenThroughItsFinale) {
    makeBoard();
    TileBase* a = powerup(40, 116);
    TileBase* b = orphanPowerup(40, 8);
    board->selectedTile = a;
    board->swapPartnerTile = b;
    // Without the combo flag the four targets are destroyed and not turned into power-ups.
    board->comboSwap = false;  // the list of 116 clears it
    const std::vector<int> targets = {3, 30, 60, 77};
    board->AnimateExplosion(a, cellsOf(targets), 0.f);
    EXPECT_FALSE(a->isVisible()) << "the swapped tile that holds the code is hidden";
    bool comboAnimation = false;
    tick(0.2);
    // The animation is looked for on the partner, since the tile that holds the code is hidden and
    // could not show it.
    for (engine::Node* n : b->getChildren())
        if (auto* anim = dynamic_cast<engine::SkeletonAnimation*>(n))
            comboAnimation = anim->getCurrentAnimationName(0) == "combo_animation";
    EXPECT_TRUE(comboAnimation);
    tick(5.0);
    const double lastImpact = 2.5 + 0.47;
    ASSERT_EQ(premiumScene->shakeStarts.size(), 1u);
    // The shake starts 0.37 s after the last impact at 2.97 s, that is at 3.34 s.
    EXPECT_GE(premiumScene->shakeStarts[0], lastImpact + 0.37 - 1e-3);
    EXPECT_LE(premiumScene->shakeStarts[0], lastImpact + 0.37 + 4 * kFrame);
    ASSERT_EQ(premiumScene->shakeStops.size(), 1u);
    // The fourth target goes at 2.97 + 0.12 + 0.15 = 3.24 s, and the shake stops 0.45 s later, at
    // 3.69 s.
    const double lastDestroy = lastImpact + 0.12 + 0.05 * 3;
    EXPECT_GE(premiumScene->shakeStops[0], lastDestroy + 0.45 - 1e-3);
    EXPECT_LE(premiumScene->shakeStops[0], lastDestroy + 0.45 + 4 * kFrame);
    for (int c : targets) EXPECT_TRUE(removedCells().count(c)) << c;
}

TEST_F(PremiumTest, HammerUsesOneItemAndBreaksItsTileAfterTheStrike) {
    makeBoard();
    player()->addItem(6, 3);
    arm(1);
    TileBase* t = board->GetTileFromGridAddress(22);
    board->AnimateExplosion(t, {t}, 0.f);
    // The item is taken in the call itself, before the strike lands, and the slot's icon is
    // refreshed once.
    EXPECT_EQ(player()->getItemCount(6), 2);
    EXPECT_EQ(premiumScene->refreshed, (std::vector<int>{1}));
    EXPECT_EQ(played("sounds/powerups/powerup_broom_01.ogg"), 1u);
    tick(0.6);
    ASSERT_EQ(gRemovals.size(), 1u);
    EXPECT_FLOAT_EQ(gRemovals[0].delay, 1.0f);
    // The strike lands at 0.5 s and asks for the removal with a delay of 1.0, so the tile goes at
    // 1.5 s.
    EXPECT_GOES_AT(gRemovals[0], 1.5);
    tick(2.0);
    EXPECT_EQ(player()->getItemCount(6), 2) << "one use, one item";
    EXPECT_EQ(premiumScene->total, 50) << "the hammer itself scores nothing";
}

TEST_F(PremiumTest, SwapHoldsItsTileForOneSecondThenFreesTheBoard) {
    makeBoard();
    player()->addItem(7, 1);
    arm(4);
    TileBase* a = board->GetTileFromGridAddress(30);
    TileBase* b = board->GetTileFromGridAddress(31);
    board->AnimateExplosion(a, {b}, 0.f);
    EXPECT_EQ(player()->getItemCount(7), 0);
    tick(0.95);
    // Both swapped tiles hold their mark until 1 s, so the board cannot hand the turn back while
    // they are still moving.
    EXPECT_NE(a->busyAction, nullptr);
    EXPECT_NE(b->busyAction, nullptr);
    EXPECT_EQ(played("sounds/powerups/powerup_tile_swap_01.ogg"), 1u);
    tick(0.1);
    EXPECT_FALSE(anyBusy());
    // The swap only moves tiles, so freeing the board must not go along with a deletion.
    EXPECT_TRUE(gRemovals.empty());
}

TEST_F(PremiumTest, RocketRollsItsRowAndAdds150AfterTwoSeconds) {
    makeBoard();
    player()->addItem(3, 2);
    arm(2);
    TileBase* t = board->GetTileFromGridAddress(40);
    // Both flags are cleared first, so that finding them set at the end shows that the rocket did
    // it.
    board->hazardStepDue = false;
    board->conveyorStepDue = false;
    board->AnimateExplosion(t, {}, 0.f);
    EXPECT_EQ(player()->getItemCount(3), 1);
    EXPECT_FALSE(board->isInPremPowerupMode());
    // The tile becomes the row roll of type 5 and the premium mode ends within the call, while the
    // sweep itself is still to come.
    EXPECT_EQ(t->powerupType, 5);
    EXPECT_EQ(engine::AudioEngine::getInstance()->callCount("playEffect"), 0u) << "the premium rocket is silent";
    tick(1.9);
    EXPECT_EQ(count(150), 0);
    EXPECT_EQ(removedCells(), std::set<int>({36, 37, 38, 39, 40, 41, 42, 43, 44}));
    // 1.6 + 0.05, with the start at cell 36 although the tapped tile is 40.
    EXPECT_NEAR(firstRemovals().at(36).delay, 1.65f, 1e-4) << "the roll starts at the row's first cell";
    tick(0.2);
    // The points come once, between 1.9 and 2.1 s; by then the turn's hazard and conveyor steps
    // are due again.
    EXPECT_EQ(count(150), 1);
    EXPECT_TRUE(board->hazardStepDue);
    EXPECT_TRUE(board->conveyorStepDue);
    EXPECT_EQ(player()->getItemCount(3), 1);
}

// ---------------------------------------------------------------- edge cases

TEST_F(ExplosionTest, CombinationSoundComesBeforeTheSoundsOfItsSteps) {
    const std::string blank = "sounds/blank_placeholder.ogg";
    const std::string rocket = "sounds/powerups/powerup_rocket_01.ogg";
    struct Case {
        int code;
        int partner;
        std::vector<std::string> sounds;
    };
    // Each code is listed with the type of its partner and the full order of sounds. Bomb + bomb
    // (108) and target + target (228) add no sound of their own after the first one.
    const std::vector<Case> cases = {
        {103, 2, {blank, rocket, rocket}},
        {116, 8, {blank, "sounds/powerups/powerup_flowerpot_01.ogg"}},
        {165, 64, {blank, "sounds/powerups/powerup_twoshot_01.ogg"}},
        {108, 4, {blank}},
        {228, 64, {blank}},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.code);
        makeBoard();
        TileBase* a = powerup(40, cs.code);
        board->selectedTile = a;
        board->swapPartnerTile = orphanPowerup(40, cs.partner);
        board->moveTargetTile = board->swapPartnerTile;
        // Set for the codes other than 116, where the swap leaves it cleared.
        board->comboSwap = cs.code != 116;
        board->AnimateExplosion(a, cellsOf({5}), 0.f);
        std::vector<std::string> sounds;
        for (const auto& c : engine::AudioEngine::getInstance()->calls())
            if (c.op == "playEffect") sounds.push_back(c.file);
        EXPECT_EQ(sounds, cs.sounds);
        board->removeFromParent();
    }
}

TEST_F(ExplosionTest, BombsShakeAroundTheirAnchorWithTheirAmplitude) {
    struct Case {
        const char* name;
        int type;
        bool swipeArmed;
        bool bombIsTarget;  // else the bomb is the swap's source tile
        float amplitude;
    };
    const std::vector<Case> cases = {
        {"the target of a tapped swap shakes where its source was", 4, true, true, 100.f},
        {"the source of a tapped swap shakes where its target was", 4, true, false, 100.f},
        {"bomb + bomb shakes around the swap's target tile", 108, false, false, 150.f},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.name);
        makeBoard();
        TileBase* bomb = powerup(40, cs.type);
        TileBase* other = powerup(41, 4);
        board->selectedTile = bomb;
        board->swapPartnerTile = other;
        board->swipeArmed = cs.swipeArmed;
        board->moveTargetTile = cs.bombIsTarget ? bomb : other;
        // The bomb takes one role of the swap and its partner the other. In each case the shake
        // must centre on the partner's position in cell 41, although the bomb stands in 40.
        board->moveSourceTile = cs.bombIsTarget ? other : bomb;
        const engine::Vec2 anchor = other->getPosition();
        board->AnimateExplosion(bomb, cellsOf({30, 31}), 0.f);
        // The first move leaves from the bomb's own cell.
        tick(0.07 + kFrame);
        // The move from cell 40 over to the anchor has been left out above, since its distance
        // would count as part of the shake.
        expectShakeAround(bomb, anchor, cs.amplitude, 35 * 5);
        board->removeFromParent();
    }
}

TEST_F(ExplosionTest, BombWithOnlyItsOwnCellGoesAfterItsShrink) {
    makeBoard();
    TileBase* bomb = powerup(40, 4);
    board->AnimateExplosion(bomb, {bomb}, 0.2f);
    // One entry in the list gives 0.2 + 0.1 + 0.15 = 0.45 s, which is frame 27. The first tick
    // ends at frame 26 and the second at frame 29.
    const double due = 0.2 + 0.1 * 1 + 0.15;
    tick(due - kFrame);
    EXPECT_TRUE(gRemovals.empty()) << "nothing before the shrink has ended";
    EXPECT_NE(bomb->busyAction, nullptr);
    tick(3 * kFrame);
    ASSERT_EQ(gRemovals.size(), 1u) << "the empty removal chain takes nothing else";
    EXPECT_EQ(gRemovals[0].cell, 40);
    EXPECT_GOES_AT(gRemovals[0], due);
    EXPECT_EQ(bomb->busyAction, nullptr);
}

TEST_F(ExplosionTest, TwoShotHoldsItsTileUntilJustAfterItsDelay) {
    makeBoard();
    TileBase* shot = powerup(40, 64);
    board->AnimateExplosion(shot, cellsOf({7}), 0.3f);
    tick(0.3 - kFrame);
    EXPECT_NE(shot->busyAction, nullptr);
    EXPECT_TRUE(shot->isVisible());
    EXPECT_TRUE(scene->points.empty());
    tick(3 * kFrame);
    EXPECT_EQ(shot->busyAction, nullptr);
    EXPECT_FALSE(shot->isVisible());
    EXPECT_EQ(scene->points, (std::vector<int>{150}));
    // The target goes 0.44 s after the delay.
    tick(0.44 - 4 * kFrame);
    EXPECT_TRUE(gRemovals.empty());
    tick(4 * kFrame);
    ASSERT_EQ(gRemovals.size(), 1u);
    EXPECT_EQ(gRemovals[0].cell, 7);
}

TEST_F(ExplosionTest, FlowerpotFreesAFrostedTargetOfEveryFrostLayer) {
    makeBoard();
    board->AddFrosting(20, 2);
    ASSERT_NE(board->getFrostTile(20), nullptr);
    TileBase* frost = board->getFrostTile(20);
    // Keeps the frost alive after the board lets go of it, so that its children can still be
    // counted below.
    engine::RefPtr<TileBase> keepFrost(frost);
    ASSERT_GT(frost->getChildrenCount(), 0u);
    TileBase* pot = powerup(40, 8);
    TileBase* frosted = board->GetTileFromGridAddress(20);
    board->AnimateExplosion(pot, cellsOf({20, 30}), 0.f);
    // The finale starts with the last impact, at 2.5 + 0.47 s.
    tick(2.5 + 0.47 + 0.12 - kFrame);
    // Cell 20 is the first target in order and comes 0.12 s after the impact; both of its layers
    // are still there just before that.
    EXPECT_EQ(board->getFrostTile(20), frost);
    tick(0.2);
    EXPECT_EQ(board->getFrostTile(20), nullptr) << "both layers go at once";
    EXPECT_EQ(frost->getChildrenCount(), 0u);
    ASSERT_TRUE(firstRemovals().count(20));
    // The frosted tile is removed in the same step as its frost, without a further delay.
    EXPECT_FLOAT_EQ(firstRemovals().at(20).delay, 0.f);
    tick(0.4);
    EXPECT_NEAR(frosted->getScale(), 0.01f, 1e-3) << "the frosted target shrinks";
}

TEST_F(ExplosionTest, TargetAndBombWithTheBombAsTheFirstSwappedTile) {
    makeBoard();
    TileBase* a = orphanPowerup(40, 4);
    TileBase* b = powerup(40, 168);
    board->selectedTile = a;
    board->swapPartnerTile = b;
    board->comboSwap = true;
    board->detonatedTiles = {a, b};
    TileBase* picked = board->GetTileFromGridAddress(5);
    picked->powerupType = 4;
    board->AnimateExplosion(b, {picked}, 0.f);
    EXPECT_EQ(b->powerupType, 64) << "the tile holding the code carries the two-shot";
    // The mirror of the earlier target and bomb test. The selected tile is the bomb this time, so
    // it takes over cell 40 from the tile with the code, which flies off as the two-shot.
    EXPECT_EQ(a->powerupType, 4);
    EXPECT_TRUE(a->markedForDestruction);
    EXPECT_EQ(board->GetTileFromGridAddress(40), a) << "the bomb goes back into the cell";
    EXPECT_TRUE(board->detonatedTiles.empty());
    EXPECT_EQ(played("sounds/powerups/powerup_twoshot_01.ogg"), 1u);
    tick(1.0);
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(picked->kind, 2);
    EXPECT_EQ(scene->points.front(), 150);
}

TEST_F(ExplosionTest, LineBombBombBombAndTargetTargetAddNoPointsOfTheirOwn) {
    for (int code : {105, 108, 228}) {
        SCOPED_TRACE(code);
        makeBoard();
        TileBase* a = powerup(40, code);
        TileBase* b = orphanPowerup(40, code == 228 ? 64 : 4);
        board->selectedTile = a;
        board->swapPartnerTile = b;
        board->moveTargetTile = a;
        board->comboSwap = true;
        // Bomb + bomb gets its full 5 x 5 square, since it removes the tiles of its list. The line
        // sweeps take their cells from the grid address.
        std::vector<TileBase*> list = code == 108 ? board->FindSquare(a, 2) : cellsOf({10, 20, 70});
        board->AnimateExplosion(a, list, 0.f);
        tick(4.0);
        std::set<int> plain = removedCells();
        plain.erase(40);  // the combination's own power-up scores nothing when it goes
        ASSERT_FALSE(plain.empty());
        // For 228 that is three targets and 150 points, for 108 the 24 tiles around the centre and
        // 1200. A bonus for the combination itself would show up as a surplus.
        EXPECT_EQ(scene->total, 50 * static_cast<int>(plain.size())) << "only the hit tiles' own points";
        board->removeFromParent();
    }
}

TEST_F(ExplosionTest, FlowerpotOfAComboConvertsEachTargetRightAfterItsImpact) {
    makeBoard();
    TileBase* pot = powerup(40, 8);
    board->selectedTile = pot;
    board->swapPartnerTile = orphanPowerup(40, 109);
    board->comboSwap = true;
    std::vector<TileBase*> list = cellsOf({2, 20, 55, 61, 80});
    for (TileBase* t : list) t->powerupType = 1;
    board->AnimateExplosion(pot, list, 0.f);
    auto converted = [&list] {
        size_t n = 0;
        for (TileBase* t : list)
            if (t->kind == 2) ++n;
        return n;
    };
    // Missiles leave every 0.5 s; each target turns 0.47 s after its missile.
    double now = 0.0;
    for (size_t i = 1; i <= list.size(); ++i) {
        // The first target turns at 0.97 s, the second at 1.47 s and the fifth at 2.97 s.
        const double due = 0.5 * static_cast<double>(i) + 0.47;
        tick(due - kFrame - now);
        EXPECT_EQ(converted(), i - 1) << "just before target " << i;
        tick(3 * kFrame);
        EXPECT_EQ(converted(), i) << "just after target " << i;
        // The two ticks together end two frames after the due time; carrying that on keeps the
        // next wait from drifting.
        now = due + 2 * kFrame;
    }
    tick(1.0);
    // The rebuild as a power-up frees each target.
    for (TileBase* t : list) EXPECT_EQ(t->busyAction, nullptr);
    EXPECT_EQ(removedCells(), (std::set<int>{40})) << "no finale while converting";
}

TEST_F(PremiumTest, HammerOnAPowerupSetsItOffHalfASecondLater) {
    makeBoard();
    player()->addItem(6, 2);
    // Compared with the count before the strike, because the player may already own some of these
    // items.
    const int held = player()->getItemCount(6);
    arm(1);
    TileBase* rocket = powerup(40, 1);
    board->AnimateExplosion(rocket, {rocket}, 0.f);
    board->setPremPowerupMode(false);  // as the input code does after the call
    EXPECT_EQ(player()->getItemCount(6), held - 1);
    // Stops at frame 29, one before the strike at 0.5 s; the next tick ends at frame 32.
    tick(0.5 - kFrame);
    EXPECT_EQ(played("sounds/powerups/powerup_rocket_01.ogg"), 0u);
    tick(3 * kFrame);
    EXPECT_EQ(played("sounds/powerups/powerup_rocket_01.ogg"), 1u) << "the strike sets the rocket off";
    tick(2.0);
    EXPECT_EQ(removedCells(), std::set<int>({36, 37, 38, 39, 40, 41, 42, 43, 44}));
    for (const Removal& r : gRemovals) EXPECT_NE(r.delay, 1.0f) << "no hammer deletion of cell " << r.cell;
    EXPECT_EQ(player()->getItemCount(6), held - 1);
}

TEST_F(PremiumTest, HammerThatHitsNothingStillUsesOneItem) {
    makeBoard();
    player()->addItem(6, 1);
    const int held = player()->getItemCount(6);
    arm(1);
    board->AnimateExplosion(board->GetTileFromGridAddress(40), {}, 0.f);
    tick(2.0);
    EXPECT_EQ(player()->getItemCount(6), held - 1);
    // Cell 40 itself is not in the list, so the hammer leaves it standing. The item goes with the
    // call and not with a hit.
    EXPECT_TRUE(gRemovals.empty());
}

TEST_F(PremiumTest, PathLevelsReportThePremiumTileAgain) {
    // The player reads the experiment defaults; run alone, this test must make it first.
    player();
    ASSERT_TRUE(QXPManager::getInstance()->getExperimentVariableBool("HINT_OBJECTIVE_HIGHPRIORITY"));
    struct Case {
        int slot;
        int kind;
        size_t reports;
    };
    // The swap's tile only through the path rule; a power-up under the hammer
    // both for its kind and through the path rule.
    for (const Case& cs : std::vector<Case>{{4, 1, 1u}, {1, 2, 2u}}) {
        SCOPED_TRACE(cs.slot);
        makeBoard();
        CoreLibrary::ObjectiveType = 3;
        player()->addItem(ExplosionBranches::premiumItemId(cs.slot), 1);
        arm(cs.slot);
        TileBase* t = board->GetTileFromGridAddress(30);
        t->kind = cs.kind;
        premiumScene->objective.updates.clear();
        board->AnimateExplosion(t, {board->GetTileFromGridAddress(31)}, 0.f);
        EXPECT_EQ(premiumScene->objective.updates.size(), cs.reports);
        for (const auto& update : premiumScene->objective.updates) EXPECT_EQ(update, std::vector<TileBase*>{t});
        // The objective type is a static that the other tests share, so it is put back before the
        // next case.
        CoreLibrary::ObjectiveType = 1;
        board->removeFromParent();
    }
}

// ---------------------------------------------------------------- whole turns

// Every power-up and every pair of swapped power-ups on a sample level, set
// off by a move, in play and in level simulation: the turn is handed back,
// and only once no tile holds a busy action any more.
class ExplosionTurnTest : public BoardTest, public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override {
        // The flag is static as well; left on, it would turn the tests that follow into
        // simulations.
        CoreLibrary::simulation = false;
        BoardTest::TearDown();
    }

    LayerGameGrid* freshLevel() {
        if (board) board->removeFromParent();
        // The mode has to be set before the level is built, so that the board is set up and
        // settled in the mode under test.
        CoreLibrary::simulation = GetParam();
        board = buildLevel(8);
        scene->total = 0;
        if (GameState* state = scene->getGameState()) state->UpdateMovesDone(-50);
        return board;
    }

    TileBase* makePowerup(int cell, int type) {
        TileBase* t = board->GetTileFromGridAddress(cell);
        // Only a regular tile is converted. The callers assert that the result is not null, so a
        // changed sample level shows up here and not as a stalled turn.
        if (!t || t->kind != 1) return nullptr;
        t->powerupType = type;
        t->isPowerup = true;
        // Comes after the type has been set, since the tile is rebuilt as the power-up named
        // there.
        t->makePowerup(false);
        return t;
    }

    // Steps frames until the turn is back; fails when it is handed back while
    // a tile still waits on its busy action.
    void expectTurnEnds(const std::string& what) {
        SCOPED_TRACE(what);
        bool handedBackBusy = false;
        // The limit of 3600 frames is one minute of play; it turns a stalled turn into a failure
        // and not into an endless loop.
        for (int i = 0; i < 60 * 60 && board->turnInProgress; ++i) {
            step();
            // Tested only in the frame in which the turn comes back, as a mark set or cleared
            // later says nothing about the hand-back. Simulation sets no marks.
            if (!board->turnInProgress && !CoreLibrary::simulation) {
                for (TileBase* t : board->cells)
                    if (t && t->busyAction) handedBackBusy = true;
            }
        }
        EXPECT_FALSE(board->turnInProgress) << "the turn stalled";
        EXPECT_FALSE(handedBackBusy) << "handed back while a tile was busy";
        EXPECT_TRUE(board->settleTurn()) << "the board did not settle";
    }
};

TEST_P(ExplosionTurnTest, EverySinglePowerupGoesOffAndHandsTheTurnBack) {
    for (int type : {1, 2, 4, 5, 6, 8, 64}) {
        freshLevel();
        // Row 3, column 3: far enough inside for the neighbour at a + 1 to exist.
        const int a = 3 * board->width + 3;
        ASSERT_NE(makePowerup(a, type), nullptr);
        board->settleTurn();
        Move move;
        move.fromCell = a;
        move.fromType = type;
        if (type == 8) move.toCell = a + 1;  // the colour power-up goes off by a swap
        TileBase* from = board->GetTileFromGridAddress(a);
        board->selectedTile = nullptr;
        board->OnTileWasSelected(from, type == 8);
        if (type == 8) board->OnTileWasSelected(board->GetTileFromGridAddress(a + 1), true);
        // A simulated turn may run to its end inside the selection call, so there it can already
        // be over.
        EXPECT_TRUE(board->turnInProgress || CoreLibrary::simulation) << type;
        expectTurnEnds("type " + std::to_string(type));
        EXPECT_GT(scene->total, 0) << "type " << type << " scored nothing";
        // Only the address is compared, because the tile itself may be gone by now.
        EXPECT_NE(board->GetTileFromGridAddress(a), from) << "type " << type << " stayed on its cell";
    }
}

TEST_P(ExplosionTurnTest, EveryPairOfSwappedPowerupsGoesOffAndHandsTheTurnBack) {
    const int types[] = {1, 2, 4, 8, 64};
    // 25 ordered pairs: 1 + 4 and 4 + 1 are played separately, since it matters which tile is
    // selected first and which one ends up holding the code. Only 64 + 64 adds up to the 128 left
    // out of the score check.
    for (int x : types) {
        for (int y : types) {
            freshLevel();
            const int a = 3 * board->width + 3;
            ASSERT_NE(makePowerup(a, x), nullptr);
            ASSERT_NE(makePowerup(a + 1, y), nullptr);
            board->settleTurn();
            board->selectedTile = nullptr;
            // The true marks the selection as a swap; the second call completes it and starts the
            // turn.
            board->OnTileWasSelected(board->GetTileFromGridAddress(a), true);
            board->OnTileWasSelected(board->GetTileFromGridAddress(a + 1), true);
            expectTurnEnds("combination " + std::to_string(x) + " + " + std::to_string(y));
            // Target + target adds no points of its own, and this scene's
            // missing objective offers it no targets.
            if (x + y != 128) {
                EXPECT_GT(scene->total, 0) << x << " + " << y << " scored nothing";
            }
        }
    }
}

TEST_P(ExplosionTurnTest, PremiumHammerThroughTheBoardUsesOneItem) {
    freshLevel();
    Player* player = GameManager::getInstance()->getPlayer();
    player->addItem(6, 2);
    const int held = player->getItemCount(6);
    const int a = 3 * board->width + 3;
    TileBase* t = board->GetTileFromGridAddress(a);
    ASSERT_EQ(t->kind, 1);
    board->premiumSlot = 1;
    board->setPremPowerupMode(true);
    board->OnTileWasSelected(t, false);
    expectTurnEnds("hammer");
    EXPECT_FALSE(board->isInPremPowerupMode());
    // In simulation the premium presentation is not run and nothing is used.
    EXPECT_EQ(player->getItemCount(6), CoreLibrary::simulation ? held : held - 1);
    if (!CoreLibrary::simulation) {
        EXPECT_NE(board->GetTileFromGridAddress(a), t) << "the hammer broke its tile";
    }
}

TEST_P(ExplosionTurnTest, PremiumRocketThroughTheBoardUsesOneItemAndEndsTheTurn) {
    for (int slot : {2, 3}) {
        SCOPED_TRACE(slot);
        freshLevel();
        Player* player = GameManager::getInstance()->getPlayer();
        const int item = ExplosionBranches::premiumItemId(slot);
        player->addItem(item, 2);
        const int held = player->getItemCount(item);
        const int a = 3 * board->width + 3;
        TileBase* t = board->GetTileFromGridAddress(a);
        ASSERT_EQ(t->kind, 1);
        board->premiumSlot = slot;
        board->setPremPowerupMode(true);
        board->OnTileWasSelected(t, false);
        expectTurnEnds("rocket");
        EXPECT_EQ(player->getItemCount(item), CoreLibrary::simulation ? held : held - 1);
        EXPECT_NE(board->GetTileFromGridAddress(a), t) << "the rocket's tile has gone";
        // 120 is the bound for both modes: simulation adds just that for the rocket, while play
        // adds 150 and the points of the row.
        EXPECT_GE(scene->total, 120);
    }
}

TEST_P(ExplosionTurnTest, PremiumSwapThroughTheBoardUsesOneItemAndEndsTheTurn) {
    freshLevel();
    Player* player = GameManager::getInstance()->getPlayer();
    player->addItem(7, 2);
    const int held = player->getItemCount(7);
    const int a = 3 * board->width + 3;
    board->premiumSlot = 4;
    board->setPremPowerupMode(true);
    board->OnTileWasSelected(board->GetTileFromGridAddress(a), false);
    // The second tap picks the neighbour to change places with; the item is used once for the
    // pair.
    board->OnTileWasSelected(board->GetTileFromGridAddress(a + 1), false);
    board->toggleGamePlay(false);  // the swap's own steps hand the turn back
    expectTurnEnds("swap");
    EXPECT_EQ(player->getItemCount(7), CoreLibrary::simulation ? held : held - 1);
}

INSTANTIATE_TEST_SUITE_P(PlayAndSimulation, ExplosionTurnTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // The returned name becomes part of the test's name, which GoogleTest
                             // requires to be unique within the suite and made of letters, digits
                             // and underscores.
                             return info.param ? std::string("Simulation") : std::string("Play");
                         });

}  // namespace
}  // namespace velmora_test
