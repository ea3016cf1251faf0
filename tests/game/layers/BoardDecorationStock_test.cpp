// The board's fixed pictures kept from one board to the next: reused only
// where a fresh build would make the very same picture, and a board built
// from kept pictures looks exactly like a fresh one.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/layers/BoardDecorationStock.h"
#include "game/layers/LayerGameGrid.h"
#include "game/tiles/TileBase.h"
#include "support/EngineTest.h"
#include "tests/game/layers/SimulationFixture.h"

namespace {

class BoardDecorationStockTest : public velmora_test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SpriteFrameCache::getInstance()->setPermissive(true);
    }
    static engine::SpriteFrame* frame(const std::string& name) {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
    // A stock holding, as spare, three pictures: two on cell 3, one on cell 4.
    void makeSpare() {
        BoardDecorationStock first;
        first.startRecording(BoardDecorationStock());
        const char* names[3] = {"border_outer_T.png", "bg_tile_dark.png", "bg_tile_light.png"};
        const int cells[3] = {3, 3, 4};
        for (int i = 0; i < 3; ++i) {
            made[i] = engine::Sprite::createWithSpriteFrame(frame(names[i]));
            first.keep(made[i], cells[i]);
        }
        engine::AutoreleasePool::current().clear();
        spare = first.handOver();
        EXPECT_FALSE(first.isRecording());
    }

    engine::Sprite* made[3] = {};
    BoardDecorationStock spare;
};

TEST_F(BoardDecorationStockTest, ReusesThePicturesInTheOrderTheyWereMade) {
    makeSpare();
    BoardDecorationStock next;
    next.startRecording(std::move(spare));
    ASSERT_TRUE(next.isRecording());
    EXPECT_EQ(next.spareCount(), 3u);
    EXPECT_EQ(next.reuse(3, frame("border_outer_T.png")), made[0]);
    // No frame at all: nothing was kept for it, and the stock stays.
    EXPECT_EQ(next.reuse(3, nullptr), nullptr);
    EXPECT_EQ(next.reuse(3, frame("bg_tile_dark.png")), made[1]);
    EXPECT_EQ(next.reuse(4, frame("bg_tile_light.png")), made[2]);
    EXPECT_EQ(next.reuse(5, frame("bg_tile_dark.png")), nullptr);
    EXPECT_EQ(next.recordedCount(), 3u);
    // Only the stock holds them.
    for (engine::Sprite* s : made) EXPECT_EQ(s->getReferenceCount(), 1u);
}

TEST_F(BoardDecorationStockTest, AnyDifferenceFromAFreshPictureDropsTheRest) {
    struct Case {
        const char* what;
        int address;
        const char* frameName;
        std::function<void(engine::Sprite*)> touch;
    };
    engine::Node* parent = nullptr;
    // Set by the case that keeps a reference of its own: every other picture
    // may be gone once the stock lets it go, and is not read again.
    bool heldHere = false;
    const std::vector<Case> cases = {
        {"another cell", 4, "border_outer_T.png", [](engine::Sprite*) {}},
        {"another frame", 3, "border_inner_T.png", [](engine::Sprite*) {}},
        {"still on a parent", 3, "border_outer_T.png", [&](engine::Sprite* s) { parent->addChild(s); }},
        {"another owner", 3, "border_outer_T.png",
         [&](engine::Sprite* s) {
             s->retain();
             heldHere = true;
         }},
        {"faded", 3, "border_outer_T.png", [](engine::Sprite* s) { s->setOpacity(10); }},
        {"hidden", 3, "border_outer_T.png", [](engine::Sprite* s) { s->setVisible(false); }},
        {"turned", 3, "border_outer_T.png", [](engine::Sprite* s) { s->setRotation(90.f); }},
        {"tagged", 3, "border_outer_T.png", [](engine::Sprite* s) { s->setTag(7); }},
    };
    for (const Case& c : cases) {
        parent = engine::Node::create();
        parent->retain();
        heldHere = false;
        makeSpare();
        c.touch(made[0]);
        BoardDecorationStock next;
        next.startRecording(std::move(spare));
        EXPECT_EQ(next.reuse(c.address, frame(c.frameName)), nullptr) << c.what;
        EXPECT_EQ(next.spareCount(), 0u) << c.what;
        EXPECT_EQ(next.reuse(3, frame("bg_tile_dark.png")), nullptr) << c.what;
        EXPECT_EQ(next.recordedCount(), 0u) << c.what;
        if (heldHere) made[0]->release();
        parent->release();
    }
}

