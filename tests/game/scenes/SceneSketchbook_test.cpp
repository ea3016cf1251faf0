// The book of master patterns: which page opens, the celebration's payments,
// the arrows, the thumbnails, the intro card and the ways back to the map.
#include "game/scenes/SceneSketchbook.h"

#include <gtest/gtest.h>

#include "engine/director/TransitionFade.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/layers/LayerSketchbookSwirlet.h"
#include "game/layers/LayerSketchbookThumbs.h"
#include "game/layers/LayerSwirletFocused.h"
#include "game/layers/LayerIntro.h"
#include "game/scenes/MetaScreenFixture.h"
#include "game/scenes/SceneMap.h"
#include "game/utils/GameIntroOutroUIUtils.h"
#include "support/Finger.h"
#include "support/StatsQueue.h"

namespace {

using engine::testing::runUntil;

class SceneSketchbookTest : public velmora_test::MetaScreenTest {
protected:
    void SetUp() override {
        MetaScreenTest::SetUp();
        // The book's frames at sizes of their own, so thumbnails do not overlap.
        addFrame("book_thumbContainer.png", 1000.f, 200.f);
        addFrame("book_thumbBox.png", 120.f, 120.f);
        addFrame("book_masterOverlay.png", 700.f, 700.f);
    }

    // The scene is initialised by hand before it is handed to the director, and one frame is run
    // so that it becomes the running scene. The test gets a plain pointer and takes no hold of the
    // book, so it should not use it once another scene has replaced it.
    SceneSketchbook* open(bool intro = false) {
        SceneSketchbook* book = SceneSketchbook::create(intro);
        EXPECT_TRUE(book->init());
        engine::Director::getInstance()->replaceScene(book);
        frame();
        return book;
    }
    // Waits for the first page (1.3 s after entering).
    static void waitForPage(SceneSketchbook* book) {
        // Both conditions are needed: during a page turn the old layer can still be there while
        // navigation is off. A failed ASSERT here only leaves this helper, not the test that
        // called it, so the lines after the call still run.
        ASSERT_TRUE(runUntil([book]() { return book->getPageLayer() != nullptr && book->isNavigationEnabled(); }, 5.0));
    }
    int coins() const { return player()->getCoins(); }
};

TEST_F(SceneSketchbookTest, PageForLevelCountsPatternsStartedAtOrBelowTheLevel) {
    useThreePatterns();
    const struct {
        // The three patterns start at levels 3, 6 and 15. Level 5 has passed one start and gets
        // page 1, level 14 has passed two and gets page 2. Levels 1 and 2 have passed none but
        // still get page 1, since there is no page 0.
        int level;
        int page;
    } cases[] = {{1, 1}, {2, 1}, {3, 1}, {5, 1}, {6, 2}, {14, 2}, {15, 3}, {99, 3}};
    for (const auto& c : cases) EXPECT_EQ(SceneSketchbook::pageForLevel(c.level), c.page) << "level " << c.level;
}

TEST_F(SceneSketchbookTest, PlayerBelowTheFirstPatternSeesPageOneLocked) {
    useThreePatterns();
    // The first number is the player's level, the second the last level won. Level 2 lies below
    // the first pattern's start at 3, so page 1 opens locked.
    placePlayer(2, 1);
    SceneSketchbook* book = open();
    EXPECT_EQ(book->getCurrentPage(), 1);
    waitForPage(book);
    LayerSketchbookSwirlet* page = book->getPageLayer();
    EXPECT_EQ(page->getPage(), 1);
    EXPECT_TRUE(page->isLocked());
    EXPECT_EQ(page->getPiecesShown(), 0);
    EXPECT_NE(engine::testing::findLabelContaining("Unlocks at Level 3", page), nullptr);
    // The locked page ignores taps on its pattern.
    engine::testing::tapNode(page->getFrame());
    frame();
    // An open viewer is a child of the running scene under this tag, so a null result means that
    // the tap opened nothing.
    EXPECT_EQ(running()->getChildByTag(SceneSketchbook::kViewerTag), nullptr);
}

TEST_F(SceneSketchbookTest, EarnedPiecesAreColouredAndTheDescriptionShows) {
    useThreePatterns();
    placePlayer(8, 7);
    SceneSketchbook* book = open();
    waitForPage(book);
    LayerSketchbookSwirlet* page = book->getPageLayer();
    // Level 8 lies between the starts at 6 and 15, hence page 2. Its milestones are 6, 7, 8 and 9,
    // and with level 7 won the first two are coloured.
    EXPECT_EQ(page->getPage(), 2);
    EXPECT_FALSE(page->isLocked());
    EXPECT_EQ(page->getPiecesShown(), 2);  // milestones 6 and 7 won
    EXPECT_NE(engine::testing::findLabelContaining("Description of 6", page), nullptr);
    engine::testing::tapNode(page->getFrame());
    frame();
    auto* viewer = dynamic_cast<LayerSwirletFocused*>(running()->getChildByTag(SceneSketchbook::kViewerTag));
    ASSERT_NE(viewer, nullptr);
    // The 8 in the event is the player's level, not the page or the milestone.
    EXPECT_TRUE(velmora_test::hasQueuedStat("book_progression|swirlet_master_expand|8|view|"));
}

TEST_F(SceneSketchbookTest, ArrowsFollowThePage) {
    useThreePatterns();
    // Level 3 opens page 1 of three, so the loop below can walk through both ends of the book and
    // the middle.
    placePlayer(3, 0);
    SceneSketchbook* book = open();
    waitForPage(book);
    const struct {
        int page;
        bool previous;
        bool next;
    } expected[] = {{1, false, true}, {2, true, true}, {3, true, false}};
    for (const auto& e : expected) {
        // The rest of the pass depends on the page, so a wrong one ends the test here instead of
        // failing every check after it.
        ASSERT_EQ(book->getCurrentPage(), e.page);
        EXPECT_EQ(book->getPreviousArrow()->isVisible(), e.previous) << "page " << e.page;
        EXPECT_EQ(book->getPreviousArrow()->isEnabled(), e.previous) << "page " << e.page;
        EXPECT_EQ(book->getNextArrow()->isVisible(), e.next) << "page " << e.page;
        EXPECT_EQ(book->getNextArrow()->isEnabled(), e.next) << "page " << e.page;
        if (e.next) {
            book->nextPressed();
            EXPECT_TRUE(velmora_test::hasQueuedStat("swirlet_book_navigation|3|next"));
            // Navigation goes off within the call itself, before any frame has run. That is what
            // makes the second call below fall away.
            EXPECT_FALSE(book->isNavigationEnabled());
            // A second tap before the page is loaded is dropped.
            book->nextPressed();
            ASSERT_TRUE(runUntil([book]() { return book->isNavigationEnabled(); }, 5.0));
            // One page further and not two, which shows that the dropped tap was not kept for
            // later either.
            EXPECT_EQ(book->getPageLayer()->getPage(), e.page + 1);
        }
    }
    book->previousPressed();
    EXPECT_TRUE(velmora_test::hasQueuedStat("swirlet_book_navigation|3|previous"));
    ASSERT_TRUE(runUntil([book]() { return book->isNavigationEnabled(); }, 5.0));
    EXPECT_EQ(book->getCurrentPage(), 2);
}

TEST_F(SceneSketchbookTest, ThumbnailsArePlacedLabelledAndLockedByTheWonLevel) {
    useThreePatterns();
    placePlayer(8, 7);
    SceneSketchbook* book = open();
    waitForPage(book);
    LayerSketchbookThumbs* thumbs = book->getThumbsLayer();
    // Four pieces: x = i * 1.15 / 5 - 0.075.
    const float xs[] = {0.155f, 0.385f, 0.615f, 0.845f};
    // For i = 1 this is 1.15 / 5 - 0.075 = 0.23 - 0.075 = 0.155, and each further thumbnail lies
    // 0.23 to the right. Thumbnails count from 1 here, the array from 0.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_NEAR(thumbs->getThumbPosition(i).x, xs[i - 1], 1e-5f);
        EXPECT_FLOAT_EQ(thumbs->getThumbPosition(i).y, 0.57f);
    }
    const auto boxes = thumbs->getStrip()->getChildren();
    // The boxes are indexed by number below, so a wrong count has to end the test.
    ASSERT_EQ(boxes.size(), 4u);
    const int milestones[] = {6, 7, 8, 9};
    // With level 7 won, milestones 6 and 7 have two children each, and 8 and 9 have four.
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_NE(engine::testing::findLabelContaining("Level " + std::to_string(milestones[i]), boxes[i]), nullptr);
        // Earned: the picture button alone beside the label; locked: overlay and lock too.
        const size_t expectedChildren = milestones[i] <= 7 ? 2u : 4u;
        EXPECT_EQ(boxes[i]->getChildrenCount(), expectedChildren) << "thumb " << i;
    }
    engine::testing::advanceSeconds(2.0);  // the strip has slid in
    // Box 2 belongs to milestone 8, one above the last level won, so its tap must open nothing.
    auto* locked = dynamic_cast<engine::ui::Button*>(boxes[2]->getChildByTag(8));
    ASSERT_NE(locked, nullptr);
    engine::testing::tapNode(locked);
    frame();
    EXPECT_EQ(running()->getChildByTag(SceneSketchbook::kViewerTag), nullptr);
    // Box 1 belongs to milestone 7, the last one earned, and opens the viewer. The locked tap
    // comes first because a viewer already open would hide its result.
    auto* earned = dynamic_cast<engine::ui::Button*>(boxes[1]->getChildByTag(7));
    ASSERT_NE(earned, nullptr);
    engine::testing::tapNode(earned);
    frame();
    EXPECT_NE(running()->getChildByTag(SceneSketchbook::kViewerTag), nullptr);
    EXPECT_TRUE(velmora_test::hasQueuedStat("book_progression|swirlet_thumbnail_expand|8||"));
}

