// The level intro: goal, slots locked and unlocked, chosen and released, the
// store road, the count refresh and the power-up tutorial.
#include "game/layers/LayerIntro.h"

#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Button.h"
#include "game/layers/LayerBigIntroOutroFrame.h"
#include "game/layers/LevelStartFixture.h"
#include "support/Finger.h"

namespace {

// Every test opens its intro through start(), on a map or game scene that it has put up first.
// Slot numbers and item ids differ: slots 0, 1 and 2 hold items 1, 2 and 4.
class IntroTest : public velmora_test::LevelStartTest {
protected:
    // Goes through the game's own level start and lets 0.7 s pass before it looks the intro up.
    // The result is null when no intro is on show, so callers that use it assert on it first.
    LayerIntro* start(int level, bool retry = false) {
        EXPECT_TRUE(GameIntroOutroUIUtils::startNewGame(level, retry, false));
        advance(0.7);
        return intro();
    }
    // Tells a locked slot by what is drawn: it searches the nodes under the slot's button for the
    // sprite with the lock texture.
    static bool locked(LayerIntro* shown, int slot) {
        return engine::testing::findFirst(
                   [](engine::Node* n) {
                       auto* s = dynamic_cast<engine::Sprite*>(n);
                       return s != nullptr && s->getTextureFile() == "buttons/common/LockIcon.png";
                   },
                   shown->getSlotButton(slot)) != nullptr;
    }
};

TEST_F(IntroTest, SlotsAreLockedBeforeLevelTenAndIgnoreTaps) {
    givePowerups(3);
    showMap();
    LayerIntro* shown = start(9);
    ASSERT_NE(shown, nullptr);
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_TRUE(locked(shown, slot));
        // The handler is called directly, so it must refuse the slot itself; a button that takes
        // no taps would not be enough.
        shown->onPremPowerupsPreSelect(nullptr, LayerIntro::slotTable(0)[slot].itemId, slot);
        EXPECT_FALSE(shown->isSelected(slot));
    }
    // A refused slot also stays silent: none of the three calls may play the selection effect.
    EXPECT_EQ(effects(EFFECT_POWERUP_SELECTION), 0u);
}

TEST_F(IntroTest, UnlockedSlotsShowTheCountOrThePlusAndToggle) {
    // Slot 0 gets two units and slot 1 none, so one screen shows both looks: a badge with its
    // number, and the plus button.
    player->_setItemCount(1, 2);
    player->_setItemCount(2, 0);
    player->_setItemCount(4, 5);
    player->addLevelTry(12);
    showMap();
    LayerIntro* shown = start(12);
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(locked(shown, 0));
    EXPECT_TRUE(shown->getCountBadge(0)->isVisible());
    EXPECT_EQ(shown->getCountLabel(0)->getString(), "2");
    EXPECT_FALSE(shown->getCountBadge(1)->isVisible());
    EXPECT_TRUE(shown->getPlusButton(1)->isVisible());

    // The first tap chooses the slot: the item id is stored, the button dims from 255 to 120, and
    // the selected mark takes the place of the count badge.
    engine::testing::tapNode(shown->getSlotButton(0));
    EXPECT_TRUE(shown->isSelected(0));
    EXPECT_EQ(shown->chosenItem(0), 1);
    EXPECT_EQ(shown->getSlotButton(0)->getOpacity(), 120);
    EXPECT_TRUE(shown->getSelectedMark(0)->isVisible());
    EXPECT_FALSE(shown->getCountBadge(0)->isVisible());

    // The same tap again undoes all of this. An item id of 0 stands for "nothing chosen", which is
    // why no slot may hold an item 0.
    engine::testing::tapNode(shown->getSlotButton(0));
    EXPECT_FALSE(shown->isSelected(0));
    EXPECT_EQ(shown->chosenItem(0), 0);
    EXPECT_EQ(shown->getSlotButton(0)->getOpacity(), 255);
    EXPECT_TRUE(shown->getCountBadge(0)->isVisible());
    // Choosing and releasing each play the effect once, so two taps give two.
    EXPECT_EQ(effects(EFFECT_POWERUP_SELECTION), 2u);
}

TEST_F(IntroTest, ASlotWithoutUnitsOpensTheStoreOnTheMapWithTheIntroCode) {
    givePowerups(0);
    velmora_test::TestMap* map = showMap();
    LayerIntro* shown = start(12);
    ASSERT_NE(shown, nullptr);
    // Item 4 sits in slot 2 and has no units, so the call asks for the store and chooses nothing.
    shown->onPremPowerupsPreSelect(nullptr, 4, 2);
    advance(0.5);
    // The store opens after a delay: still closed at 0.5 s, open at 0.6 s. A change to that delay
    // has to stay between these two checks.
    EXPECT_EQ(map->powerupStoreItem, 0);
    advance(0.1);
    EXPECT_EQ(map->powerupStoreItem, 4);
    // The pending code records which screen sent the player to the store.
    EXPECT_EQ(map->getPendingReturnCode(), PendingReturnScene::kReturnLevelIntro);
    advance(0.5);
    // By 1.1 s after the call the intro has left the screen.
    EXPECT_EQ(intro(), nullptr);
}

TEST_F(IntroTest, ASlotWithoutUnitsOpensTheStoreOverAGameSceneWithTheIntroCode) {
    givePowerups(0);
    SceneGame* game = showGame(12);
    ASSERT_NE(game, nullptr);
    LayerIntro* shown = start(12, true);
    ASSERT_NE(shown, nullptr);
    // The same road as on the map, but here the store is a layer under the game scene, so it is
    // looked up there by name and not through the map's record.
    shown->onPremPowerupsPreSelect(nullptr, 1, 0);
    advance(0.7);
    EXPECT_EQ(game->getPendingReturnCode(), PendingReturnScene::kReturnLevelIntro);
    EXPECT_NE(engine::testing::findByName("LayerPurchasePowerup", game), nullptr);
}

