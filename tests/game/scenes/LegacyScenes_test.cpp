// The early screens kept in the code: the swap-mode boxes and built-in board
// of the play screen, its key-file write, and the registration's road.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/FileUtils.h"
#include "game/core/Constants.h"
#include "game/core/GameState.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/TextField.h"
#include "game/layers/LayerGameGrid.h"
#include "game/layers/LayerLoseOutro.h"
#include "game/model/Level.h"
#include "game/objectives/ObjectiveColorNum.h"
#include "game/scenes/SceneGame.h"
#include "game/scenes/SceneLevelComplete.h"
#include "game/scenes/SceneLoading.h"
#include "game/scenes/ScenePlay.h"
#include "game/scenes/SceneRegistration.h"
#include "game/scenes/MetaScreenFixture.h"
#include "game/tiles/TileRegular.h"
#include "game/utils/Utilities.h"

namespace {

// Screens of the early game, run with the three swap-mode flags saved around each test. Showing
// the play screen and tapping its boxes write to those global flags, so without the restore one
// test's choice would carry over into the next.
class LegacyScenesTest : public velmora_test::MetaScreenTest {
protected:
    void SetUp() override {
        MetaScreenTest::SetUp();
        saved_ = {CoreLibrary::flagTapSwap, CoreLibrary::flagDirectional, CoreLibrary::flagMatchSwap};
    }
    void TearDown() override {
        CoreLibrary::flagTapSwap = saved_[0];
        CoreLibrary::flagDirectional = saved_[1];
        CoreLibrary::flagMatchSwap = saved_[2];
        MetaScreenTest::TearDown();
    }
    // The director changes scenes during a frame, so the frame is run here and callers get a
    // screen that is already showing and can be tapped.
    ScenePlay* showPlay() {
        ScenePlay* play = ScenePlay::create();
        engine::Director::getInstance()->replaceScene(play);
        frame();
        return play;
    }
    static std::array<bool, 3> flags() {
        return {CoreLibrary::flagTapSwap, CoreLibrary::flagDirectional, CoreLibrary::flagMatchSwap};
    }
    // Same order as flags(), tap, directional, match, so that the two arrays can be compared
    // directly.
    static std::array<bool, 3> ticks(ScenePlay* play) {
        return {play->getSwapBox(0)->isSelected(), play->getSwapBox(1)->isSelected(),
                play->getSwapBox(2)->isSelected()};
    }
    std::array<bool, 3> saved_{};
};

TEST_F(LegacyScenesTest, InitialTickFollowsTheFirstSetFlag) {
    // The first set flag wins, and with none set the first box is ticked: {false, true, true}
    // ticks only the second.
    const struct {
        std::array<bool, 3> flags;
        std::array<bool, 3> ticked;
    } cases[] = {{{false, false, false}, {true, false, false}},
                 {{true, true, true}, {true, false, false}},
                 {{false, true, true}, {false, true, false}},
                 {{false, false, true}, {false, false, true}}};
    for (const auto& c : cases) {
        CoreLibrary::flagTapSwap = c.flags[0];
        CoreLibrary::flagDirectional = c.flags[1];
        CoreLibrary::flagMatchSwap = c.flags[2];
        ScenePlay* play = showPlay();
        EXPECT_EQ(ticks(play), c.ticked);
        // Showing the screen also writes its choice back, so {true, true, true} in the globals
        // becomes {true, false, false}.
        EXPECT_EQ(flags(), c.ticked);
    }
}

TEST_F(LegacyScenesTest, TickingOneBoxUnticksTheOthersAndTheLastOneStays) {
    ScenePlay* play = showPlay();
    // Tapping a box must change both sides, the ticks on show and the global flags, so each tap is
    // followed by a check of the two.
    engine::testing::tapNode(play->getSwapBox(2));
    frame();
    EXPECT_EQ(ticks(play), (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(flags(), (std::array<bool, 3>{false, false, true}));
    engine::testing::tapNode(play->getSwapBox(1));
    frame();
    EXPECT_EQ(ticks(play), (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(flags(), (std::array<bool, 3>{false, true, false}));
    // Unticking the only ticked box ticks it again.
    engine::testing::tapNode(play->getSwapBox(1));
    frame();
    // A state with no mode chosen must not arise, neither in the boxes nor in the flags.
    EXPECT_EQ(ticks(play), (std::array<bool, 3>{false, true, false}));
    EXPECT_FALSE(play->checkIfEmpty());
}

TEST_F(LegacyScenesTest, ModeZeroSetsItsBuiltInBoardAndOpensAGame) {
    // The level globals the built-in board goes with (its moves, its targets).
    Utilities::loadLevels();
    Level::loadLevel(2);
    ScenePlay* play = showPlay();
    ASSERT_TRUE(play->StartNewGame(0));
    EXPECT_EQ(CoreLibrary::gridWidth, 9);
    EXPECT_EQ(CoreLibrary::gridHeight, 9);
    EXPECT_FLOAT_EQ(CoreLibrary::gridOffset, 0.5f);
    const bool colours[8] = {CoreLibrary::Tile1, CoreLibrary::Tile2, CoreLibrary::Tile3, CoreLibrary::Tile4,
                             CoreLibrary::Tile5, CoreLibrary::Tile6, CoreLibrary::Tile7, CoreLibrary::Tile8};
    const bool expected[8] = {true, true, false, false, true, true, true, true};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(colours[i], expected[i]) << "Tile" << i + 1;
    ASSERT_EQ(CoreLibrary::GridLayout.size(), 81u);
    // The 3 x 3 hole in rows 4 to 6, the bottom row of code 2.
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 9; ++col) {
            // Rows count from 0 here, so the hole is rows 3 to 5 and columns 3 to 5: its first
            // cell is 3 + 3 * 9 = 30 and its last 5 + 5 * 9 = 50.
            const int code = CoreLibrary::GridLayout[static_cast<size_t>(col + row * 9)];
            const int want = row == 8 ? 2 : (row >= 3 && row <= 5 && col >= 3 && col <= 5 ? 0 : 1);
            EXPECT_EQ(code, want) << "row " << row << " col " << col;
        }
    // The game scene, tag 2, does not replace the play screen at once, so frames are run until it
    // is there, for at most 2 seconds.
    ASSERT_TRUE(engine::testing::runUntil([]() { return running() != nullptr && running()->getTag() == 2; }, 2.0));
    EXPECT_EQ(Constants::_previousScene, play);

    // A real game on that board: the colour-count objective, a board of the
    // built-in layout that takes a move, and the lose screen at its end.
    auto* game = dynamic_cast<SceneGame*>(running());
    ASSERT_NE(game, nullptr);
    EXPECT_NE(dynamic_cast<ObjectiveColorNum*>(game->getObjective()), nullptr);
    ASSERT_NE(game->getGameState(), nullptr);
    LayerGameGrid* board = game->getGrid();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getGridWidth(), 9);
    EXPECT_EQ(board->cellCount(), 81);
    EXPECT_NE(dynamic_cast<TileRegular*>(board->GetTileFromGridAddress(0)), nullptr);
    // The layout's hole: its cells hold the empty-cell tile (kind 5), the rest play.
    for (int address = 0; address < 81; ++address) {
        TileBase* tile = board->GetTileFromGridAddress(address);
        ASSERT_NE(tile, nullptr) << address;
        // Checks both directions at once: each hole in the layout has an empty-cell tile, and no
        // playable cell has one.
        EXPECT_EQ(tile->kind == 5, CoreLibrary::GridLayout[static_cast<size_t>(address)] == 0) << address;
    }
    // A new board may still be busy. The moves are read only when no turn is running and input is
    // open, so that they fit the board the move is played on.
    engine::testing::runUntil([board] { return !board->turnInProgress && !board->inputBlocked; }, 10.0);
    std::vector<Move> moves = board->getMovesAvailable();
    ASSERT_FALSE(moves.empty());
    // Read before the swap, as the starting value for the check that the turn used up a move.
    const int movesLeft = game->getGameState()->GetMovesLeft();
    ASSERT_TRUE(board->playMove(moves.front()));
    engine::testing::runUntil([board] { return !board->turnInProgress; }, 10.0);
    EXPECT_LT(game->getGameState()->GetMovesLeft(), movesLeft) << "the swap cost a move";
    game->LevelOver(false);
    // The lose screen comes up some time after the level is declared over, so it is waited for and
    // not expected at once.
    EXPECT_TRUE(engine::testing::runUntil([game] { return dynamic_cast<LayerLoseOutro*>(game->resultScreen) != nullptr; }, 5.0));
}

TEST_F(LegacyScenesTest, ModesWithoutAnObjectiveAreRefused) {
    showPlay();
    const int width = CoreLibrary::gridWidth;
    EXPECT_FALSE(ScenePlay::create()->StartNewGame(1));
    EXPECT_FALSE(ScenePlay::create()->StartNewGame(7));
    // The refusal has to come before the board globals are written; otherwise a refused mode would
    // leave its board behind for the next game.
    EXPECT_EQ(CoreLibrary::gridWidth, width);
    EXPECT_EQ(dynamic_cast<SceneGame*>(running()), nullptr) << "no game scene";
}

TEST_F(LegacyScenesTest, ShareCallsTheJavaMethodWithItsBooleanSignature) {
    ScenePlay* play = ScenePlay::create();
    // "()Z" means no arguments and a boolean result. JNI looks a method up by name and signature
    // together, so a call with another return type would not find this entry and `found` would be
    // false.
    engine::JavaSide::registerValue("com/quorvex/swirlet/ShareApp", "startSharingApp", "()Z", engine::JavaValue(true));
    // Drops calls recorded so far, so the count of 1 below belongs to shareApp alone.
    engine::JavaSide::clearCalls();
    play->shareApp();
    const auto calls = engine::JavaSide::callsTo("com/quorvex/swirlet/ShareApp", "startSharingApp");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].signature, "()Z");
    EXPECT_TRUE(calls[0].found);
}

TEST_F(LegacyScenesTest, KeyFileWriteChecksItsOpen) {
    ScenePlay* play = ScenePlay::create();
    ASSERT_TRUE(play->testFiles());
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(tempDir() + "/velmora_key.txt"),
              Utilities::installFileContent());
    std::filesystem::remove(tempDir() + "/velmora_key.txt");
    // A directory under the file's name makes the open for writing fail. The file from the first
    // half has to be removed first, since a directory cannot be created where a file exists.
    std::filesystem::create_directories(tempDir() + "/velmora_key.txt");
    engine::JavaSide::clearCalls();
    EXPECT_FALSE(play->testFiles());
    // The failed write must end the method early: the Java file listing is not asked for.
    EXPECT_EQ(engine::JavaSide::callCount("com/quorvex/swirlet/FileHandler", "getAllFiles"), 0u);
}

