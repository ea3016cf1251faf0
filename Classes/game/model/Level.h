#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/model/AnimatedFtue.h"
#include "game/model/ConveyerBeltPos.h"
#include "game/model/FtueStep.h"
#include "game/model/HiddenPattern.h"
#include "game/model/WallPosition.h"

// One level of the level file, as read by Utilities::loadLevels. A plain value:
// default construction gives zero, false and empty everywhere.
class Level {
public:
    int32_t assistanceFactor = 0;
    int32_t levelEndAssistanceFactor = 0;
    bool isMasterSwirletLvl = false;
    int32_t number = 0;  // position in the file plus 1
    int32_t ObjectiveType = 0;
    int32_t GridWidth = 0;
    int32_t GridHeight = 0;
    std::vector<bool> Tiles;  // 0-5 switch the colours on; 6, 7 copied only
    float GridOffset = 0.0f;
    int32_t objectiveBoardPos = 0;
    int32_t TargetScore = 0;
    int32_t MovesAvailable = 0;
    int32_t Target1Star = 0;
    int32_t Target2Star = 0;
    int32_t Target3Star = 0;
    int32_t Difficulty = 0;
    std::vector<int32_t> GridLayout;
    std::vector<int8_t> BlockersLayout;
    std::vector<int8_t> FrostLayout;
    std::vector<int32_t> ConveyerBeltMovement;  // per cell: next cell of its belt, -1 none
    std::vector<int32_t> collectTileCount;
    std::vector<ConveyerBeltPos> ConveyerBeltLayout;
    std::vector<HiddenPattern> hiddenPatternsLayout;
    std::vector<WallPosition> WallLayout;
    std::vector<bool> spawnerInfo;
    int32_t SwirlCount = 0;
    int8_t PathStart = 0;
    int8_t PathEnd = 0;
    bool hasConveyerBelt = false;
    std::vector<std::vector<int32_t>> cascadeTiles;
    std::vector<FtueStep> ftueSteps;
    std::vector<FtueStep> textFtueSteps;
    AnimatedFtue animatedFtue;
    int32_t minItems = 0;
    int32_t maxItems = 0;
    std::vector<int32_t> itemSpawnInfo;
    std::vector<int32_t> itemEndInfo;

    // Why the loader refused this level ("GridLayout", "Tiles", ...); empty for
    // a sound level. A refused level keeps its place (and number) in the list
    // so that later levels keep theirs, but it cannot be loaded.
    std::string rejectedKey;

    bool isRejected() const { return !rejectedKey.empty(); }

    // Writes this record into the current-level globals of CoreLibrary. Every
    // list global is replaced by a copy, so the board may consume its copy of
    // the scripted tiles and a later load of the same level starts afresh.
    // Throws std::range_error("malformed level") for a refused record (the
    // globals are left alone) and std::out_of_range when "Tiles" holds fewer
    // than eight flags.
    void load() const;

    // The game-scene builder's step: loads level `number` from
    // CoreLibrary::Levels into the globals through a copy of its record.
    // Throws std::range_error("level exceeds max level") beyond the last level,
    // std::out_of_range below 1 or beyond the loaded list, and whatever load()
    // throws.
    static void loadLevel(int number);
};
