// The account-blocked scene: its notice, its event, and the only way out.
#include "game/scenes/SceneCoppa.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "game/scenes/MetaScreenFixture.h"
#include "support/StatsQueue.h"

namespace {

class SceneCoppaTest : public velmora_test::MetaScreenTest {};

TEST_F(SceneCoppaTest, QuitResetsTheGameThenEndsTheApp) {
    placePlayer(7, 6);
    // Built as the launch scene builds it: constructed, then init().
    auto* coppa = new SceneCoppa();
    coppa->autorelease();
    ASSERT_TRUE(coppa->init());
    EXPECT_TRUE(velmora_test::hasQueuedStat("count coppa_blocked||||||1|"));
    engine::Director::getInstance()->replaceScene(coppa);
    frame();
    EXPECT_NE(engine::testing::findLabelContaining("Issue 33", coppa), nullptr);
    // No back key.
    engine::testing::pressBack();
    frame();
    EXPECT_EQ(running(), coppa);
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());

    engine::testing::tapNode(coppa->getQuitButton());
    frame();
    EXPECT_EQ(GameManager::getInstance()->getPlayer()->getCurrentLevel(), 1) << "the player's data reset";
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

}  // namespace
