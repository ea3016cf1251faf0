#include <gtest/gtest.h>

#include <map>

#include "SceneMapFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/standins/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "services/Leaderboard.h"

namespace {

using velmora_test::SceneMapTest;

engine::Node* storyLayer(engine::Node* map) { return map->getChildByName("story"); }

std::string storyText(engine::Node* map) {
    engine::Node* layer = storyLayer(map);
    if (layer == nullptr) return "";
    for (engine::Node* child : layer->getChildren())
        if (dynamic_cast<engine::ui::Button*>(child)) return engine::testing::labelText(child);
    return "";
}

class SceneMapStoryTest : public SceneMapTest {
protected:
    SceneMap* startStory() {
        SceneMap* map = showMap(1, 0);
        advance(0.6);
        return map;
    }
};

TEST_F(SceneMapStoryTest, FirstRunHidesTheMapAndShowsStepOneAfterHalfASecond) {
    SceneMap* map = showMap(1, 0);
    EXPECT_FALSE(map->getHudLayer()->isVisible());
    EXPECT_FALSE(map->getNodeMenu()->isVisible());
    EXPECT_FALSE(map->getPointer()->isVisible());
    EXPECT_FALSE(map->getScrollView()->isTouchEnabled());
    EXPECT_EQ(storyLayer(map), nullptr);
    advance(0.6);
    EXPECT_NE(storyText(map).find("removed"), std::string::npos);
}

TEST_F(SceneMapStoryTest, ABubbleTapAdvancesExactlyOneStep) {
    SceneMap* map = startStory();
    advance(0.5);  // slid in
    engine::Node* bubble = nullptr;
    for (engine::Node* child : storyLayer(map)->getChildren())
        if (dynamic_cast<engine::ui::Button*>(child)) bubble = child;
    ASSERT_NE(bubble, nullptr);
    engine::testing::tapNode(bubble);
    frame();
    EXPECT_EQ(storyText(map), "What should I do now?");
}

TEST_F(SceneMapStoryTest, ATapElsewhereAdvancesWhenTheFingerLifts) {
    SceneMap* map = startStory();
    advance(0.5);
    engine::testing::touchDown(engine::Vec2(50, 50));
    frame();
    EXPECT_NE(storyText(map).find("removed"), std::string::npos);
    engine::testing::touchUp();
    frame();
    EXPECT_EQ(storyText(map), "What should I do now?");
}

TEST_F(SceneMapStoryTest, AfterStepThreeTheFirstPiecesNodesPopInFromTheTopThenLevelOneStarts) {
    SceneMap* map = startStory();
    advance(0.5);
    for (int i = 0; i < 3; ++i) {
        engine::testing::touchDown(engine::Vec2(50, 50));
        engine::testing::touchUp();
        frame();
    }
    EXPECT_EQ(storyLayer(map), nullptr);
    EXPECT_TRUE(map->getNodeMenu()->isVisible());
    for (int level = 1; level <= 6; ++level) EXPECT_FALSE(map->getNode(level)->isVisible());
    EXPECT_TRUE(map->getNode(7)->isVisible());  // not of the first piece
    advance(0.12);
    EXPECT_TRUE(map->getNode(6)->isVisible());
    EXPECT_FALSE(map->getNode(5)->isVisible());
    advance(0.21);
    EXPECT_TRUE(map->getNode(5)->isVisible());
    EXPECT_FALSE(map->getNode(4)->isVisible());
    advance(0.21 * 4);
    EXPECT_TRUE(map->getNode(1)->isVisible());
    EXPECT_EQ(player()->getLevelTries(1), 0);
    advance(0.7);
    EXPECT_EQ(player()->getLevelTries(1), 1);
    EXPECT_EQ(CoreLibrary::currentLevel, 1);
    // Level 1 has no intro: its game scene follows the map directly.
    EXPECT_EQ(GameIntroOutroUIUtils::getLayerIntro(), nullptr);
    EXPECT_TRUE(engine::testing::runUntil([] { return runningTag() == 2; }, 3.0));
}

TEST_F(SceneMapTest, ChestRewardLaysOutItsRewardsAndGrantsOnce) {
    SceneMapNeighbours::lootAnswer = {{"icon_life.png", 2, true, false},
                                      {"icon_coins.png", 150, false, true},
                                      {"icon_booster.png", 3, false, false}};
    winUpTo(4);
    player()->addLevelTry(5);
    player()->setCurrentLevelForce(5);
    Utilities::setMapIndexForLevel(5);
    CoreLibrary::currentLevel = 5;
    SceneMap* map = SceneMap::create();
    map->chestRewardMark = true;
    engine::Director::getInstance()->runWithScene(map);
    frame();
    advance(0.4);
    EXPECT_EQ(running()->getChildByName("chest"), nullptr);
    advance(0.3);
    engine::Node* chest = running()->getChildByName("chest");
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(map->isBusy());
    const auto icons = engine::testing::findAll([](engine::Node* n) { return n->getName() == "reward_icon"; }, chest);
    ASSERT_EQ(icons.size(), 3u);
    const float xs[] = {0.25f, 0.5f, 0.75f};
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(icons[i]->getPositionNormalized().x, xs[i], 1e-4);
    EXPECT_FLOAT_EQ(icons[0]->getScale(), 0.7f);
    EXPECT_FLOAT_EQ(icons[1]->getScale(), 1.5f);
    EXPECT_NE(engine::testing::findLabelContaining("+1", chest), nullptr);
    EXPECT_NE(engine::testing::findLabelContaining("+150", chest), nullptr);
    EXPECT_EQ(engine::testing::findLabelContaining("+2", chest), nullptr);  // a life always reads +1
    const auto rewards = SceneMapNeighbours::lootAnswer;
    map->grantChestRewards(nullptr, chest, rewards);
    map->grantChestRewards(nullptr, chest, rewards);
    EXPECT_EQ(SceneMapNeighbours::rewardsGranted, 3);
    EXPECT_FALSE(map->isBusy());
    advance(1.0);
    EXPECT_EQ(running()->getChildByName("chest"), nullptr);
}

TEST_F(SceneMapTest, ChestDrawnFromTheGamesLootTableGrantsItsRewardOnce) {
    SceneMapNeighbours::lootAnswer.clear();  // the shipped "LN_Treasure_Chest"
    const auto drawn = SceneMapNeighbours::rewardItem("LN_Treasure_Chest", 1);
    ASSERT_FALSE(drawn.empty());
    const int coins = player()->getCoins();
    const int lives = player()->getLivesLeft();
    const int infinite = player()->getInfiniteLifeTimeLeft();
    const std::map<int, int> items = player()->getInventory();
    winUpTo(4);
    player()->addLevelTry(5);
    player()->setCurrentLevelForce(5);
    Utilities::setMapIndexForLevel(5);
    CoreLibrary::currentLevel = 5;
    SceneMap* map = SceneMap::create();
    engine::Director::getInstance()->runWithScene(map);
    frame();
    map->grantChestRewards(nullptr, nullptr, drawn);
    map->grantChestRewards(nullptr, nullptr, drawn);
    EXPECT_EQ(SceneMapNeighbours::rewardsGranted, static_cast<int>(drawn.size())) << "granted once";
    const bool changed = player()->getCoins() != coins || player()->getLivesLeft() != lives ||
                         player()->getInfiniteLifeTimeLeft() != infinite || player()->getInventory() != items;
    EXPECT_TRUE(changed) << "the drawn reward reached the player";
}

TEST_F(SceneMapTest, FriendsStandOnTheirLevelsWithOffsets) {
    winUpTo(9);
    player()->addLevelTry(10);
    SceneMap* map = showMap(10, 10);
    SceneMapNeighbours::globalLeaderboardAnswer = {
        {"a", 4}, {"b", 4}, {"c", 4},  // a third friend on one level gets none
        {"d", 10}, {"e", 9},           // the level just played and the one below
        {"f", 99}, {"g", -3},          // outside the map
        {"h", 7},
    };
    map->showGlobalLeaderBoard();
    const auto& pointers = map->getFriendPointers();
    ASSERT_EQ(pointers.size(), 3u);
    const engine::Vec2 four = map->getLevelPos(4);
    EXPECT_EQ(pointers[0]->getPosition(), four + engine::Vec2(125, 125));
    EXPECT_EQ(pointers[1]->getPosition(), four + engine::Vec2(139, 137));
    EXPECT_EQ(pointers[2]->getPosition(), map->getLevelPos(7) + engine::Vec2(125, 125));
    EXPECT_EQ(pointers[1]->getLocalZOrder(), 9 + 6);
    EXPECT_EQ(pointers[0]->getLocalZOrder(), 9 + 12);
    // No contacts yet: every friend shows a placeholder face.
    for (engine::Sprite* pointer : pointers) EXPECT_NE(pointer->getChildByName("placeholder"), nullptr);

    SceneMapNeighbours::globalLeaderboardAnswer.clear();
    map->showGlobalLeaderBoard();
    EXPECT_EQ(map->getFriendPointers().size(), 3u);  // an empty answer leaves them
    SceneMapNeighbours::globalLeaderboardAnswer = {{"z", 2}};
    map->showGlobalLeaderBoard();
    EXPECT_EQ(map->getFriendPointers().size(), 1u);
}

TEST_F(SceneMapTest, FriendsComeFromTheStoredGlobalBoardWhenNoAnswerIsGiven) {
    winUpTo(9);
    player()->addLevelTry(10);
    SceneMap* map = showMap(10, 10);
    SceneMapNeighbours::globalLeaderboardAnswer.clear();
    map->showGlobalLeaderBoard();
    EXPECT_TRUE(map->getFriendPointers().empty()) << "an empty board shows nobody";
    // What the last download left in the board's store.
    Leaderboard::getInstance()->updateGlobalLeaderboard("fb-a", 4);
    Leaderboard::getInstance()->updateGlobalLeaderboard("fb-b", 7);
    map->showGlobalLeaderBoard();
    const auto& pointers = map->getFriendPointers();
    ASSERT_EQ(pointers.size(), 2u);
    EXPECT_EQ(pointers[0]->getPosition(), map->getLevelPos(4) + engine::Vec2(125, 125));
    EXPECT_EQ(pointers[1]->getPosition(), map->getLevelPos(7) + engine::Vec2(125, 125));
}

TEST_F(SceneMapTest, FeedbackMailCarriesThePlayersIdAndVersion) {
    player()->setQid("q-42");
    player()->setVersionCode(17);
    SceneMap* map = showMap(3, 3);
    map->sendEmail();
    EXPECT_EQ(SceneMapNeighbours::lastOpenedUrl.rfind("mailto:", 0), 0u);
    EXPECT_NE(SceneMapNeighbours::lastOpenedUrl.find("?subject=Swirlet Mirel: Feedback (q-42- V17)"),
              std::string::npos);
}

TEST_F(SceneMapTest, EmailPageIsAPopupAndClosesToSettings) {
    SceneMap* map = showMap(3, 3);
    map->emailOverlay();
    engine::Node* page = running()->getChildByTag(SceneMap::kPopupTag);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(map->isOverlayOpen());
    EXPECT_NE(engine::testing::findLabelContaining("feedback please write to us", page), nullptr);
    map->removeEmailOverlay();
    advance(1.2);
    EXPECT_NE(popup("LayerSettings"), nullptr);
}

TEST_F(SceneMapTest, GardenHelpClosesOnBackAndReopensTheGarden) {
    SceneMap* map = showMap(3, 3);
    map->showGardenHelpOverlay();
    EXPECT_TRUE(map->isGardenHelpOpen());
    EXPECT_TRUE(map->isBusy());
    advance(0.5);
    engine::testing::pressBack();
    advance(1.0);
    EXPECT_FALSE(map->isGardenHelpOpen());
    EXPECT_FALSE(map->isBusy());
    EXPECT_EQ(running(), map);  // the back key closed the help, not the map
    EXPECT_NE(popup("LayerSharingGarden"), nullptr);
}

TEST_F(SceneMapTest, SendGiftMarkTakesTagThreeAndClearsTheTutorial) {
    winUpTo(12);
    SceneMap* map = showMap(13, 13);
    map->showSendGiftFtue();
    advance(2.0);
    map->sendGiftMark = true;
    auto* button = engine::ui::Button::create();
    button->setActionTag(3);
    map->buttonPressed(button, engine::ui::Widget::TouchEventType::BEGAN);
    EXPECT_FALSE(map->sendGiftMark);
    EXPECT_NE(popup("LayerSharingGarden"), nullptr);
    frame();
    EXPECT_EQ(engine::testing::findAllByType<engine::SkeletonAnimation>(map->getHudLayer()).size(), 0u);
}

}  // namespace
