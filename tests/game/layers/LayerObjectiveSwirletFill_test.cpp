/*
 * Checks the pattern-filling objective and its panel on two sample levels, one with colours alone
 * and one that also has items. Collected tiles go to the objective, whose counters say how many
 * pieces of each kind are still missing; the panel turns those counters into visible sprites.
 * Sprites are grouped by kind, and within a kind they fill in index order. The tests drive time by
 * hand to check flights, hints, the arrival bounce and the closing celebration, and finally that
 * the panel gives up its textures.
 */
#include "game/layers/LayerObjectiveSwirletFill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/standins/SkeletonAnimation.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameState.h"
#include "game/layers/LayerGameGrid.h"
#include "game/model/Level.h"
#include "game/objectives/ObjectiveSwirletFill.h"
#include "game/tiles/TileBase.h"
#include "game/utils/UIUtils.h"
#include "tests/game/objectives/ObjectiveHostFixture.h"

namespace {

using velmora_test::ObjectiveHostTest;

constexpr int kFillLevel = 7;   // pattern 11: 4 blue, 4 red, 4 green
constexpr int kItemLevel = 11;  // pattern 12: 3 blue, 3 orange, 3 yellow, items 1 and 2

class LayerObjectiveSwirletFillTest : public ObjectiveHostTest {
protected:
    // The sample levels must be loaded before one is chosen, and the level chosen before start,
    // because the panel creates its sprites for that level.
    void startLevel(int level) {
        loadSampleLevels();
        Level::loadLevel(level);
        fill = host->start<ObjectiveSwirletFill>();
        board = host->grid;
        panel = dynamic_cast<LayerObjectiveSwirletFill*>(host->panel);
        ASSERT_NE(panel, nullptr);
    }
    // Counts the visible flag alone, so a hinted sprite counts even while its opacity is 0.
    int visibleCount(int kind) const {
        const auto& sprites = panel->pieceSprites[static_cast<size_t>(kind)];
        return static_cast<int>(std::count_if(sprites.begin(), sprites.end(), [](engine::Sprite* s) { return s->isVisible(); }));
    }
    // Picks the first n tiles of kind 1 that have no sparkle, recolours them and reports them in
    // one update. Setting the sparkle also marks them as used, so a second call takes other tiles.
    // If fewer than n qualify, fewer are collected.
    void collect(int colour, int n) {
        std::vector<TileBase*> tiles;
        for (int a = 0; a < board->cellCount() && static_cast<int>(tiles.size()) < n; ++a) {
            TileBase* t = board->GetTileFromGridAddress(a);
            if (!t || t->kind != 1 || t->hasSparkle) continue;
            t->hasSparkle = true;
            t->colour = colour;
            tiles.push_back(t);
        }
        fill->update(tiles);
    }