TEST_F(SceneSketchbookTest, CelebrationPaysFiveStepsOfTwoHundredThenTurnsThePage) {
    useThreePatterns();
    placePlayer(6, 5);  // pattern 1 complete, now on page 2
    // The flag is static and is read by the book, so it has to be set before open() builds the
    // scene.
    CoreLibrary::openBookAndIncentivize = true;
    const int before = coins();
    SceneSketchbook* book = open();
    EXPECT_EQ(book->getCurrentPage(), 2);
    ASSERT_TRUE(runUntil([book]() { return book->getPageLayer() != nullptr; }, 3.0));
    // The book first stood on page 2, the page for level 6. When the page is built it steps back
    // to page 1, the pattern that winning level 5 completed.
    EXPECT_EQ(book->getCurrentPage(), 1);  // the page before celebrates
    EXPECT_TRUE(book->isBusy());
    EXPECT_FALSE(book->isInteractive());
    // The page is recorded as paid when the celebration starts, before the first coin arrives.
    // This is what keeps the same page from paying again on a later visit.
    EXPECT_EQ(player()->getLastIncentivizedMap(), 1);
    // Taps during the celebration are dropped.
    book->backKeyPressed();
    frame();
    EXPECT_EQ(running(), book);

    ASSERT_TRUE(runUntil([&]() { return coins() > before; }, 10.0));
    EXPECT_EQ(coins(), before + 200);
    // The label is refreshed with each step, not only at the end; its text starts with a space.
    EXPECT_EQ(engine::testing::labelText(book->getCoinLabel()), " " + std::to_string(before + 200));
    // Just long enough for one more step of 200. The three steps left must then follow within the
    // next second.
    engine::testing::advanceSeconds(0.16);
    EXPECT_EQ(coins(), before + 400);
    ASSERT_TRUE(runUntil([&]() { return coins() == before + 1000; }, 1.0));
    // A further second without change shows that the payment stops after the fifth step.
    engine::testing::advanceSeconds(1.0);
    EXPECT_EQ(coins(), before + 1000);
    // 2.5 s after the last step the book turns to the next page.
    ASSERT_TRUE(runUntil([book]() { return book->getCurrentPage() == 2; }, 3.0));
    // The book stops being busy as soon as it turns, but takes input only once the new page is in,
    // so the two flags change at different times.
    EXPECT_FALSE(book->isBusy());
    ASSERT_TRUE(runUntil([book]() { return book->isInteractive(); }, 5.0));
    EXPECT_EQ(coins(), before + 1000);
}

