/*
 * Checks what the map lays over itself: the first-run story, the treasure chest, friends'
 * pointers, the mail page and the garden's help and gift tutorial. The story tests move by touches
 * and timed frames, as its steps and node animations follow one another. The chest tests prepare a
 * loot table or draw from it, then compare the player's holdings before and after. The friend
 * tests fill the stored global board first and then ask the map to read it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "SceneMapFixture.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/standins/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "game/economy/LootTableManager.h"
#include "game/economy/Reward.h"
#include "services/Leaderboard.h"

namespace {

using velmora_test::SceneMapTest;

// The global board's store holding exactly these (social id, level) rows.
void storeGlobalBoard(const std::vector<std::pair<std::string, int>>& rows) {
    // The board is dropped before its file is deleted, so the next getInstance begins without the
    // old rows. An empty list therefore leaves an empty board.
    Leaderboard::destroyInstance();
    std::string dir = engine::FileUtils::getInstance()->getWritablePath();
    // Without the slash the file name would run into the last directory's name and the old store
    // would stay.
    if (!dir.empty() && dir.back() != '/') dir += '/';
    std::remove((dir + "leaderboard.db").c_str());
    for (const auto& row : rows) Leaderboard::getInstance()->updateGlobalLeaderboard(row.first, row.second);
}

engine::Node* storyLayer(engine::Node* map) { return map->getChildByName("story"); }

// The bubble is the story layer's first button, and its label is the text of the current step. No
// layer or no button gives an empty string.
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
        // Step one appears after half a second, so 0.6 puts it on screen.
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
    // The tap lands on the bubble and also on the screen around the story, which itself advances
    // on touches. If both counted, step two's text would already be gone.
    engine::testing::tapNode(bubble);
    frame();
    EXPECT_EQ(storyText(map), "What should I do now?");
}

TEST_F(SceneMapStoryTest, ATapElsewhereAdvancesWhenTheFingerLifts) {
    SceneMap* map = startStory();
    advance(0.5);
    engine::testing::touchDown(engine::Vec2(50, 50));
    frame();
    // With the finger still down the text must be that of step one, so the step belongs to the
    // lift and not to the touch.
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
    // The nodes appear from 6 down to 1. Level 6 is there at 0.12 seconds and 5 at 0.33, and four
    // more steps of 0.21 bring level 1 at 1.17.
    advance(0.12);
    EXPECT_TRUE(map->getNode(6)->isVisible());
    EXPECT_FALSE(map->getNode(5)->isVisible());
    advance(0.21);
    EXPECT_TRUE(map->getNode(5)->isVisible());
    EXPECT_FALSE(map->getNode(4)->isVisible());
    advance(0.21 * 4);
    EXPECT_TRUE(map->getNode(1)->isVisible());
    // No try is counted while the nodes are still appearing. The start comes within the next 0.7
    // seconds.
    EXPECT_EQ(player()->getLevelTries(1), 0);
    advance(0.7);
    EXPECT_EQ(player()->getLevelTries(1), 1);
    EXPECT_EQ(CoreLibrary::currentLevel, 1);
    // Level 1 has no intro: its game scene follows the map directly.
    EXPECT_EQ(GameIntroOutroUIUtils::getLayerIntro(), nullptr);
    EXPECT_TRUE(engine::testing::runUntil([] { return runningTag() == 2; }, 3.0));
}

TEST_F(SceneMapTest, ChestRewardLaysOutItsRewardsAndGrantsOnce) {
    // A chest of three rewards in one draw: two hours of lives, 150 coins,
    // three of power-up 1.
    assets->write("config/loottables.json",
                  R"({"LN_Treasure_Chest": {"items": [{"weight": 1, "item": [{"type": "life", "qty": 7200},)"
                  R"( {"type": "coin", "qty": 150}, {"type": "item", "id": 1, "qty": 3}]}]}})");
    // Dropping the manager makes the next use load the table written above instead of one already
    // in memory.
    LootTableManager::destroyInstance();
    // The picture of the life reward.
    for (const char* picture : {"overlays/shareit/InfLife_2H.png", "overlays/shareit/Infinite_sign.png"})
        assets->write(picture, pngHeader(120, 120));
    winUpTo(4);
    player()->addLevelTry(5);
    player()->setCurrentLevelForce(5);
    Utilities::setMapIndexForLevel(5);
    CoreLibrary::currentLevel = 5;
    // The map is created by hand here because the chest mark has to be set before the scene starts
    // running.
    SceneMap* map = SceneMap::create();
    map->chestRewardMark = true;
    engine::Director::getInstance()->runWithScene(map);
    frame();
    // The chest is missing at 0.4 seconds and present at 0.7, which brackets its delay.
    advance(0.4);
    EXPECT_EQ(running()->getChildByName("chest"), nullptr);
    advance(0.3);
    engine::Node* chest = running()->getChildByName("chest");
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(map->isBusy());
    const auto icons = engine::testing::findAll([](engine::Node* n) { return n->getName() == "reward_icon"; }, chest);
    // Pictures of the life and coin rewards (the test assets hold no power-up picture).
    ASSERT_EQ(icons.size(), 2u);
    // Three rewards share the width as 1/4, 2/4 and 3/4. The two icons take the first two slots,
    // and the third keeps its place although it has no picture.
    EXPECT_NEAR(icons[0]->getPositionNormalized().x, 0.25f, 1e-4);
    EXPECT_NEAR(icons[1]->getPositionNormalized().x, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(icons[0]->getScale(), 0.7f);
    EXPECT_FLOAT_EQ(icons[1]->getScale(), 1.5f);
    // Each reward's count under its slot, a quarter of the width apart.
    const std::pair<const char*, float> counts[] = {{"+1", 0.25f}, {"+150", 0.5f}, {"+3", 0.75f}};
    for (const auto& count : counts) {
        engine::Node* label = engine::testing::findLabelContaining(count.first, chest);
        ASSERT_NE(label, nullptr) << count.first;
        EXPECT_NEAR(label->getPositionNormalized().x, count.second, 1e-4) << count.first;
    }
    EXPECT_EQ(engine::testing::findLabelContaining("+7200", chest), nullptr);  // a life always reads +1
    const int coins = player()->getCoins();
    const int infinite = player()->getInfiniteLifeTimeLeft();
    const int items = player()->getItemCount(1);
    // The chest's own Collect button grants; a second press grants nothing more.
    engine::ui::Button* collect = nullptr;
    // The button is found by its label, since the chest may hold other buttons.
    for (engine::Node* n : engine::testing::findAll([](engine::Node* n) { return dynamic_cast<engine::ui::Button*>(n); }, chest))
        if (engine::testing::findLabelContaining("Collect", n) != nullptr) collect = static_cast<engine::ui::Button*>(n);
    ASSERT_NE(collect, nullptr);
    engine::testing::tapNode(collect);
    // The second tap follows without waiting, while the chest is still on screen, which is when a
    // double grant could happen.
    engine::testing::tapNode(collect);
    EXPECT_EQ(player()->getCoins(), coins + 150);
    EXPECT_GT(player()->getInfiniteLifeTimeLeft(), infinite);
    EXPECT_EQ(player()->getItemCount(1), items + 3);
    // The busy flag drops with the grant, but the chest itself needs up to a second more to leave.
    EXPECT_FALSE(map->isBusy());
    advance(1.0);
    EXPECT_EQ(running()->getChildByName("chest"), nullptr);
}

TEST_F(SceneMapTest, ChestDrawnFromTheGamesLootTableGrantsItsRewardOnce) {
    // The shipped "LN_Treasure_Chest".
    const std::vector<Reward*> drawn = LootTableManager::getInstance()->rewardItem("LN_Treasure_Chest", true);
    ASSERT_FALSE(drawn.empty());
    // The holdings are noted before the grant, because the test does not know which kind of reward
    // the draw holds. A change in coins, lives, infinite time or items is enough.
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
    const bool changed = player()->getCoins() != coins || player()->getLivesLeft() != lives ||
                         player()->getInfiniteLifeTimeLeft() != infinite || player()->getInventory() != items;
    EXPECT_TRUE(changed) << "the drawn reward reached the player";
    const int coinsOnce = player()->getCoins();
    const int infiniteOnce = player()->getInfiniteLifeTimeLeft();
    const std::map<int, int> itemsOnce = player()->getInventory();
    // The same rewards are handed to the same map again. Its first grant must block the second,
    // even with no chest or button involved.
    map->grantChestRewards(nullptr, nullptr, drawn);
    EXPECT_EQ(player()->getCoins(), coinsOnce) << "granted once";
    EXPECT_EQ(player()->getInfiniteLifeTimeLeft(), infiniteOnce);
    EXPECT_EQ(player()->getInventory(), itemsOnce);
}

TEST_F(SceneMapTest, FriendsStandOnTheirLevelsWithOffsets) {
    winUpTo(9);
    player()->addLevelTry(10);
    SceneMap* map = showMap(10, 10);
    // Eight rows leave three pointers: two of the friends on level 4 and the one on 7. The rest
    // fall to the limit per level, the player's own two levels and the map's bounds.
    storeGlobalBoard({
        {"a", 4}, {"b", 4}, {"c", 4},  // a third friend on one level gets none
        {"d", 10}, {"e", 9},           // the level just played and the one below
        {"f", 99}, {"g", -3},          // outside the map
        {"h", 7},
    });
    map->showGlobalLeaderBoard();
    const auto& pointers = map->getFriendPointers();
    ASSERT_EQ(pointers.size(), 3u);
    const engine::Vec2 four = map->getLevelPos(4);
    EXPECT_EQ(pointers[0]->getPosition(), four + engine::Vec2(125, 125));
    // The second friend on a level stands 14 to the right of the first and 12 higher, and has the
    // lower z-order, 15 against 21, so the first is drawn in front.
    EXPECT_EQ(pointers[1]->getPosition(), four + engine::Vec2(139, 137));
    EXPECT_EQ(pointers[2]->getPosition(), map->getLevelPos(7) + engine::Vec2(125, 125));
    EXPECT_EQ(pointers[1]->getLocalZOrder(), 9 + 6);
    EXPECT_EQ(pointers[0]->getLocalZOrder(), 9 + 12);
    // No contacts yet: every friend shows a placeholder face.
    for (engine::Sprite* pointer : pointers) EXPECT_NE(pointer->getChildByName("placeholder"), nullptr);

    storeGlobalBoard({});
    map->showGlobalLeaderBoard();
    EXPECT_EQ(map->getFriendPointers().size(), 3u);  // an empty board leaves them
    // A board with rows replaces the pointers instead of adding to them, so three become one.
    storeGlobalBoard({{"z", 2}});
    map->showGlobalLeaderBoard();
    EXPECT_EQ(map->getFriendPointers().size(), 1u);
}

TEST_F(SceneMapTest, FriendsComeFromTheStoredGlobalBoardWhenNoAnswerIsGiven) {
    winUpTo(9);
    player()->addLevelTry(10);
    SceneMap* map = showMap(10, 10);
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
    const std::vector<std::string> opened = engine::Application::openedURLs();
    // Exactly one address is opened. The rfind from position 0 below tests that it begins with
    // mailto.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("mailto:", 0), 0u);
    EXPECT_NE(opened[0].find("?subject=Swirlet Mirel: Feedback (q-42- V17)"), std::string::npos);
}

TEST_F(SceneMapTest, EmailPageIsAPopupAndClosesToSettings) {
    SceneMap* map = showMap(3, 3);
    map->emailOverlay();
    engine::Node* page = running()->getChildByTag(SceneMap::kPopupTag);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(map->isOverlayOpen());
    EXPECT_NE(engine::testing::findLabelContaining("feedback please write to us", page), nullptr);
    // Removing the page leads back to the settings, which need the time below to open.
    map->removeEmailOverlay();
    advance(1.2);
    EXPECT_NE(popup("LayerSettings"), nullptr);
}

TEST_F(SceneMapTest, GardenHelpClosesOnBackAndReopensTheGarden) {
    SceneMap* map = showMap(3, 3);
    map->showGardenHelpOverlay();
    EXPECT_TRUE(map->isGardenHelpOpen());
    // The open help also marks the map busy, so the router takes no taps until the back key has
    // closed it.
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
    // A BEGAN touch is normally ignored by the router. With the mark raised, tag 3 is taken
    // already at this phase and the mark is used up.
    map->buttonPressed(button, engine::ui::Widget::TouchEventType::BEGAN);
    EXPECT_FALSE(map->sendGiftMark);
    EXPECT_NE(popup("LayerSharingGarden"), nullptr);
    frame();
    // The tutorial's skeleton animation must have left the HUD once the tap is taken.
    EXPECT_EQ(engine::testing::findAllByType<engine::SkeletonAnimation>(map->getHudLayer()).size(), 0u);
}

}  // namespace
