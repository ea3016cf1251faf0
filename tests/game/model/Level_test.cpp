/*
 * Checks how a Level record is copied into the static CoreLibrary fields that describe the current
 * level. Level::load() writes one record, and Level::loadLevel() picks it by number from
 * CoreLibrary::Levels first. The tests cover the copied values, what is left over between two
 * loads, and the promise that a load which throws leaves the checked globals as they were. Most of
 * them load a good level first, so that there is an earlier state to compare with.
 */
#include "game/model/Level.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/core/CoreLibrary.h"
#include "support/EngineTest.h"

namespace {

class LevelTest : public velmora_test::EngineTest {
protected:
    // Builds a 2 x 2 level, so its per-cell lists have four entries. The values mostly differ from
    // those of an empty record, so a field that is not copied shows up. The blocker 102 still fits
    // the int8_t of the global list, which ends at 127.
    static Level sample(int number) {
        Level l;
        l.number = number;
        l.ObjectiveType = 5;
        l.GridWidth = 2;
        l.GridHeight = 2;
        l.Tiles = {true, false, true, false, true, false, true, true};
        l.GridOffset = 0.45f;
        l.MovesAvailable = 20;
        l.Target1Star = 10;
        l.Target2Star = 20;
        l.Target3Star = 30;
        l.TargetScore = 10;
        l.Difficulty = 3;
        l.assistanceFactor = 2;
        l.levelEndAssistanceFactor = 0;
        l.isMasterSwirletLvl = true;
        l.GridLayout = {1, 2, 3, 1};
        l.BlockersLayout = {0, 1, 0, 102};
        l.FrostLayout = {1, 0, 0, 2};
        l.hiddenPatternsLayout = {{1, 2}};
        l.spawnerInfo = {true, false};
        l.SwirlCount = 4;
        l.PathStart = 1;
        l.PathEnd = 2;
        l.cascadeTiles = {{1, 2}, {3}};
        l.ftueSteps.resize(2);
        l.textFtueSteps.resize(1);
        l.animatedFtue.filePath = "a/b";
        l.minItems = 1;
        l.maxItems = 3;
        l.itemSpawnInfo = {0};
        l.itemEndInfo = {2, 3};
        return l;
    }
};

TEST_F(LevelTest, DefaultRecordIsEmpty) {
    const Level l;
    EXPECT_EQ(l.number, 0);
    // An unread record has Difficulty 0; the default of 2 comes from LevelReader when the key is
    // missing.
    EXPECT_EQ(l.Difficulty, 0);
    EXPECT_FALSE(l.hasConveyerBelt);
    EXPECT_TRUE(l.Tiles.empty());
    EXPECT_TRUE(l.cascadeTiles.empty());
    EXPECT_TRUE(l.animatedFtue.filePath.empty());
    EXPECT_FALSE(l.isRejected());
}

TEST_F(LevelTest, LoadWritesTheCurrentLevelGlobals) {
    sample(3).load();
    EXPECT_EQ(CoreLibrary::currentLevel, 3);
    EXPECT_EQ(CoreLibrary::ObjectiveType, 5);
    EXPECT_EQ(CoreLibrary::gridWidth, 2);
    EXPECT_EQ(CoreLibrary::gridHeight, 2);
    // The colour flags go from a list into single fields that count from 1: index 0 feeds Tile1
    // and index 7 feeds Tile8.
    EXPECT_TRUE(CoreLibrary::Tile1);
    EXPECT_FALSE(CoreLibrary::Tile2);
    EXPECT_TRUE(CoreLibrary::Tile7);
    EXPECT_TRUE(CoreLibrary::Tile8);
    EXPECT_FLOAT_EQ(CoreLibrary::gridOffset, 0.45f);
    EXPECT_EQ(CoreLibrary::MovesAvailable, 20);
    EXPECT_EQ(CoreLibrary::TargetScore, 10);
    EXPECT_EQ(CoreLibrary::Target3Star, 30);
    EXPECT_EQ(CoreLibrary::Difficulty, 3);
    EXPECT_EQ(CoreLibrary::assistanceFactor, 2);
    EXPECT_EQ(CoreLibrary::levelEndAssistanceFactor, 0);
    EXPECT_TRUE(CoreLibrary::isMasterSwirletLvl);
    EXPECT_EQ(CoreLibrary::GridLayout, (std::vector<int>{1, 2, 3, 1}));
    EXPECT_EQ(CoreLibrary::BlockersLayout, (std::vector<int8_t>{0, 1, 0, 102}));
    EXPECT_EQ(CoreLibrary::FrostLayout, (std::vector<int8_t>{1, 0, 0, 2}));
    ASSERT_EQ(CoreLibrary::hiddenPatterns.size(), 1u);
    EXPECT_EQ(CoreLibrary::hiddenPatterns[0].type, 2);
    EXPECT_EQ(CoreLibrary::SwirlCount, 4);
    EXPECT_EQ(CoreLibrary::PathEnd, 2);
    EXPECT_EQ(CoreLibrary::ftueSteps.size(), 2u);
    EXPECT_EQ(CoreLibrary::textFtueSteps.size(), 1u);
    EXPECT_EQ(CoreLibrary::animatedFtue.filePath, "a/b");
    EXPECT_EQ(CoreLibrary::maxItems, 3);
    EXPECT_EQ(CoreLibrary::itemEndInfo, (std::vector<int>{2, 3}));
}

TEST_F(LevelTest, EveryListGlobalIsReplacedAsAWhole) {
    // The first load fills the lists, so one that the second load skipped for being empty would
    // still hold the data of level 1.
    sample(1).load();
    Level plain = sample(2);
    plain.hiddenPatternsLayout.clear();
    plain.BlockersLayout.clear();
    plain.ftueSteps.clear();
    plain.load();
    EXPECT_TRUE(CoreLibrary::hiddenPatterns.empty());
    EXPECT_TRUE(CoreLibrary::BlockersLayout.empty());
    EXPECT_TRUE(CoreLibrary::ftueSteps.empty());
    EXPECT_EQ(CoreLibrary::currentLevel, 2);
}

TEST_F(LevelTest, ScriptedColumnTilesAreRestoredForAReplay) {
    // loadLevel() reads from these two globals, so a test has to set both, and maxLevels has to
    // match the list.
    CoreLibrary::Levels = {sample(1)};
    CoreLibrary::maxLevels = 1;
    Level::loadLevel(1);
    // The board takes scripted tiles from the back of each column's list.
    CoreLibrary::cascadeTiles[0].pop_back();
    // Play uses up the global copy alone. The second load must refill it from the record in
    // Levels, which has to be untouched.
    CoreLibrary::cascadeTiles[1].clear();
    Level::loadLevel(1);
    EXPECT_EQ(CoreLibrary::cascadeTiles, (std::vector<std::vector<int>>{{1, 2}, {3}}));
    EXPECT_EQ(CoreLibrary::Levels[0].cascadeTiles, (std::vector<std::vector<int>>{{1, 2}, {3}}));
}

TEST_F(LevelTest, TooFewColourFlagsFailsBeforeAnythingChanges) {
    sample(1).load();
    Level shortFlags = sample(2);
    // Seven flags are one short of the eight that load() needs. MovesAvailable is set to 99 so
    // that a partial write would show against the 20 of level 1.
    shortFlags.Tiles.resize(7);
    shortFlags.MovesAvailable = 99;
    EXPECT_THROW(shortFlags.load(), std::out_of_range);
    EXPECT_EQ(CoreLibrary::currentLevel, 1);
    EXPECT_EQ(CoreLibrary::MovesAvailable, 20);
}

TEST_F(LevelTest, RefusedRecordIsNotLoaded) {
    sample(1).load();
    Level refused = sample(2);
    // A key in rejectedKey is what marks a record as refused.
    refused.rejectedKey = "GridLayout";
    // EXPECT_THROW checks just the type, so the message is compared in a catch block; FAIL() ends
    // the test if nothing is thrown.
    try {
        refused.load();
        FAIL() << "a refused level loaded";
    } catch (const std::range_error& e) {
        EXPECT_STREQ(e.what(), "malformed level");
    }
    EXPECT_EQ(CoreLibrary::currentLevel, 1);
}

TEST_F(LevelTest, LoadLevelChecksTheNumber) {
    CoreLibrary::Levels = {sample(1), sample(2)};
    CoreLibrary::maxLevels = 2;
    try {
        Level::loadLevel(3);
        FAIL() << "level 3 loaded";
    } catch (const std::range_error& e) {
        EXPECT_STREQ(e.what(), "level exceeds max level");
    }
    // Numbers start at 1. Too low gives std::out_of_range and too high gives std::range_error;
    // neither type derives from the other, so a caller that wants both must catch both or a common
    // base.
    EXPECT_THROW(Level::loadLevel(0), std::out_of_range);
    EXPECT_THROW(Level::loadLevel(-4), std::out_of_range);
    Level::loadLevel(2);
    EXPECT_EQ(CoreLibrary::currentLevel, 2);
}

}  // namespace
