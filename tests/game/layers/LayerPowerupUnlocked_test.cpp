// The power-up unlocked pop-up: its content and the one way on to the map.
#include "game/layers/LayerPowerupUnlocked.h"

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/core/ItemManager.h"
#include "game/layers/IntroOutroFixture.h"
#include "game/utils/ESceneTags.h"
#include "game/utils/UIUtils.h"

namespace {

class UnlockedTest : public velmora_test::IntroOutroTest {
protected:
    // Uses EXPECT because a fatal assertion cannot be used in a function that returns a value. The
    // 0.7 s lets the slide-in finish, so that the button can be tapped.
    LayerPowerupUnlocked* open(int itemId) {
        LayerPowerupUnlocked* popup = LayerPowerupUnlocked::create();
        EXPECT_TRUE(popup->init(ItemManager::getInstance()->getItem(itemId)));
        UIUtils::addSlidingChild(scene, popup, true, engine::Vec2::ZERO);
        advance(0.7);
        return popup;
    }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    // The null test comes first because the tag is read through the running scene.
    static bool onMap() { return running() != nullptr && running()->getTag() == ESceneTags::MAP; }
};

TEST_F(UnlockedTest, ShowsTheItemsNameAndDescription) {
    // The name is taken from the item data, so the test follows a renamed item, while the
    // descriptions are compared as fixed text.
    Item* item = ItemManager::getInstance()->getItem(6);
    ASSERT_NE(item, nullptr);
    LayerPowerupUnlocked* popup = open(6);
    EXPECT_NE(engine::testing::findLabelContaining("Powerup Unlocked!", popup), nullptr);
    EXPECT_NE(engine::testing::findLabelContaining(item->display_name, popup), nullptr);
    EXPECT_NE(engine::testing::findLabelContaining("Clears any tile on the level!", popup), nullptr);
    EXPECT_EQ(LayerPowerupUnlocked::descriptionFor(7), "Swaps two tiles with each other!");
    EXPECT_EQ(LayerPowerupUnlocked::descriptionFor(3), "Clears every tile in a row!");
    // An item without a text of its own gives an empty string, not a placeholder.
    EXPECT_EQ(LayerPowerupUnlocked::descriptionFor(5), "");
}

TEST_F(UnlockedTest, ClaimGoesToTheMapOnceEvenWhenTappedTwice) {
    LayerPowerupUnlocked* popup = open(3);
    engine::testing::tapNode(popup->getClaimButton());
    advance(0.1);
    // The second tap comes 0.1 s later, while the pop-up is on its way out. The single click
    // counted below shows that it was ignored.
    engine::testing::tapNode(popup->getClaimButton());
    EXPECT_TRUE(engine::testing::runUntil([] { return onMap(); }, 2.0));
    // Compares addresses only, so it does not matter whether the earlier scene still exists.
    EXPECT_EQ(Constants::_previousScene, scene);
    EXPECT_EQ(Constants::_currentScene, running());
    EXPECT_EQ(clicks(), 1u);
}

TEST_F(UnlockedTest, TheBackKeyGoesToTheMapAsClaimDoes) {
    open(7);
    // The back key takes the place of the button and has to lead to the same scene.
    engine::testing::pressBack();
    EXPECT_TRUE(engine::testing::runUntil([] { return onMap(); }, 2.0));
}

TEST_F(UnlockedTest, TearingDownItsSceneDoesNotAskForTheMap) {
    LayerPowerupUnlocked* popup = open(7);
    // Replacing the scene lets go of its children, and hasAskedForMap is read after that. The
    // release at the end balances this.
    popup->retain();
    engine::Scene* other = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(other);
    advance(1.0);
    EXPECT_EQ(running(), other);
    // Leaving the tree is not the same as claiming: the pop-up must not replace the new scene with
    // the map.
    EXPECT_FALSE(popup->hasAskedForMap());
    popup->release();
}

TEST_F(UnlockedTest, AnItemWithoutDescriptionShowsAnEmptyLine) {
    LayerPowerupUnlocked* popup = open(5);
    EXPECT_NE(engine::testing::findLabelContaining(ItemManager::getInstance()->getItem(5)->display_name, popup),
              nullptr);
    // The description label must still be there with an empty string, so the search is by type and
    // content.
    EXPECT_NE(engine::testing::findFirst(
                  [](engine::Node* n) {
                      auto* l = dynamic_cast<engine::Label*>(n);
                      return l != nullptr && l->getString().empty();
                  },
                  popup),
              nullptr);
}

}  // namespace
