/*
 * Checks how the map is built for the player's level: which pieces its window holds, where they
 * stack, which nodes, stars and planes they carry, and where the pointer and the scroll position
 * end up. Most tests set the progress, show or create a map, and compare it with the window state
 * shared through CoreLibrary (mapStartIndex, levelStartIndex, mapInfoArray, mapMovement) and
 * max_height. That state is global and is rewritten when another map is built, so it must be read
 * before the next one. Paging and a renderer reset replace the scene, which shows after the next
 * frame.
 */
#include <gtest/gtest.h>

#include "SceneMapFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/standins/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace {

using velmora_test::SceneMapTest;

// The planes are children of the scrolled content, not of the map: tag 14 pages to the next window
// and tag 15 to the previous one.
bool hasPlane(SceneMap* map, int tag) {
    return map->getScrollView()->getInnerContainer()->getChildByTag(tag) != nullptr;
}

// What a player's level should give. firstPiece counts from 1, levelStartIndex is the number of
// levels before the first node, and lastNode is the last level that has a node. Level 25 gives 24
// and 42, so its nodes are levels 25 to 42.
struct WindowCase {
    int level;
    int firstPiece;
    bool previous;
    bool next;
    int levelStartIndex;
    int lastNode;
};

class SceneMapWindowTest : public SceneMapTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(SceneMapWindowTest, WindowAndPlanesFollowThePlayersLevel) {
    const WindowCase c = GetParam();
    // Wins everything below the level, so that the case's level is the one the player stands on.
    winUpTo(c.level - 1);
    SceneMap* map = showMap(c.level, c.level);
    EXPECT_EQ(CoreLibrary::mapStartIndex + 1, c.firstPiece);
    // Has to stop the test here, since front() on an empty array is undefined.
    ASSERT_FALSE(CoreLibrary::mapInfoArray.empty());
    EXPECT_EQ(CoreLibrary::mapInfoArray.front().map_index, c.firstPiece);
    EXPECT_EQ(hasPlane(map, 15), c.previous);
    EXPECT_EQ(hasPlane(map, 14), c.next);
    EXPECT_EQ(CoreLibrary::levelStartIndex, c.levelStartIndex);
    EXPECT_EQ(map->getLastNode(), c.lastNode);
    // One node per level of the fully shown pieces, no more.
    EXPECT_EQ(map->getNodeMenu()->getChildrenCount(), static_cast<size_t>(c.lastNode - c.levelStartIndex));
}

// The pairs 24 and 25, and 42 and 43, stand on the two sides of a window change. Level 54 is the
// last level of piece 9, where no next plane may appear.
INSTANTIATE_TEST_SUITE_P(Levels, SceneMapWindowTest,
                         ::testing::Values(WindowCase{3, 1, false, true, 0, 24},    // pieces 1-5, piece 5 half
                                           WindowCase{24, 1, false, true, 0, 24},   // last level of piece 4
                                           WindowCase{25, 4, true, true, 24, 42},   // piece 5: window 4-8
                                           WindowCase{42, 4, true, true, 24, 42},   // piece 7
                                           WindowCase{43, 7, true, false, 42, 54},  // piece 8: window 7-9, last piece
                                           WindowCase{54, 7, true, false, 42, 54}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                             return "level" + std::to_string(info.param.level);
                         });

TEST_F(SceneMapTest, PiecesStackWithHalvedEdgesAndTheLastPieceScaled) {
    winUpTo(42);
    SceneMap* map = showMap(43, 43);
    // Window 7-9: piece 7's upper half, piece 8 whole, piece 9 (the last) at
    // 1.1 and 60 points lower.
    ASSERT_EQ(CoreLibrary::mapInfoArray.size(), 3u);
    // Each bottom is the sum of the heights below it: 0, then 600 for the half piece, then 600 +
    // 1200 = 1800.
    EXPECT_EQ(map->getPieceBottoms(), (std::vector<int>{0, 600, 1800}));
    EXPECT_EQ(CoreLibrary::mapInfoArray[0].height, 600);
    EXPECT_EQ(CoreLibrary::mapInfoArray[1].height, 1200);
    // The scaled height is cut to an integer before the 60 is taken off: 1320 - 60 = 1260. The
    // whole content is then 1800 + 1260 = 3060 high.
    EXPECT_EQ(CoreLibrary::mapInfoArray[2].height, static_cast<int>(1.1f * 1200) - 60);
    EXPECT_EQ(max_height, 1800 + static_cast<int>(1.1f * 1200) - 60);
    EXPECT_FLOAT_EQ(map->getScrollView()->getInnerContainerSize().height, static_cast<float>(max_height));
}

