// The game scene as a finger meets it: a skipped video from the coin store,
// the back key with a stale pop-up entry, the colour targets of a level's
// intro and of its banner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/standins/RewardedVideoStandIn.h"
#include "engine/ui/Button.h"
#include "game/core/GameConfig.h"
#include "game/layers/LayerBigIntroOutroFrame.h"
#include "game/layers/LayerIntro.h"
#include "game/layers/LayerLevelOverlay.h"
#include "game/utils/GameIntroOutroUIUtils.h"
#include "game/utils/UIUtils.h"
#include "services/UnityAdsJNI.h"
#include "support/Finger.h"
#include "tests/game/scenes/SceneGameFixture.h"
#include "tests/game/utils/ScreenProbes.h"

namespace {

using velmora_test::SceneGameTest;

using velmora_test::isOnScreen;
using velmora_test::tap;

using screen_probes::buttonLabelled;
using screen_probes::worldBox;

class SceneGameTouchTest : public SceneGameTest {
protected:
    // A failed ASSERT leaves only this helper, so the calling test runs on with the failure
    // recorded.
    void tapOnScreen(engine::Node* node, const std::string& what) {
        ASSERT_NE(node, nullptr) << what << " is not there";
        ASSERT_TRUE(tap(node)) << what;
    }
    // Power-ups at none and no coins: the first slot's plus button opens the
    // power-up store; its Buy, short of coins, the coin store; its video row,
    // the offer; "Watch now" plays the video, to its end or skipped.
    SceneGame* watchVideoFromTheCoinStore(bool toTheEnd) {
        // Both switches, the ad setup and the video's ending are in place before the scene is
        // entered and before anything is tapped.
        QXPManager::getInstance()->setExperimentValueJson("IAP_AND_ECONOMY_FIXED", "{\"val\":true}");
        QXPManager::getInstance()->setExperimentValueJson("REWARDED_ADS_FIXED", "{\"val\":true}");
        UnityAdsJNI::registerNatives();
        UnityAdsInit(GameConfig::UNITY_ADS_ID, false);
        engine::RewardedVideoStandIn::setWatchToEnd(toTheEnd);
        SceneGame* s = enter(12);
        if (s == nullptr) return nullptr;
        // Removing exactly the held count and deducting the whole balance brings both to zero
        // whatever the fixture started with. The tests rely on that zero when they judge whether
        // the video paid.
        player()->removeItem(6, player()->getItemCount(6));
        player()->deductCoins(player()->getCoins());
        // The player was changed directly, behind the scene's back, so the scene is told to
        // refresh its counts before the plus button is tapped.
        s->updatePremiumPowerCount();
        // Rows run in order, because each tap opens the pop-up that the next row looks up. The
        // wait follows the tap: after "Buy", 1.3 seconds pass before LayerPurchaseCoin is searched
        // for.
        const struct {
            const char* popup;  // the pop-up holding the button (none: the scene)
            const char* label;
            bool exact;
            float wait;
        } steps[] = {{nullptr, nullptr, false, 0.8f},
                     {"LayerPurchasePowerup", "Buy", true, 1.3f},
                     {"LayerPurchaseCoin", "Watch", false, 1.3f},
                     {"LayerRewardedAdsIntro", "Watch now", false, 2.0f}};
        for (const auto& step : steps) {
            engine::Node* button = s->premiumPlusButtons[0];
            if (step.popup != nullptr) {
                engine::Node* popup = named(step.popup);
                // ASSERT macros need a void function, so this one records the failure with EXPECT
                // and returns null, which the caller then asserts on.
                EXPECT_NE(popup, nullptr) << step.popup << " is not there";
                if (popup == nullptr) return nullptr;
                button = buttonLabelled(popup, step.label, step.exact);
            }
            // The first row has a null label, so the message substitutes a text of its own instead
            // of streaming a null pointer.
            EXPECT_NE(button, nullptr) << (step.label ? step.label : "the first slot's plus button");
            if (button == nullptr || !tap(button)) return nullptr;
            advance(step.wait);
        }
        return s;
    }
    static bool boardBack(SceneGame* s) {
        // A visible grid alone is not enough: blocked input, disabled premium taps or disabled
        // settings each make this false.
        return s->getGrid()->isVisible() && !s->getGrid()->inputBlocked && s->premiumTapsEnabled &&
               s->settingsEnabled;
    }
    // The colour-target icons laid under root, in the order they were added.
    static std::vector<engine::Node*> targets(engine::Node* root) {
        return engine::testing::findAll(
            [](engine::Node* n) {
                auto* sprite = dynamic_cast<engine::Sprite*>(n);
                if (sprite == nullptr) return false;
                // Icons are told apart from other sprites by frame name alone, so any sprite under
                // root showing one of the six tile frames counts.
                const std::string frame = sprite->getSpriteFrameName();
                for (const std::string* tile : {&Constants::AssetTile01, &Constants::AssetTile02,
                                                &Constants::AssetTile03, &Constants::AssetTile04,
                                                &Constants::AssetTile05, &Constants::AssetTile06})
                    if (frame == *tile) return true;
                return false;
            },
            root);
    }
    // Two targets at 0.4 and 0.6 of the box, inside it.
    static void expectTwoTargetsAcross(engine::Node* root, const engine::Rect& box) {
        const std::vector<engine::Node*> icons = targets(root);
        // Stops here on a wrong count, since the loop below indexes both entries.
        ASSERT_EQ(icons.size(), 2u);
        const float xs[2] = {0.4f, 0.6f};
        for (size_t i = 0; i < 2; ++i) {
            // A node's position is in its parent's space, so the parent converts it before it is
            // compared with the world box.
            const engine::Vec2 at = icons[i]->getParent()->convertToWorldSpace(icons[i]->getPosition());
            // For a box 800 wide starting at x 140, the targets belong at 460 and 620, each within
            // 8 units. Order matters: the first icon added must be the left one. Height is checked
            // only by containment.
            EXPECT_NEAR((at.x - box.getMinX()) / box.size.width, xs[i], 0.01) << "target " << i;
            EXPECT_TRUE(box.containsPoint(at)) << "target " << i << " at " << at.x << ", " << at.y;
        }
    }
};

TEST_F(SceneGameTouchTest, ASkippedVideoFromTheCoinStoreGivesTheBoardBack) {
    SceneGame* s = watchVideoFromTheCoinStore(false);
    ASSERT_NE(s, nullptr);
    // Shows that a video really was shown, so the missing reward below comes from skipping it.
    EXPECT_FALSE(engine::RewardedVideoStandIn::shownPlacements().empty());
    EXPECT_EQ(named("LayerRewardedAdsReward"), nullptr) << "a skipped video pays nothing";
    EXPECT_EQ(player()->getCoins(), 0);
    // The board is back and takes a swap.
    EXPECT_TRUE(boardBack(s));
    EXPECT_TRUE(isOnScreen(s->getGrid()));
    engine::RewardedVideoStandIn::reset();
}

TEST_F(SceneGameTouchTest, AVideoWatchedToTheEndFromTheCoinStorePaysItsCoinsInTheLevel) {
    SceneGame* s = watchVideoFromTheCoinStore(true);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(engine::testing::runUntil([this] { return named("LayerRewardedAdsReward") != nullptr; }, 3.0))
        << "the game scene dropped the video's reward";
    // The balance was emptied before the video, so any coins here arrived after that.
    EXPECT_GT(player()->getCoins(), 0);
    engine::RewardedVideoStandIn::reset();
}

TEST_F(SceneGameTouchTest, BackKeyWithAStaleEntryAndNoPopUpLeavesTheSceneAlone) {
    SceneGame* s = enter(30);
    ASSERT_NE(s, nullptr);
    const engine::Vec2 at = s->getPosition();
    // An entry with no pop-up added to match it, which makes it stale.
    CoreLibrary::slideOverlayStack.push_back(9);
    engine::testing::pressBack();
    advance(1.5);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), s);
    EXPECT_EQ(s->getPosition(), at) << "the running scene slid away";
    EXPECT_TRUE(s->isRunning());
    EXPECT_FALSE(s->quitDialogOpen);
    EXPECT_TRUE(boardBack(s));
    CoreLibrary::slideOverlayStack.clear();
}

