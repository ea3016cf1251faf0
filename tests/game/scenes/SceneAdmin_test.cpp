// The admin screen: the slider to the level label, "Save Level", lives and
// coins buttons with their labels, the simulator button, and the exit that
// saves the player and shows the title scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "game/scenes/SceneAdmin.h"
#include "game/scenes/SceneSimulator.h"
#include "game/utils/ESceneTags.h"
#include "services/KVStorage.h"
#include "tests/game/layers/SimulationFixture.h"

namespace {

using Touch = engine::ui::Widget::TouchEventType;

// Each test starts with the admin scene running, opened from a bare scene that carries just the
// map's tag. The fatal check at the end of SetUp makes gtest skip the test body if that scene did
// not come up.
class SceneAdminTest : public SimulationFixture {
protected:
    void SetUp() override {
        SimulationFixture::SetUp();
        player = GameManager::getInstance()->getPlayer();
        engine::Scene* map = engine::Scene::create();
        mapHeld = map;  // read after the admin scene replaces it
        map->setTag(ESceneTags::MAP);
        engine::Director::getInstance()->runWithScene(map);
        frame();
        admin = SceneAdmin::openFromMap(map);
        advance(1.0);
        ASSERT_EQ(engine::Director::getInstance()->getRunningScene(), admin);
    }
    // Searches the admin scene's direct children and returns the first match. Sliders are left
    // out, so one that shares a button's action tag cannot be taken for the button. Gives null
    // when nothing matches.
    engine::ui::Widget* withTag(int tag) {
        for (engine::Node* child : admin->getChildren())
            if (auto* w = dynamic_cast<engine::ui::Widget*>(child); w && w->getActionTag() == tag &&
                                                                    !dynamic_cast<engine::ui::Slider*>(w))
                return w;
        return nullptr;
    }
    // Calls the scene's handler directly with the two events of a tap, without going through touch
    // input. A failed ASSERT leaves just this helper; the calling test runs on.
    void press(int tag) {
        engine::ui::Widget* w = withTag(tag);
        ASSERT_NE(w, nullptr) << "no button of tag " << tag;
        admin->buttonPressed(w, Touch::BEGAN);
        admin->buttonPressed(w, Touch::ENDED);
    }
    // The percent is set before the event is handed over, so the handler finds the new value on
    // the slider.
    void slideTo(int percent) {
        admin->getSlider()->setPercent(percent);
        admin->sliderEvent(admin->getSlider(), engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED);
    }
    Player* player = nullptr;
    SceneAdmin* admin = nullptr;
    engine::RefPtr<engine::Scene> mapHeld;
};

TEST_F(SceneAdminTest, MapTagTenOpensItWithTheMapAsPreviousScene) {
    EXPECT_EQ(Constants::_currentScene, admin);
    ASSERT_NE(Constants::_previousScene, nullptr);
    EXPECT_EQ(Constants::_previousScene->getTag(), ESceneTags::MAP);
    EXPECT_EQ(admin->getLevelLabel()->getString(), "Level: " + std::to_string(player->getCurrentLevel()));
}

TEST_F(SceneAdminTest, SliderSelectsOnlyExistingLevels) {
    CoreLibrary::maxLevels = 140;
    // Pairs of slider percent and expected level, out of 140 levels. 50 % is 70; 99 % is 138.6,
    // cut to 138; 1 % is 1.4, cut to 1; 0 % would be level 0 and is raised to 1.
    const int cases[][2] = {{50, 70}, {0, 1}, {1, 1}, {100, 140}, {99, 138}};
    for (const auto& c : cases) {
        slideTo(c[0]);
        EXPECT_EQ(admin->getSelectedLevel(), c[1]) << c[0] << " %";
        // The star marks a level that is selected but not saved; the label loses it after "Save
        // Level".
        EXPECT_EQ(admin->getLevelLabel()->getString(), "Level: " + std::to_string(c[1]) + "*");
    }
}

TEST_F(SceneAdminTest, SliderStartsAtTheCurrentLevelsShare) {
    CoreLibrary::maxLevels = 140;
    player->setCurrentLevelForce(70);
    // The fixture's admin scene was built before the limit and the level were set, so a second one
    // is opened to read them: level 70 of 140 puts the slider at 50.
    SceneAdmin* fresh = SceneAdmin::openFromMap(admin);
    advance(1.0);
    EXPECT_EQ(fresh->getSlider()->getPercent(), 50);
}

TEST_F(SceneAdminTest, SaveLevelSetsTheSelectedLevel) {
    slideTo(50);
    // The level limit is not fixed in this test, so the expected level is read back from the scene
    // instead of being written as a number.
    const int selected = admin->getSelectedLevel();
    press(2);
    EXPECT_EQ(player->getCurrentLevel(), selected);
    EXPECT_EQ(admin->getLevelLabel()->getString(), "Level: " + std::to_string(selected));
}

TEST_F(SceneAdminTest, LifeAndCoinButtonsRewriteTheirLabels) {
    player->setLife(2, false);
    // The life count was changed behind the scene's back, so the scene is refreshed before its
    // buttons are used. Button 4 then takes lives from 2 to 3, and button 5 back to 2.
    admin->refreshLifeData();
    press(4);
    EXPECT_EQ(admin->getLivesLabel()->getString(), "Lives: " + std::to_string(player->getLivesLeft()));
    EXPECT_EQ(player->getLivesLeft(), 3);
    press(5);
    EXPECT_EQ(player->getLivesLeft(), 2);
    const int coins = player->getCoins();
    // Button 7 adds 1000 to whatever the player owns, while button 8 sets the coins to 0
    // regardless of the amount.
    press(7);
    EXPECT_EQ(player->getCoins(), coins + 1000);
    EXPECT_EQ(admin->getCoinsLabel()->getString(), "Coins: " + std::to_string(coins + 1000));
    press(8);
    EXPECT_EQ(player->getCoins(), 0);
    EXPECT_EQ(admin->getCoinsLabel()->getString(), "Coins: 0");
}

TEST_F(SceneAdminTest, ExitSavesThePlayerAndShowsTheTitleScene) {
    // Overwrites the stored data first, so the check after the press sees what the exit wrote and
    // not an earlier save.
    KVStorage::setString(Player::kPlayerDataKey, "");
    press(0);
    // Checked before any time passes: the save happens in the button handler itself, ahead of the
    // scene change.
    EXPECT_FALSE(KVStorage::getString(Player::kPlayerDataKey).empty());
    advance(1.0);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->getTag(), ESceneTags::START);
    EXPECT_EQ(Constants::_previousScene, nullptr);
    EXPECT_EQ(Constants::_currentScene, running);
}

TEST_F(SceneAdminTest, SimulatorOpensAndItsExitGoesToTheMapClearingTheSimulation) {
    press(3);
    advance(1.0);
    auto* simulator = dynamic_cast<SceneSimulator*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(simulator, nullptr);
    EXPECT_EQ(Constants::_previousScene, admin);
    EXPECT_TRUE(CoreLibrary::simulation);
    ASSERT_NE(simulator->getLevelField(), nullptr);
    engine::ui::Widget* exitButton = nullptr;
    // withTag() looks through the admin scene alone, so the simulator's exit button, action tag 0,
    // is searched for here.
    for (engine::Node* child : simulator->getChildren())
        if (auto* w = dynamic_cast<engine::ui::Widget*>(child); w && w->getActionTag() == 0) exitButton = w;
    ASSERT_NE(exitButton, nullptr);
    simulator->buttonPressed(exitButton, Touch::ENDED);
    advance(1.0);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(running, nullptr);
    // The exit leads to the map even though the admin scene was recorded as the previous scene.
    EXPECT_EQ(running->getTag(), ESceneTags::MAP);
    EXPECT_FALSE(CoreLibrary::simulation);
}

}  // namespace