// What a test can read of a node and its children (tiles by kind and
// colour: their running ids differ from board to board).
void describe(std::ostringstream& out, engine::Node* n, int depth) {
    out << std::string(static_cast<size_t>(depth) * 2, ' ');
    auto* tile = dynamic_cast<TileBase*>(n);
    if (tile) {
        out << "tile " << tile->kind << ' ' << tile->colour << " picture " << (tile->sprite != nullptr);
    } else if (auto* s = dynamic_cast<engine::Sprite*>(n)) {
        out << s->getSpriteFrameName() << ' ' << s->getTextureFile() << ' ' << s->getContentSize().width << ' '
            << s->getTextureRect().size.height << " refs " << s->getReferenceCount();
    } else {
        out << "node";
    }
    out << " at " << n->getPosition().x << ',' << n->getPosition().y << " scale " << n->getScaleX() << ','
        << n->getScaleY() << " z " << n->getLocalZOrder() << ',' << n->getGlobalZOrder() << " tag "
        << (tile ? 0 : n->getTag()) << " anchor " << n->getAnchorPoint().x << ',' << n->getAnchorPoint().y
        << " seen " << n->isVisible() << ' ' << int(n->getOpacity()) << " colour " << int(n->getColor().r)
        << " turned " << n->getRotation() << " running " << n->isRunning() << " actions "
        << n->getNumberOfRunningActions() << '\n';
    for (engine::Node* c : n->getChildren()) describe(out, c, depth + 1);
}

std::string describe(LayerGameGrid* board) {
    std::ostringstream out;
    for (engine::Node* n : board->container->getChildren()) describe(out, n, 0);
    return out.str();
}

using BoardDecorationReuseTest = SimulationFixture;

TEST_F(BoardDecorationReuseTest, ABoardFromKeptPicturesIsTheFreshBoard) {
    struct Play {
        int level;
        uint32_t seed;
    };
    // The same level again, then other layouts (the kept pictures stop
    // fitting part-way) and back.
    const Play plays[] = {{24, 1}, {24, 1}, {24, 2}, {8, 1}, {16, 2}, {24, 3}};
    int previousLevel = 0;
    for (const Play& p : plays) {
        // Fresh: a simulation of its own, nothing kept.
        std::string fresh;
        std::vector<int32_t> freshSnapshot;
        int freshMoves = 0;
        {
            BoardSimulation alone;
            ASSERT_TRUE(alone.start(p.level, p.seed));
            engine::AutoreleasePool::current().clear();
            fresh = describe(alone.board());
            freshMoves = alone.playRandomUntilEnd(200);
            freshSnapshot = alone.snapshot();
            alone.stop();
        }
        engine::Sprite* before = sim.board() ? sim.board()->cellTouchNodes[40] : nullptr;
        ASSERT_TRUE(sim.start(p.level, p.seed));
        // Past the frame the board was built in, as the fresh one was
        // described (the autorelease pool holds new sprites until then).
        engine::AutoreleasePool::current().clear();
        EXPECT_EQ(describe(sim.board()), fresh) << "level " << p.level << " seed " << p.seed;
        if (p.level == previousLevel) {
            EXPECT_EQ(sim.board()->cellTouchNodes[40], before) << "the kept background was not reused";
        }
        previousLevel = p.level;
        EXPECT_EQ(sim.playRandomUntilEnd(200), freshMoves) << "level " << p.level;
        EXPECT_EQ(sim.snapshot(), freshSnapshot) << "level " << p.level;
    }
}

}  // namespace