TEST_F(SceneGameTouchTest, BackKeyWithAStackedPopUpClosesThatPopUp) {
    SceneGame* s = enter(30);
    ASSERT_NE(s, nullptr);
    // A pop-up without a back key of its own, pushed as openers push.
    engine::Layer* popup = engine::Layer::create();
    popup->setContentSize(engine::Size(1080, 1920));
    // Holds a reference so the pop-up outlives its removal from the scene; the wait below still
    // calls getParent on it.
    const engine::RefPtr<engine::Layer> keep(popup);
    CoreLibrary::slideOverlayStack.push_back(9);
    UIUtils::addSlidingChild(s, popup, true, engine::Vec2::ZERO);
    advance(1.0);
    engine::testing::pressBack();
    ASSERT_TRUE(engine::testing::runUntil([popup] { return popup->getParent() == nullptr; }, 2.0));
    EXPECT_EQ(s->getPosition(), engine::Vec2(0, 0));
    EXPECT_TRUE(s->isRunning());
    EXPECT_TRUE(CoreLibrary::slideOverlayStack.empty());
}

TEST_F(SceneGameTouchTest, TheSettingsButtonOpensOnePanelWhoseQuitOpensTheQuitDialog) {
    SceneGame* s = enter(30);
    ASSERT_NE(s, nullptr);
    tapOnScreen(engine::testing::findByName("SettingsButton", s), "the settings button");
    advance(0.8);
    const std::vector<engine::Node*> quits = engine::testing::findAll(
        [](engine::Node* n) { return dynamic_cast<engine::ui::Button*>(n) && engine::testing::labelText(n) == "   Quit Level  "; });
    // Collecting every match, rather than the first, is what exposes a panel laid twice.
    ASSERT_EQ(quits.size(), 1u) << "the settings' panel is laid twice";
    tapOnScreen(quits.front(), "the settings' Quit Level");
    EXPECT_TRUE(engine::testing::runUntil([s] { return s->quitDialogOpen; }, 2.0));
}