TEST_F(SceneSketchbookTest, LeavingBeforeTheLastStepPaysTheRestAndThePageIsPaidOnce) {
    useThreePatterns();
    placePlayer(6, 5);
    CoreLibrary::openBookAndIncentivize = true;
    const int before = coins();
    SceneSketchbook* book = open();
    // Two of the five steps are paid, so leaving now leaves 600 coins open.
    ASSERT_TRUE(runUntil([&]() { return coins() == before + 400; }, 12.0));
    book->getBackButton()->setEnabled(true);
    book->backPressed();  // the back button works during the celebration
    ASSERT_TRUE(runUntil([]() { return running() != nullptr && running()->getTag() == 1; }, 3.0));
    // The three steps still owed are paid on the way out, so the total is 1000 whenever the player
    // leaves.
    EXPECT_EQ(coins(), before + 1000);
    EXPECT_EQ(Constants::_currentScene, running());
    // Leaving clears the flag, so an ordinary visit afterwards does not start a celebration. The
    // test has to set it again by hand below.
    EXPECT_FALSE(CoreLibrary::openBookAndIncentivize);

    // Opened again with the flag set, the same page pays nothing more.
    CoreLibrary::openBookAndIncentivize = true;
    SceneSketchbook* again = open();
    waitForPage(again);
    // Page 1 was recorded as paid when the first celebration began, so the book opens as in an
    // ordinary visit in spite of the flag.
    EXPECT_FALSE(again->isBusy());
    engine::testing::advanceSeconds(12.0);
    EXPECT_EQ(coins(), before + 1000);
}

