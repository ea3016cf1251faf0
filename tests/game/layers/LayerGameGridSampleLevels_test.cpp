// Every sample level of the score and collect-colours kinds (hazards, belts
// and tutorials included) played to its end with random legal moves, in play
// and in simulation, on a host with every face of the game scene: each ends,
// won or lost, without a stall, and one seed replays one game.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/base/Random.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/model/Level.h"
#include "game/objectives/ObjectiveColorNum.h"
#include "game/objectives/ObjectiveScore.h"
#include "tests/game/layers/PlayLevelFixture.h"

namespace {

using velmora_test::PlayLevelTest;

struct Ending {
    int outcome = 0;  // 1 won, -1 lost, 0 stalled
    int moves = 0;
    std::vector<int32_t> board;
};

class SampleLevelsTest : public PlayLevelTest {
protected:
    std::vector<int> playableLevels() {
        loadSampleLevels();
        std::vector<int> out;
        for (size_t i = 0; i < CoreLibrary::Levels.size(); ++i) {
            const int kind = CoreLibrary::Levels[i].ObjectiveType;
            if (!CoreLibrary::Levels[i].isRejected() && (kind == 1 || kind == 2)) out.push_back(static_cast<int>(i) + 1);
        }
        return out;
    }

    void buildSample(int level, uint32_t seed, bool simulation) {
        if (board) board->removeFromParent();
        board = nullptr;
        CoreLibrary::simulation = simulation;
        // A fresh player and tuning state: an earlier play leaves its tries
        // and its tuning row behind.
        GameManager::destroyInstance();
        CoreLibrary::assistanceFactor = 0;
        loadSampleLevels();
        Level::loadLevel(level);
        engine::Random::seedAll(seed);
        buildPlay([](ObjectiveScene* s) -> std::unique_ptr<Objective> {
            if (CoreLibrary::ObjectiveType == 2) return std::make_unique<ObjectiveColorNum>(s);
            return std::make_unique<ObjectiveScore>(s);
        });
    }

    // After a settled turn every tile stands once, on the cell that holds it.
    void expectConsistentBoard() {
        std::set<TileBase*> seen;
        for (int a = 0; a < board->cellCount(); ++a) {
            TileBase* t = board->cells[static_cast<size_t>(a)];
            // (A cell under a row of blockers may stay empty: nothing falls through.)
            if (!t) continue;
            EXPECT_TRUE(CoreLibrary::OccupancyMap[static_cast<size_t>(a)]) << "level " << CoreLibrary::currentLevel;
            EXPECT_EQ(t->GetGridAddress(), a) << "level " << CoreLibrary::currentLevel;
            EXPECT_TRUE(seen.insert(t).second) << "level " << CoreLibrary::currentLevel << ": a tile on two cells";
        }
    }

    // Random legal moves until the level is decided.
    Ending playToTheEnd(double frame) {
        Ending e;
        const double limit = 600.0;
        if (!board->settleTurn(frame, limit)) return e;
        while (board->levelOutcome == 0 && e.moves < 400) {
            if (board->levelFinished || board->levelOverPending) {
                for (double t = 0; t < limit && board->levelOutcome == 0; t += frame)
                    engine::Director::getInstance()->mainLoop(frame);
                break;
            }
            std::vector<Move> moves = board->legalMoves;
            if (moves.empty()) {
                // A reshuffle is under way: let it finish.
                if (!board->settleTurn(frame, limit)) return e;
                if (board->legalMoves.empty()) continue;
                moves = board->legalMoves;
            }
            const Move m = moves[static_cast<size_t>(engine::Random::lrand48()) % moves.size()];
            if (!board->playMove(m, frame)) return e;
            ++e.moves;
            if (!board->levelFinished && board->levelOutcome == 0) expectConsistentBoard();
        }
        e.outcome = board->levelOutcome;
        for (TileBase* t : board->cells) {
            e.board.push_back(t ? t->kind : 0);
            e.board.push_back(t ? t->colour : 0);
            e.board.push_back(t ? t->powerupType : 0);
        }
        e.board.push_back(play->state->GetScore());
        e.board.push_back(play->state->GetMovesLeft());
        return e;
    }
};

TEST_F(SampleLevelsTest, EveryLevelEndsInPlay) {
    const std::vector<int> levels = playableLevels();
    ASSERT_GE(levels.size(), 10u);
    for (int level : levels) {
        buildSample(level, 11, false);
        const Ending e = playToTheEnd(1.0 / 30.0);
        EXPECT_NE(e.outcome, 0) << "level " << level << " stalled after " << e.moves << " moves";
        ASSERT_FALSE(play->outcomes.empty()) << "level " << level;
        EXPECT_EQ(play->outcomes.back(), e.outcome == 1) << "level " << level;
        if (e.outcome == 1) {
            EXPECT_EQ(play->state->GetMovesLeft(), 0) << "level " << level << ": leftover moves were converted";
        }
        play->outcomes.clear();
    }
}

TEST_F(SampleLevelsTest, EveryLevelEndsInSimulation) {
    for (int level : playableLevels()) {
        for (uint32_t seed : {1u, 2u}) {
            buildSample(level, seed, true);
            const Ending e = playToTheEnd(0.1);
            EXPECT_NE(e.outcome, 0) << "level " << level << " seed " << seed << " stalled after " << e.moves;
        }
    }
}

TEST_F(SampleLevelsTest, OneSeedReplaysOneGame) {
    for (int level : {12, 16, 33}) {
        buildSample(level, 5, false);
        const Ending first = playToTheEnd(1.0 / 30.0);
        buildSample(level, 5, false);
        const Ending second = playToTheEnd(1.0 / 30.0);
        EXPECT_EQ(first.moves, second.moves) << "level " << level;
        EXPECT_EQ(first.board, second.board) << "level " << level;
    }
}

}  // namespace