TEST_F(SceneGameTouchTest, ColourTargetsLieAcrossTheIntroAndTheBanner) {
    // The panels at their sheets' sizes.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create("sheet.png", engine::Rect(0.f, 0.f, 1000.f, 1500.f)), "frame_outro.png");
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::create("sheet.png", engine::Rect(0.f, 0.f, 800.f, 600.f)), "frame_intro.png");
    // Level 3 collects two colours.
    ASSERT_TRUE(GameIntroOutroUIUtils::startNewGame(3, false, false));
    LayerIntro* intro = GameIntroOutroUIUtils::getLayerIntro();
    ASSERT_NE(intro, nullptr);
    // Positions are measured in world space, so the intro is given time to arrive first.
    advance(0.8);
    expectTwoTargetsAcross(intro->getFrame(), worldBox(intro->getFrame()->getFramePicture()));
    tapOnScreen(intro->getPlayButton(), "the intro's Play");
    ASSERT_TRUE(engine::testing::runUntil(
        [] { return dynamic_cast<SceneGame*>(engine::Director::getInstance()->getRunningScene()) != nullptr; }, 3.0));
    auto* s = static_cast<SceneGame*>(engine::Director::getInstance()->getRunningScene());
    LayerLevelOverlay* banner = nullptr;
    // The overlay is searched for again on each pass because it may not exist yet when the scene
    // starts running. The capture by reference leaves the found overlay in banner for the checks
    // below.
    ASSERT_TRUE(engine::testing::runUntil(
        [&] {
            banner = engine::testing::findByType<LayerLevelOverlay>(s);
            return banner != nullptr && banner->banner != nullptr && isOnScreen(banner->banner);
        },
        4.0));
    advance(0.7);  // the slide's elastic ease settles
    expectTwoTargetsAcross(banner->banner, worldBox(banner->banner));
    GameIntroOutroUIUtils::reset();
}

}  // namespace