TEST_F(SceneMapTest, NodeStarsFollowTheHighScoreAgainstTheTargets) {
    struct Case {
        int score;
        int stars;
    };
    // The scores sit on and just below the targets of 100, 200 and 300. A score equal to a target
    // earns its star, and -1 stands for a node without stars.
    const Case cases[] = {{0, -1}, {99, -1}, {100, 1}, {199, 1}, {200, 2}, {300, 3}, {5000, 3}};
    winUpTo(8);
    // Case i belongs to level i + 1. All seven levels lie below the player's level 9, so their
    // nodes are open.
    for (int i = 0; i < 7; ++i) player()->checkAndSetHighScore(i + 1, cases[i].score);
    SceneMap* map = showMap(9, 9);
    for (int i = 0; i < 7; ++i) {
        LayerMapNode* node = map->getNode(i + 1);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getStars(), cases[i].stars) << "score " << cases[i].score;
        // Star children with tags up to 3 are coloured and higher ones grey. A node with any star
        // shows three in all, so a score of 100 gives one coloured and two grey; a node without
        // stars has none of either.
        int coloured = 0, grey = 0;
        for (engine::Node* child : node->getChildren()) {
            if (child->getName() != "star") continue;
            (child->getTag() <= 3 ? coloured : grey) += 1;
        }
        // Turns the -1 for no stars into a count of 0.
        EXPECT_EQ(coloured, std::max(cases[i].stars, 0)) << "score " << cases[i].score;
        EXPECT_EQ(coloured + grey, cases[i].stars > 0 ? 3 : 0) << "score " << cases[i].score;
    }
}

TEST_F(SceneMapTest, NodesBelowThePlayerStartEnabledAndThePlayersLevelAfterCta) {
    winUpTo(4);
    // Just won level 4: the pointer step (and its CTA) waits in the sequence.
    player()->setCurrentLevelForce(5);
    // Window and levels must be in place before create, which builds from them. The map is not put
    // on stage here, so the explicit call below is what opens level 5's node.
    Utilities::setMapIndexForLevel(5);
    CoreLibrary::currentLevel = 4;
    SceneMap* map = SceneMap::create();
    for (int level = 1; level <= 8; ++level)
        EXPECT_EQ(map->getNode(level)->isEnabled(), level < 5) << "level " << level;
    // Opens just one more node, the player's own: levels 1 to 4 were enabled before, 1 to 5 are
    // after, and 6 to 8 stay closed.
    map->EnableCTAButtons();
    for (int level = 1; level <= 8; ++level)
        EXPECT_EQ(map->getNode(level)->isEnabled(), level <= 5) << "level " << level;
}

TEST_F(SceneMapTest, CtaRefreshesTheStarsOfNodesThatHadThem) {
    winUpTo(3);
    player()->checkAndSetHighScore(1, 100);
    SceneMap* map = showMap(4, 4);
    player()->checkAndSetHighScore(1, 300);
    player()->checkAndSetHighScore(2, 300);  // built without stars: stays without
    // The nodes were built with the old scores, so level 1 is expected to go from one star to
    // three only through this refresh.
    map->EnableCTAButtons();
    EXPECT_EQ(map->getNode(1)->getStars(), 3);
    EXPECT_EQ(map->getNode(2)->getStars(), -1);
}

