// The board finds its scene's turn and premium-bar faces once per scene.
#include <gtest/gtest.h>

#include "game/layers/LayerGameGridPremiumHost.h"
#include "game/layers/LayerGameGridTurnHost.h"
#include "tests/game/layers/LayerGameGridFixture.h"

namespace velmora_test {
namespace {

class TurnHostScene : public FakeGameScene, public LayerGameGridTurnHost {
public:
    static TurnHostScene* create() {
        auto* s = new TurnHostScene();
        s->init();
        s->autorelease();
        return s;
    }
    void LevelOver(bool) override {}
    void PauseGameTimer(bool) override {}
};

class PremiumHostScene : public FakeGameScene, public LayerGameGridPremiumHost {
public:
    static PremiumHostScene* create() {
        auto* s = new PremiumHostScene();
        s->init();
        s->autorelease();
        return s;
    }
    void setPremPowerUpSelected(int, bool) override {}
    void disableAllPremiumPowerupAnimation() override {}
    void setInPremPowerupMode(bool) override {}
    void changeDarkOverlayVisibility(bool) override {}
    void setCurrPremPowerup(int) override {}
};

using SceneHostsTest = BoardTest;

TEST_F(SceneHostsTest, TheFacesFollowTheSceneSet) {
    buildLayout(3, 3, {});
    // The running stand-in scene has neither face.
    EXPECT_EQ(board->getCurrentScene(), scene);
    EXPECT_EQ(board->getTurnHost(), nullptr);
    EXPECT_EQ(board->getPremiumHost(), nullptr);

    // create() hands out an autoreleased scene, so the RefPtr keeps it alive while the board
    // points at it.
    engine::RefPtr<TurnHostScene> turns(TurnHostScene::create());
    board->setScene(turns.get());
    // With two base classes the face may lie at another address than the scene itself, so the cast
    // to the face type gives the pointer to compare with.
    EXPECT_EQ(board->getTurnHost(), static_cast<LayerGameGridTurnHost*>(turns.get()));
    EXPECT_EQ(board->getPremiumHost(), nullptr);

    engine::RefPtr<PremiumHostScene> premium(PremiumHostScene::create());
    // Going straight from one kind of scene to the other shows that the earlier scene's face is
    // dropped, not just that the new one is added.
    board->setScene(premium.get());
    EXPECT_EQ(board->getTurnHost(), nullptr);
    EXPECT_EQ(board->getPremiumHost(), static_cast<LayerGameGridPremiumHost*>(premium.get()));

    board->setScene(nullptr);
    EXPECT_EQ(board->getTurnHost(), nullptr);
    EXPECT_EQ(board->getPremiumHost(), nullptr);
}

}  // namespace
}  // namespace velmora_test