TEST_F(IntroTest, TheCountRefreshShowsNewCountsButLeavesChosenSlots) {
    player->_setItemCount(1, 1);
    player->_setItemCount(2, 0);
    player->_setItemCount(4, 1);
    showMap();
    LayerIntro* shown = start(12);
    ASSERT_NE(shown, nullptr);
    // Slot 0 is chosen while it shows "1", which sets up the slot that the refresh has to skip.
    shown->onPremPowerupsPreSelect(nullptr, 1, 0);
    // Raises the flag by hand, as if a popup were open over the frame, to show that the refresh
    // clears it.
    shown->getFrame()->setChildPopupOpen(true);
    player->_setItemCount(1, 4);
    player->_setItemCount(2, 3);
    // Item 1 went from 1 to 4, but its slot is chosen and keeps the old "1". Item 2 went from 0 to
    // 3 in a free slot, so the badge with "3" replaces the plus button.
    shown->updatePowerupCount();
    EXPECT_FALSE(shown->getFrame()->isChildPopupOpen());
    EXPECT_EQ(shown->getCountLabel(0)->getString(), "1");
    EXPECT_EQ(shown->getCountLabel(1)->getString(), "3");
    EXPECT_TRUE(shown->getCountBadge(1)->isVisible());
    EXPECT_FALSE(shown->getPlusButton(1)->isVisible());
}

TEST_F(IntroTest, LevelTensFirstTryShowsThePowerupTutorialAndContinueClosesIt) {
    // Its "Continue" tapped, or the back key: the tutorial and its dark cover
    // go, the intro stays and takes taps again.
    for (bool tapContinue : {true, false}) {
        SCOPED_TRACE(tapContinue ? "Continue tapped" : "back key");
        // The first round uses up level 10's first try, so each round starts from a new fixture.
        // The framework's own SetUp and TearDown still pair up, because each round tears down one
        // and builds one.
        TearDown();
        SetUp();
        showMap();
        LayerIntro* shown = start(10);
        ASSERT_NE(shown, nullptr);
        engine::Node* tutorial = engine::testing::findByName("PowerUpUnlockedFtue");
        ASSERT_NE(tutorial, nullptr);
        ASSERT_TRUE(velmora_test::waitUntilShown(tutorial));
        // A lambda, so that each call searches the scene afresh; a pointer kept from before the
        // close could point to a removed sprite.
        auto cover = [] {
            return engine::testing::findFirst([](engine::Node* n) {
                auto* s = dynamic_cast<engine::Sprite*>(n);
                return s != nullptr && s->getTextureFile() == "bg/BlackHole_Overlay.png";
            });
        };
        ASSERT_NE(cover(), nullptr);
        if (tapContinue) {
            ASSERT_TRUE(velmora_test::tapText("Continue"));
        } else {
            engine::testing::pressBack();
        }
        advance(1.2);
        EXPECT_EQ(engine::testing::findByName("PowerUpUnlockedFtue"), nullptr);
        EXPECT_EQ(cover(), nullptr) << "the dark cover goes with it";
        // The intro itself stays, and its Play button takes the tap.
        EXPECT_EQ(intro(), shown);
        // A leftover layer that swallows touches would make this tap fail even with the tutorial
        // and cover gone.
        EXPECT_TRUE(velmora_test::tap(shown->getPlayButton()));
    }
}

TEST_F(IntroTest, LaterTriesOfLevelTenHaveNoTutorial) {
    // One recorded try is enough: the start that follows is then no longer the first.
    player->addLevelTry(10);
    showMap();
    start(10);
    EXPECT_EQ(engine::testing::findByName("PowerUpUnlockedFtue"), nullptr);
}

TEST_F(IntroTest, WithoutTheStripTheContentSitsLower) {
    // The switch is set before the map and the intro are built, since the intro chooses its layout
    // while it is being built.
    setLeaderboard(false);
    showMap();
    LayerIntro* shown = start(12);
    ASSERT_NE(shown, nullptr);
    EXPECT_NEAR(shown->getSlotButton(0)->getPositionNormalized().y, 0.345f, 1e-5);
    EXPECT_NEAR(shown->getPlayButton()->getPositionNormalized().y, 0.24f, 1e-5);
    EXPECT_EQ(engine::testing::findLabelContaining("Top Friends", shown), nullptr);
}

TEST_F(IntroTest, GoalPositionsOfColourTargets) {
    // Two targets sit evenly around the middle, at 0.5 - 0.1 and 0.5 + 0.1, on the height passed
    // in. For four and six targets only the number of positions is checked.
    EXPECT_EQ(LayerIntro::collectGoalPositions(2, 0.65f), (std::vector<engine::Vec2>{{0.4f, 0.65f}, {0.6f, 0.65f}}));
    EXPECT_EQ(LayerIntro::collectGoalPositions(4, 0.55f).size(), 4u);
    EXPECT_EQ(LayerIntro::collectGoalPositions(6, 0.55f).size(), 6u);
}

TEST_F(IntroTest, LeaderboardAnswersReachTheFrame) {
    showMap();
    LayerIntro* shown = start(12);
    ASSERT_NE(shown, nullptr);
    // The answer is keyed by the level on show, 12, and holds one entry with a score of 40.
    shown->showLeaderboardData("{\"data\":{\"perm---level-12\":{\"f\":{\"score\":40}}}}", "");
    EXPECT_TRUE(shown->getFrame()->isLeaderboardShown());
}

}  // namespace