    ObjectiveSwirletFill* fill = nullptr;
    LayerObjectiveSwirletFill* panel = nullptr;
};

TEST_F(LayerObjectiveSwirletFillTest, OneHiddenSpritePerPieceTheLevelAsksFor) {
    startLevel(kFillLevel);
    // The index is the kind: 0 is blue, 1 red and 3 green. Kind 2 is not asked for on this level
    // and gets no sprites.
    const int expected[12] = {4, 4, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(static_cast<int>(panel->pieceSprites[static_cast<size_t>(k)].size()), expected[k]) << "kind " << k;
        EXPECT_EQ(visibleCount(k), 0);
    }
    // File numbers start at 1 while sprite indices start at 0, so index 2 uses the file ending in
    // 3.
    EXPECT_EQ(panel->pieceSprites[0][2]->getTextureFile(), "Swirlets/Swirlet_11/Swirlet_11_B_3.png");
    EXPECT_EQ(panel->pieceSprites[3][0]->getTextureFile(), "Swirlets/Swirlet_11/Swirlet_11_G_1.png");
    EXPECT_FLOAT_EQ(panel->pieceSprites[1][0]->getGlobalZOrder(), 201.f);
    EXPECT_FLOAT_EQ(panel->patternBoard->getGlobalZOrder(), 195.f);
    EXPECT_TRUE(panel->pointers.empty());  // no items on this level
}

TEST_F(LayerObjectiveSwirletFillTest, PiecesAppearWhenTheirFlightsEnd) {
    startLevel(kFillLevel);
    collect(0, 2);
    // The objective has the tiles already, but the pieces stay hidden until the flights land,
    // between 1.1 s and 1.3 s.
    run(1.1);
    EXPECT_EQ(visibleCount(0), 0);
    run(0.2);
    EXPECT_EQ(visibleCount(0), 2);
    EXPECT_TRUE(panel->pieceSprites[0][0]->isVisible());
    EXPECT_TRUE(panel->pieceSprites[0][1]->isVisible());
    EXPECT_EQ(panel->pieceSprites[0][1]->getOpacity(), 255);
    // More pieces than asked: every sprite shows, no more.
    host->state->objectiveCounters[0] = -3;
    panel->checkAndUpdateSprites();
    EXPECT_EQ(visibleCount(0), 4);
}

TEST_F(LayerObjectiveSwirletFillTest, AHintBlinksTheNextMissingPiecesOfItsColour) {
    startLevel(kFillLevel);
    // With 4 asked and 3 missing, sprite 0 is in place. A hint for two pieces therefore takes
    // sprites 1 and 2 and leaves 3 hidden.
    host->state->objectiveCounters[0] = 3;  // one blue piece in place
    panel->checkAndUpdateSprites();
    panel->checkColorAndShowHint(0, 2);
    EXPECT_TRUE(panel->pieceSprites[0][1]->isVisible());
    EXPECT_TRUE(panel->pieceSprites[0][2]->isVisible());
    // A hinted sprite is made visible at zero opacity and then fades in, which is why the flag and
    // the opacity are checked separately.
    EXPECT_EQ(panel->pieceSprites[0][1]->getOpacity(), 0);
    EXPECT_FALSE(panel->pieceSprites[0][3]->isVisible());
    run(0.35);
    EXPECT_GT(panel->pieceSprites[0][1]->getOpacity(), 200);
    // By 1.3 s the blink is over and the sprite is hidden again, because its piece is still
    // missing.
    run(0.95);
    EXPECT_FALSE(panel->pieceSprites[0][1]->isVisible());
    EXPECT_TRUE(panel->pieceSprites[0][0]->isVisible());  // the piece in place stays

    panel->checkColorAndShowHint(1, 10);  // more than exist: only those that do
    EXPECT_EQ(visibleCount(1), 4);
    panel->checkColorAndShowHint(2, 3);  // a colour the pattern does not ask for
    EXPECT_EQ(visibleCount(2), 0);
    // This kind has no sprites on the level, so the call has nothing to show and only has to
    // return.
    panel->checkColorAndShowHint(7, 3);
    // Goes through the objective instead of the panel, and must reach the same green sprites.
    fill->showHintSprite(3, 1);
    EXPECT_EQ(visibleCount(3), 1);
}

TEST_F(LayerObjectiveSwirletFillTest, AnArrivalBouncesThePattern) {
    startLevel(kFillLevel);
    const float s = UIUtils::getScaleFactor();
    // Set by hand in place of a real flight; a single step must consume the flag.
    fill->butterflyArrived = true;
    step();
    EXPECT_FALSE(fill->butterflyArrived);
    run(0.3);
    // Partway through the bounce the scale is off its resting value, 0.99 of the UI scale factor,
    // and 0.9 s after the step it is exactly back.
    EXPECT_NE(panel->patternBoard->getScale(), s * 0.99f);
    run(0.6);
    EXPECT_FLOAT_EQ(panel->patternBoard->getScale(), s * 0.99f);
}

TEST_F(LayerObjectiveSwirletFillTest, TheCelebrationEndsTheLevelOnceSixPointFourSecondsAfterTheWin) {
    startLevel(kFillLevel);
    // These are the exact amounts the level asks for: four each of kinds 0, 1 and 3.
    collect(0, 4);
    collect(1, 4);
    collect(3, 4);
    // The win counts as soon as the updates are made, before a step has run and while the pieces
    // have yet to land.
    ASSERT_TRUE(fill->hasWon());
    step();
    EXPECT_TRUE(panel->winStarted);
    EXPECT_TRUE(fill->boardSettled);
    run(6.3);
    EXPECT_EQ(host->levelEnds, 0);
    run(0.2);
    EXPECT_EQ(host->levelEnds, 1);
    EXPECT_EQ(visibleCount(0), 4);
    EXPECT_EQ(panel->boardLight->getOpacity(), 0);  // faded in, then out again
    run(5.0);
    EXPECT_EQ(host->levelEnds, 1);
    // The host's count and the panel's own are both checked, so a repeated call by the panel would
    // show up even if the host ignored it.
    EXPECT_EQ(panel->levelEndCalls, 1);
}

TEST_F(LayerObjectiveSwirletFillTest, ItemLevelsPointAtTheirEndCells) {
    startLevel(kItemLevel);
    EXPECT_EQ(panel->pointers.size(), CoreLibrary::itemEndInfo.size());
    for (engine::Node* p : panel->pointers) {
        auto* skeleton = dynamic_cast<engine::SkeletonAnimation*>(p);
        ASSERT_NE(skeleton, nullptr);
        EXPECT_EQ(skeleton->getCurrentAnimationName(0), "animation");
        EXPECT_FLOAT_EQ(p->getGlobalZOrder(), 128.f);
    }
    EXPECT_EQ(panel->pieceSprites[6].size(), 1u);
    EXPECT_EQ(panel->pieceSprites[6][0]->getTextureFile(), "Swirlets/Swirlet_12/Swirlet_12_I1_1.png");
    // Item pieces lie between the pattern board at 195 and the colour pieces at 201.
    EXPECT_FLOAT_EQ(panel->pieceSprites[6][0]->getGlobalZOrder(), 199.f);
}

TEST_F(LayerObjectiveSwirletFillTest, LeavingReleasesThePanelsTextures) {
    startLevel(kFillLevel);
    auto* cache = engine::TextureCache::getInstance();
    ASSERT_FALSE(panel->loadedTextures.empty());
    // Confirms that the textures are cached now; otherwise finding them absent at the end would
    // prove nothing.
    EXPECT_NE(cache->getTextureForKey("bg/Swirlet_BG.png"), nullptr);
    EXPECT_NE(cache->getTextureForKey("Swirlets/Swirlet_11/Swirlet_11_R_4.png"), nullptr);
    panel->removeFromParent();
    // The host must not keep pointing at a panel that has just left the tree.
    host->panel = nullptr;
    for (const char* file : {"bg/Swirlet_BG.png", "bg/Swirlet_BGGlow.png", "Swirlets/Swirlet_11/Swirlet_11_R_4.png"})
        EXPECT_EQ(cache->getTextureForKey(file), nullptr) << file;
}

}  // namespace