TEST_F(LegacyScenesTest, RegistrationRegistersAndGoesToTheLaunchScene) {
    SceneRegistration* reg = SceneRegistration::create();
    engine::Director::getInstance()->replaceScene(reg);
    frame();
    reg->getNameField()->setString("Mira");
    reg->getPhoneField()->setString("5550100");
    // The handler is called directly with the touch's end, the event that counts as a press. There
    // is no sender, so it has to take its input from the scene's own fields.
    reg->registerName(nullptr, engine::ui::Widget::TouchEventType::ENDED);
    // Registering ends in a change of scene, which takes some frames; the loading scene is known
    // by its class and by tag 3.
    ASSERT_TRUE(engine::testing::runUntil([]() { return dynamic_cast<SceneLoading*>(running()) != nullptr; }, 2.0));
    EXPECT_EQ(running()->getTag(), 3);
}

TEST_F(LegacyScenesTest, LevelCompleteStartButtonOpensThePlayScreen) {
    SceneLevelComplete* done = SceneLevelComplete::create();
    engine::Director::getInstance()->replaceScene(done);
    frame();
    done->StartNewGame();
    ASSERT_TRUE(engine::testing::runUntil([]() { return dynamic_cast<ScenePlay*>(running()) != nullptr; }, 2.0));
    // The director has moved on to the play screen and may have freed the old scene, so the
    // pointer is cleared and not used again.
    done = nullptr;
    ASSERT_NE(dynamic_cast<ScenePlay*>(running())->getSwapBox(0), nullptr);
}

}  // namespace
