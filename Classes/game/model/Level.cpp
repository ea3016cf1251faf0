/*
 * Copies one level record into the current-level globals of CoreLibrary and defines the globals
 * whose type is a level record. loadLevel turns a 1-based number into a list index, copies that
 * record and calls load on the copy. load does its refusal check and its eight flag reads before
 * the first assignment, so a throw from either leaves the previous level's globals whole.
 */
#include "game/model/Level.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "game/core/CoreLibrary.h"

// CoreLibrary members whose type is a level record live here.
std::vector<Level> CoreLibrary::Levels;
std::vector<HiddenPattern> CoreLibrary::hiddenPatterns;
std::vector<FtueStep> CoreLibrary::ftueSteps;
std::vector<FtueStep> CoreLibrary::textFtueSteps;
AnimatedFtue CoreLibrary::animatedFtue;

void Level::load() const {
    if (isRejected()) {
        engine::log("Levels: level %d was refused by the loader (key \"%s\"), not loaded", number,
                    rejectedKey.c_str());
        throw std::range_error("malformed level");
    }
    // Read the flags first so that a short list fails before anything changes.
    const bool t1 = Tiles.at(0), t2 = Tiles.at(1), t3 = Tiles.at(2), t4 = Tiles.at(3);
    const bool t5 = Tiles.at(4), t6 = Tiles.at(5), t7 = Tiles.at(6), t8 = Tiles.at(7);

    // The belt, wall and collectTileCount fields of the record have no assignment below, so a load
    // does not touch any globals for them.
    CoreLibrary::assistanceFactor = assistanceFactor;
    CoreLibrary::levelEndAssistanceFactor = levelEndAssistanceFactor;
    CoreLibrary::isMasterSwirletLvl = isMasterSwirletLvl;
    CoreLibrary::currentLevel = number;
    CoreLibrary::ObjectiveType = ObjectiveType;
    CoreLibrary::gridWidth = GridWidth;
    CoreLibrary::gridHeight = GridHeight;
    CoreLibrary::Tile1 = t1;
    CoreLibrary::Tile2 = t2;
    CoreLibrary::Tile3 = t3;
    CoreLibrary::Tile4 = t4;
    CoreLibrary::Tile5 = t5;
    CoreLibrary::Tile6 = t6;
    CoreLibrary::Tile7 = t7;
    CoreLibrary::Tile8 = t8;
    CoreLibrary::gridOffset = GridOffset;
    CoreLibrary::objectiveBoardPos = objectiveBoardPos;
    CoreLibrary::TargetScore = TargetScore;
    CoreLibrary::MovesAvailable = MovesAvailable;
    CoreLibrary::Target1Star = Target1Star;
    CoreLibrary::Target2Star = Target2Star;
    CoreLibrary::Target3Star = Target3Star;
    CoreLibrary::Difficulty = Difficulty;
    CoreLibrary::GridLayout = GridLayout;
    CoreLibrary::BlockersLayout = BlockersLayout;
    CoreLibrary::FrostLayout = FrostLayout;
    // The names differ here: the record's hiddenPatternsLayout fills the global hiddenPatterns.
    CoreLibrary::hiddenPatterns = hiddenPatternsLayout;
    CoreLibrary::spawnerInfo = spawnerInfo;
    CoreLibrary::SwirlCount = SwirlCount;
    CoreLibrary::PathStart = PathStart;
    CoreLibrary::PathEnd = PathEnd;
    CoreLibrary::cascadeTiles = cascadeTiles;
    CoreLibrary::ftueSteps = ftueSteps;
    CoreLibrary::textFtueSteps = textFtueSteps;
    CoreLibrary::animatedFtue = animatedFtue;
    CoreLibrary::minItems = minItems;
    CoreLibrary::maxItems = maxItems;
    CoreLibrary::itemSpawnInfo = itemSpawnInfo;
    CoreLibrary::itemEndInfo = itemEndInfo;
}

void Level::loadLevel(int number) {
    if (number > CoreLibrary::maxLevels) throw std::range_error("level exceeds max level");
    // Tested before the subtraction below, where 0 would turn into the largest size_t instead of
    // -1.
    if (number < 1) throw std::out_of_range("level below 1");
    // Level 1 is element 0. at() covers a list shorter than maxLevels: with maxLevels 100 and 80
    // records, level 90 asks for element 89 and throws.
    const Level copy = CoreLibrary::Levels.at(static_cast<size_t>(number - 1));
    copy.load();
}
