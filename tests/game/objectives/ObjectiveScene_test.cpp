/*
 * Checks that getGrid() returns the objective board when that is a LayerGameGrid and null
 * otherwise. A scene with a real board, one with another kind of board and one with none cover the
 * cases.
 */
#include "game/objectives/ObjectiveScene.h"

#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "game/layers/LayerGameGrid.h"
#include "support/EngineTest.h"
#include "tests/game/objectives/FakeObjectiveScene.h"

namespace {

using ObjectiveSceneTest = velmora_test::EngineTest;

// A scene whose objective board is a real board.
class BoardScene : public ObjectiveScene {
public:
    explicit BoardScene(LayerGameGrid* b) : board(b) {}
    GameState* getGameState() override { return nullptr; }
    ObjectiveBoard* getObjectiveBoard() override { return board; }
    Objective* getObjective() override { return nullptr; }
    engine::Layer* getObjectivePanel() override { return nullptr; }
    LayerGameGrid* board;
};

TEST_F(ObjectiveSceneTest, TheGridIsTheObjectiveBoardWhenThatIsABoard) {
    // BoardScene holds a plain pointer, so this reference is what keeps the board alive for the
    // test.
    engine::RefPtr<LayerGameGrid> board(LayerGameGrid::create());
    BoardScene scene(board.get());
    EXPECT_EQ(scene.getGrid(), board.get());
    velmora_test::FakeObjectiveScene fake;  // its own stand-in board
    EXPECT_EQ(fake.getGrid(), nullptr);
    BoardScene none(nullptr);
    EXPECT_EQ(none.getGrid(), nullptr);
}

}  // namespace