// The percentage is (1 - (y - 960) / (height - 1920)) * 100, held within 0 and 100, where 960 is
// half the screen's height. For y = 2700 that is 1 - 1740 / 3480, or 50. For y = 500 it would be
// about 113 and is cut to 100; for y = 5000 it would be about -16 and is cut to 0.
TEST_F(SceneMapTest, ScrollPercentForPointerHeights) {
    const float height = 5400;
    EXPECT_FLOAT_EQ(SceneMap::scrollPercentFor(500, height), 100.f);
    EXPECT_FLOAT_EQ(SceneMap::scrollPercentFor(960, height), 100.f);
    EXPECT_FLOAT_EQ(SceneMap::scrollPercentFor(2700, height), 50.f);
    EXPECT_FLOAT_EQ(SceneMap::scrollPercentFor(4440, height), 0.f);
    EXPECT_FLOAT_EQ(SceneMap::scrollPercentFor(5000, height), 0.f);
}

// The node's height of 2860 gives 1 - 1900 / 3480, a scroll position of about 45.4 percent.
TEST_F(SceneMapTest, TheMapCentresOnThePlayersLevel) {
    winUpTo(14);
    SceneMap* map = showMap(15, 15);
    // Level 15 is node 2 of piece 3: y = 2400 + 460 = 2860 in a 5400 window.
    EXPECT_NEAR(map->getLastScrollPercent(), (1 - (2860.f - 960) / (5400 - 1920)) * 100, 0.01);
}

TEST_F(SceneMapTest, PointerSitsOverThePlayersNodeWithItsOffset) {
    winUpTo(9);
    // The flag must be set before the map is built. A master level's pointer sits at an offset of
    // (70, 260), a plain one's at (50, 216).
    CoreLibrary::Levels[9].isMasterSwirletLvl = true;  // level 10
    SceneMap* map = showMap(10, 10);
    const engine::Vec2 node = map->getLevelPos(10);
    // Level 10 is the fourth node of piece 2, so the 1200 of piece 1 is added to the node's own
    // height of 640.
    EXPECT_EQ(node, engine::Vec2(400, 1200 + 640));
    EXPECT_EQ(map->getPointer()->getPosition(), node + engine::Vec2(70, 260));
    player()->setCurrentLevelForce(11);
    // With the played level equal to the player's level there is no fresh progress, so the pointer
    // is already in place on creation.
    CoreLibrary::currentLevel = 11;
    SceneMap* plain = SceneMap::create();
    EXPECT_EQ(plain->getPointer()->getPosition(), plain->getLevelPos(11) + engine::Vec2(50, 216));
}

TEST_F(SceneMapTest, LevelsOutsideTheNodeRange) {
    winUpTo(2);
    SceneMap* map = showMap(3, 3);
    // This window has nodes for levels 1 to 24. A level beyond them has no position of its own,
    // and the answer then depends on mapMovement, which the lines below set by hand.
    EXPECT_EQ(map->getLevelPos(40), engine::Vec2(0, 0));
    CoreLibrary::mapMovement = 1;
    // Level 25 is the first one past the window. When moving forward it lies at the top edge of
    // the content, where the pointer can leave towards the next window.
    EXPECT_EQ(map->getLevelPos(25), engine::Vec2(500, static_cast<float>(max_height)));
    CoreLibrary::mapMovement = 2;
    engine::Sprite* sprite = engine::Sprite::create();
    player()->setCurrentLevelForce(40);
    // When paged back, a level above the window also gives the top edge, and the sprite passed
    // along is hidden.
    EXPECT_EQ(map->getLevelPos(40, sprite), engine::Vec2(0, static_cast<float>(max_height)));
    EXPECT_FALSE(sprite->isVisible());
}

