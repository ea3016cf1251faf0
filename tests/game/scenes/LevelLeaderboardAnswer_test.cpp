// A level board's answer goes to the frame its scene names: after a won level
// to the win screen, else to the open level intro, else to the lose screen;
// on the map to the open level intro.
#include <gtest/gtest.h>

#include <string>

#include "game/core/CoreLibrary.h"
#include "game/layers/LayerBigIntroOutroFrame.h"
#include "game/layers/LayerIntro.h"
#include "game/layers/LayerLoseOutro.h"
#include "game/layers/LayerWonOutro.h"
#include "game/utils/GameIntroOutroUIUtils.h"
#include "services/LeaderboardUtils.h"
#include "tests/game/scenes/SceneGameFixture.h"

namespace {

const char* const kAnswer = "{\"data\":{\"perm---level-8\":{\"f\":{\"score\":40}}}}";

class LevelLeaderboardAnswerTest : public velmora_test::SceneGameTest {
protected:
    void TearDown() override {
        GameIntroOutroUIUtils::reset();
        CoreLibrary::isLeaderboardAlive = false;
        SceneGameTest::TearDown();
    }

    // Plays level 8 to its end and waits for its result screen.
    SceneGame* finishLevel(bool won) {
        SceneGame* s = enter(8);
        if (s == nullptr) return nullptr;
        if (won) s->AddScore(500);
        s->LevelOver(won);
        advance(3.5);
        return s;
    }
    // The level start's intro slid over the running scene (a retry).
    LayerIntro* openIntro() {
        GameIntroOutroUIUtils::startNewGame(8, true, false);
        advance(0.5);
        return GameIntroOutroUIUtils::getLayerIntro();
    }
    static void answer() {
        CoreLibrary::isLeaderboardAlive = true;
        LeaderboardUtils::getLocalLeaderboardDataSuccess(kAnswer, "");
    }
    static bool drawn(LayerBigIntroOutroFrame* frame) { return frame != nullptr && frame->isLeaderboardShown(); }
};

TEST_F(LevelLeaderboardAnswerTest, AfterAWinTheWinScreenDrawsItThoughAnIntroIsOpen) {
    SceneGame* s = finishLevel(true);
    ASSERT_NE(s, nullptr);
    auto* won = dynamic_cast<LayerWonOutro*>(s->resultScreen);
    ASSERT_NE(won, nullptr);
    LayerIntro* intro = openIntro();
    ASSERT_NE(intro, nullptr);
    ASSERT_EQ(intro->getParent(), s);
    answer();
    EXPECT_TRUE(drawn(won->getFrame()));
    EXPECT_FALSE(drawn(intro->getFrame()));
}

TEST_F(LevelLeaderboardAnswerTest, AfterALossTheOpenIntroDrawsItNotTheLoseScreen) {
    SceneGame* s = finishLevel(false);
    ASSERT_NE(s, nullptr);
    auto* lost = dynamic_cast<LayerLoseOutro*>(s->resultScreen);
    ASSERT_NE(lost, nullptr);
    LayerIntro* intro = openIntro();
    ASSERT_NE(intro, nullptr);
    answer();
    EXPECT_TRUE(drawn(intro->getFrame()));
    EXPECT_FALSE(drawn(lost->getFrame()));
}

TEST_F(LevelLeaderboardAnswerTest, AfterALossWithoutAnIntroTheLoseScreenDrawsIt) {
    SceneGame* s = finishLevel(false);
    ASSERT_NE(s, nullptr);
    auto* lost = dynamic_cast<LayerLoseOutro*>(s->resultScreen);
    ASSERT_NE(lost, nullptr);
    answer();
    EXPECT_TRUE(drawn(lost->getFrame()));
}

TEST_F(LevelLeaderboardAnswerTest, NothingWhileNoFrameIsOpenOrTheBoardIsNotAlive) {
    SceneGame* s = enter(8);
    ASSERT_NE(s, nullptr);
    answer();  // no frame: nothing to draw on, nothing breaks
    s->LevelOver(false);
    advance(3.5);
    auto* lost = dynamic_cast<LayerLoseOutro*>(s->resultScreen);
    ASSERT_NE(lost, nullptr);
    CoreLibrary::isLeaderboardAlive = false;
    LeaderboardUtils::getLocalLeaderboardDataSuccess(kAnswer, "");
    EXPECT_FALSE(drawn(lost->getFrame()));
}

}  // namespace