TEST_F(SceneSketchbookTest, CompletingTheLastPatternFreesTheBackKeyAtOnce) {
    useThreePatterns();
    placePlayer(17, 17);
    // The last level has to equal the level won for this case: there is no later page to turn to,
    // so the book celebrates page 3 itself and not the page before.
    CoreLibrary::maxLevels = 17;
    CoreLibrary::openBookAndIncentivize = true;
    SceneSketchbook* book = open();
    ASSERT_TRUE(runUntil([book]() { return book->getPageLayer() != nullptr; }, 3.0));
    EXPECT_EQ(book->getCurrentPage(), 3);  // the last level won: the page itself
    EXPECT_FALSE(book->isBusy());
    // In the ordinary celebration this same key is dropped; here the book is never busy and the
    // key leads to the map straight away.
    book->backKeyPressed();
    ASSERT_TRUE(runUntil([]() { return running() != nullptr && running()->getTag() == 1; }, 3.0));
    EXPECT_NE(dynamic_cast<SceneMap*>(running()), nullptr) << "a new map";
}

TEST_F(SceneSketchbookTest, IntroCardStartsLevelSixAndTheBackKeyIsSilent) {
    useThreePatterns();
    placePlayer(5, 4);
    SceneSketchbook* book = open(true);
    waitForPage(book);
    ASSERT_TRUE(runUntil([book]() { return book->getIntroCard() != nullptr; }, 2.0));
    // Both ways out are tried, the key through the event path and the button's handler directly.
    // Neither may leave the book or send its event while the card waits.
    engine::testing::pressBack();
    book->backPressed();
    engine::testing::advanceSeconds(1.0);
    EXPECT_EQ(running(), book);
    EXPECT_FALSE(velmora_test::hasQueuedStat("swirlet_book_map_click"));
    EXPECT_EQ(GameIntroOutroUIUtils::getLayerIntro(), nullptr) << "no level started";

    // The tap starts level 6 although the player stands on level 5: the card leads to a set level,
    // not to the player's own.
    engine::testing::tap(engine::Vec2(10.f, 10.f));
    frame();
    LayerIntro* intro = GameIntroOutroUIUtils::getLayerIntro();
    ASSERT_NE(intro, nullptr) << "level 6 starts: its intro slides over the book";
    EXPECT_EQ(CoreLibrary::currentLevel, 6);
    EXPECT_EQ(intro->getParent(), book);
    EXPECT_FALSE(book->getPageLayer()->isVisible());
    engine::testing::tap(engine::Vec2(10.f, 10.f));
    frame();
    // The pointer is the same as before, so the second tap neither started the level again nor
    // replaced the intro.
    EXPECT_EQ(GameIntroOutroUIUtils::getLayerIntro(), intro) << "only once";
}

TEST_F(SceneSketchbookTest, BackButtonReturnsToTheMapWithItsEvent) {
    useThreePatterns();
    placePlayer(4, 3);
    SceneSketchbook* book = open();
    waitForPage(book);
    engine::testing::tapNode(book->getBackButton());
    ASSERT_TRUE(runUntil([]() { return running() != nullptr && running()->getTag() == 1; }, 3.0));
    // Only the address is compared. The book is not held by the test and may be gone by now, so it
    // must not be dereferenced.
    EXPECT_EQ(Constants::_previousScene, book);
    EXPECT_TRUE(velmora_test::hasQueuedStat("book_progression|swirlet_book_map_click|4||"));
}

TEST_F(SceneSketchbookTest, PageBuiltOutsideTheBookIsRefused) {
    useThreePatterns();
    // No book is running here. The page then refuses to be created, logs an error and sends the
    // player to the map instead of leaving an empty screen.
    EXPECT_EQ(LayerSketchbookSwirlet::create(1), nullptr);
    EXPECT_TRUE(velmora_test::hasQueuedStat("error_log|swirlet_book_scene_invalid|current scene: "));
    ASSERT_TRUE(runUntil([]() { return running() != nullptr && running()->getTag() == 1; }, 2.0));
}

}  // namespace