TEST_F(SceneMapTest, NextPlaneRebuildsOnTheNextWindowAndPreviousPagesBack) {
    winUpTo(2);
    SceneMap* map = showMap(3, 3);
    auto* next = dynamic_cast<engine::ui::Button*>(map->getScrollView()->getInnerContainer()->getChildByTag(14));
    ASSERT_NE(next, nullptr);
    map->buttonPressed(next, engine::ui::Widget::TouchEventType::ENDED);
    // The scene is replaced on the next frame, so running() is not read before it.
    frame();
    auto* paged = dynamic_cast<SceneMap*>(running());
    ASSERT_NE(paged, nullptr);
    EXPECT_NE(paged, map);
    EXPECT_EQ(Constants::_currentScene, paged);
    EXPECT_EQ(CoreLibrary::mapStartIndex, 3);
    EXPECT_EQ(CoreLibrary::levelStartIndex, 24);
    // Paging forward leaves mapMovement at 0, while paging back leaves it at 2, the value that
    // getLevelPos treats apart.
    EXPECT_EQ(CoreLibrary::mapMovement, 0);
    auto* previous = dynamic_cast<engine::ui::Button*>(paged->getScrollView()->getInnerContainer()->getChildByTag(15));
    ASSERT_NE(previous, nullptr);
    paged->buttonPressed(previous, engine::ui::Widget::TouchEventType::ENDED);
    frame();
    auto* back = dynamic_cast<SceneMap*>(running());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(CoreLibrary::mapStartIndex, 0);
    EXPECT_EQ(CoreLibrary::levelStartIndex, 0);
    EXPECT_EQ(CoreLibrary::mapMovement, 2);
    // The player's level is inside this window again: the pointer shows on it.
    EXPECT_TRUE(back->getPointer()->isVisible());
}

TEST_F(SceneMapTest, ShortNodeListPlacesTheNodesItHas) {
    // Must be written before the map is shown, since the pieces are read while it is built.
    writePiece(2, 3, "");  // levels 7-12 but only three nodes
    winUpTo(3);
    // Drops earlier lines, so that the message found below comes from this build.
    engine::LogCapture::clear();
    SceneMap* map = showMap(4, 4);
    EXPECT_NE(map->getNode(9), nullptr);
    EXPECT_EQ(map->getNode(10), nullptr);
    EXPECT_EQ(map->getNode(12), nullptr);
    // Piece 3 still begins at level 13: the three nodes that piece 2 lacks do not shift the
    // numbers after it.
    EXPECT_NE(map->getNode(13), nullptr);
    EXPECT_EQ(map->getLevelPos(11), engine::Vec2(0, 0));
    EXPECT_TRUE(engine::LogCapture::contains("level 10 has no node"));
}

TEST_F(SceneMapTest, MissingPicturesAnimationsAndParticlesLeavePlaceholders) {
    // The last argument is JSON added to the piece: one picture, one animation and one particle
    // effect, each naming an asset that does not exist.
    writePiece(1, 6,
               ",\"child_images\":[{\"name\":\"map/map_1/none.png\",\"posX\":10,\"posY\":20,\"shaderOffset\":0}],"
               "\"child_anims\":[{\"name\":\"ghost\",\"anim\":[\"fly\"],\"posX\":5,\"posY\":6,\"shaderOffset\":0}],"
               "\"part_effs\":[{\"name\":\"none.plist\",\"posX\":1,\"posY\":2}]");
    winUpTo(1);
    player()->setCurrentLevelForce(2);
    CoreLibrary::currentLevel = 2;
    SceneMap* map = SceneMap::create();
    ASSERT_NE(map, nullptr);
    const MapInfo& piece = CoreLibrary::mapInfoArray.front();
    ASSERT_EQ(piece.child_images.size(), 1u);
    // The placeholder needs a real size, because the colouring works with the picture's height.
    EXPECT_GT(piece.child_images[0].width, 0);
    EXPECT_GT(piece.child_images[0].height, 0);
    ASSERT_NE(piece.child_images[0].shaderState, nullptr);
    // The placeholder's shader must have percSize too, or the colouring could not drive it like
    // the other pictures.
    EXPECT_TRUE(piece.child_images[0].shaderState->declaresUniform("percSize"));
    ASSERT_EQ(piece.child_anims.size(), 1u);
    EXPECT_NE(piece.child_anims[0].shaderState, nullptr);
    auto particles = engine::testing::findAllByType<engine::ParticleSystem>(map->getScrollView());
    EXPECT_FALSE(particles.empty());
}

TEST_F(SceneMapTest, MapWithoutPiecesBuildsAnEmptyWindowWithTheHud) {
    assets->write("map/maps.json", "{\"mapcount\": 0}");
    // Puts the count back to -1 before the build, so that the 0 just written counts and not a
    // number kept from earlier.
    CoreLibrary::mapCount = -1;
    SceneMap* map = showMap(3, 3);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(CoreLibrary::mapInfoArray.empty());
    EXPECT_EQ(map->getNodeMenu()->getChildrenCount(), 0u);
    EXPECT_NE(map->getHudLayer()->getChildByTag(SceneMap::kLivesBannerTag), nullptr);
    // Lets the map run without pieces for a second; it must still be the running scene, tag 1.
    advance(1.0);
    EXPECT_EQ(runningTag(), 1);
}

TEST_F(SceneMapTest, NodeTapStartsTheLevelUnlessBusyOrAPopupIsOpen) {
    winUpTo(4);
    SceneMap* map = showMap(5, 5);
    // Both blocks are tried one at a time on the same node. Only when the map is idle and the
    // popup is gone does a tap count as a try.
    map->setBusy(true);
    map->getNode(5)->activate();
    EXPECT_EQ(player()->getLevelTries(5), 0);
    map->setBusy(false);
    // This local name hides the fixture's popup() lookup for the rest of the test. The map knows
    // an open popup by its tag, so a plain layer will do.
    auto* popup = engine::Layer::create();
    map->addChild(popup, 10, SceneMap::kPopupTag);
    map->getNode(5)->activate();
    EXPECT_EQ(player()->getLevelTries(5), 0);
    popup->removeFromParent();
    map->getNode(5)->activate();
    EXPECT_EQ(player()->getLevelTries(5), 1);
    EXPECT_TRUE(CoreLibrary::flagTapSwap);
    playFromIntro(map);
}

TEST_F(SceneMapTest, RendererResetRebuildsTheMapWithNoLevelJustPlayed) {
    winUpTo(4);
    SceneMap* map = showMap(5, 5);
    engine::testing::fireCustomEvent("event_renderer_recreated");
    frame();
    auto* rebuilt = dynamic_cast<SceneMap*>(running());
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, map);
    // With -1 no level counts as just played, so the rebuilt map finds no win to replay although
    // the player is on level 5.
    EXPECT_EQ(CoreLibrary::currentLevel, -1);
    // Compares the pointer only; the old map may already be gone and must not be read through it.
    EXPECT_EQ(Constants::_previousScene, map);
    advance(10.0);
    EXPECT_EQ(runningTag(), 1);  // only the pointer is placed
}

TEST_F(SceneMapTest, CreateKeepsTheLastMapUntilReset) {
    SceneMap* map = showMap(2, 2);
    EXPECT_EQ(SceneMap::lastCreated(), map);
    // Clears the static pointer, which would otherwise go on naming this map after its scene is
    // gone.
    SceneMap::resetStaticPointer();
    EXPECT_EQ(SceneMap::lastCreated(), nullptr);
}

TEST_F(SceneMapTest, NodePicturesByObjectiveKind) {
    // The pair holds the enabled picture first and the disabled one second. In the last case the
    // master flag decides the picture, whatever the objective kind.
    EXPECT_EQ(LayerMapNode::picturesFor(1, 2, false).first, "collect_enabled.png");
    EXPECT_EQ(LayerMapNode::picturesFor(1, 4, false).second, "reveal_disabled.png");
    EXPECT_EQ(LayerMapNode::picturesFor(1, 9, false).first, "score_enabled.png");
    EXPECT_EQ(LayerMapNode::picturesFor(1, 3, true).first, "master_swirlet_node.png");
}

}  // namespace