namespace {

TEST_F(SceneSketchbookTest, PatternWithMissingMilestonesShowsWhatItCan) {
    // Three pieces named, one milestone given: the rest are never earned.
    CoreLibrary::masterSwirlets = {pattern(3, {3})};
    // The pattern claims three pieces but lists one milestone, so reading the list by piece number
    // would run past its end at the second piece.
    CoreLibrary::masterSwirlets[0].swirlet_count = 3;
    CoreLibrary::masterSwirlets[0].title.clear();
    // Level 20 is beyond anything the pattern names, so the two pieces without a milestone stay
    // locked because the milestone is missing and not because the player is too low.
    placePlayer(20, 20);
    SceneSketchbook* book = open();
    waitForPage(book);
    EXPECT_EQ(book->getPageLayer()->getPiecesShown(), 1);
    const auto boxes = book->getThumbsLayer()->getStrip()->getChildren();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_NE(engine::testing::findLabelContaining("Level 3", boxes[0]), nullptr);
    // A piece without a milestone still gets its box, with a question mark for the level.
    EXPECT_NE(engine::testing::findLabelContaining("Level ?", boxes[1]), nullptr);
    EXPECT_EQ(boxes[2]->getChildrenCount(), 4u);  // locked
    // A single page: the next arrow follows the page-1 rule, navigation goes nowhere.
    book->nextPressed();
    // nextPressed is called directly, past the arrow's own state, so it is the handler that has to
    // stop at the last page.
    EXPECT_EQ(book->getCurrentPage(), 1);
}

TEST_F(SceneSketchbookTest, ViewerFadesThePageAndBringsItBack) {
    useThreePatterns();
    placePlayer(8, 7);
    SceneSketchbook* book = open();
    waitForPage(book);
    // Leaves the page time to finish coming in, so that its opacity below is changed by the viewer
    // alone.
    engine::testing::advanceSeconds(1.0);
    engine::testing::tapNode(book->getPageLayer()->getFrame());
    frame();
    auto* viewer = dynamic_cast<LayerSwirletFocused*>(running()->getChildByTag(SceneSketchbook::kViewerTag));
    ASSERT_NE(viewer, nullptr);
    engine::testing::advanceSeconds(0.6);
    // The page is faded out, not removed; the same layer comes back to 255 once the viewer has
    // closed.
    EXPECT_EQ(book->getPageLayer()->getOpacity(), 0);
    // Arrows and a second viewer are refused while it is open.
    book->nextPressed();
    EXPECT_EQ(book->getCurrentPage(), 2);
    EXPECT_FALSE(book->canOpenViewer());
    viewer->close();
    // close() does not take the viewer away at once, so the test waits until the tag is gone
    // before it times the fade back in.
    ASSERT_TRUE(runUntil([]() { return running()->getChildByTag(SceneSketchbook::kViewerTag) == nullptr; }, 3.0));
    engine::testing::advanceSeconds(0.6);
    EXPECT_EQ(book->getPageLayer()->getOpacity(), 255);
}

}  // namespace

namespace {

// Adds nothing to its base; it only gives the test below a suite name of its own.
class SceneSketchbookEarlyBackTest : public SceneSketchbookTest {};

TEST_F(SceneSketchbookEarlyBackTest, BackTappedBeforeThePageLeavesForOneMapAndBuildsNoPage) {
    useThreePatterns();
    placePlayer(4, 3);
    // The book comes in through the map's 1 s fade; its page is built 1.3 s
    // after it enters, while the player has already left.
    SceneSketchbook* book = SceneSketchbook::create(false);
    ASSERT_TRUE(book->init());
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(1.f, book));
    // While the fade runs, the running scene is not yet the book, so the tap has to wait for the
    // change.
    ASSERT_TRUE(runUntil([book]() { return running() == book; }, 2.0));
    ASSERT_TRUE(velmora_test::tap(book->getBackButton()));
    ASSERT_TRUE(runUntil([]() { return running() != nullptr && running()->getTag() == 1; }, 3.0));
    engine::Scene* map = running();
    map->retain();  // held, so that a second map cannot take its address
    // The page is due 1.3 s after the book enters, so 3 s lets that moment pass with the map
    // running.
    engine::testing::advanceSeconds(3.0);
    EXPECT_EQ(running(), map) << "a second map replaced the first";
    map->release();
    // This is the error that a page logs when it is built outside the book, so its absence shows
    // that the late page was never attempted.
    EXPECT_FALSE(velmora_test::hasQueuedStat("swirlet_book_scene_invalid"));
}

}  // namespace
