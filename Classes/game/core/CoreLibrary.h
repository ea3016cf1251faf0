#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Record types of the level, map and board data. They are defined by their own
// headers (the level records with the level loader, the map records with the
// map loader, ChildPointers with the board).
class Level;
struct HiddenPattern;
struct FtueStep;
struct AnimatedFtue;
struct ChildPointers;
class MapInfo;
class MasterSwirlet;

// Process-wide state of the game: the loaded level list, the current level's
// description, the board and map-window state and a few UI and tool flags.
// Static members only; every subsystem reads and writes them directly on the
// engine thread.
//
// The members whose type is one of the records above are defined in the
// source file of that record type (so this file does not depend on them):
//   Levels, hiddenPatterns, ftueSteps, textFtueSteps, animatedFtue  -> level records
//   mapInfoArray, mapData, masterSwirlets                           -> map records
//   ChildTiles                                                      -> board
// Every other member is defined in CoreLibrary.cpp.
class CoreLibrary {
public:
    CoreLibrary() = delete;

    // --- current level description (written by Level::load) ---
    static int gridWidth;
    static int gridHeight;
    static std::vector<int> GridLayout;
    static std::vector<int8_t> BlockersLayout;
    static std::vector<int8_t> FrostLayout;
    static std::vector<bool> spawnerInfo;
    static std::vector<std::vector<int>> cascadeTiles;
    static std::vector<HiddenPattern> hiddenPatterns;
    static std::vector<int> itemSpawnInfo;
    static std::vector<int> itemEndInfo;
    static int minItems;
    static int maxItems;
    static bool Tile1, Tile2, Tile3, Tile4, Tile5, Tile6, Tile7, Tile8;
    static int ObjectiveType;
    static int TargetScore;
    static int MovesAvailable;
    static int Target1Star;
    static int Target2Star;
    static int Target3Star;
    static float gridOffset;
    static int8_t PathStart;
    static int8_t PathEnd;
    static int SwirlCount;
    static int objectiveBoardPos;
    static bool isMasterSwirletLvl;
    static std::string IntroText;
    static std::string IntroSprite;
    static std::vector<FtueStep> ftueSteps;
    static std::vector<FtueStep> textFtueSteps;
    static AnimatedFtue animatedFtue;
    static int Difficulty;  // 2 until a level is loaded

    // --- level list and progress ---
    static std::vector<Level> Levels;  // empty until Utilities::loadLevels
    static int maxLevels;              // 0 until Utilities::loadLevels
    static int currentLevel;
    static int previousLevel;
    static int LevelProgressionType;   // copied from the player at start-up
    static int FTUEType;               // copied from the player at start-up
    static int assistanceFactor;
    static int levelEndAssistanceFactor;  // 1

    // --- board runtime ---
    static std::vector<ChildPointers> ChildTiles;
    // One byte a cell (not vector<bool>): read on every step of a fall, and
    // scanned whole before each refill pass.
    static std::vector<uint8_t> OccupancyMap;

    // --- map window and meta ---
    static std::vector<MapInfo> mapInfoArray;
    static std::map<int, MapInfo> mapData;
    static int mapCount;  // -1 until the map description has been read once
    static int mapStartIndex;
    static int levelStartIndex;
    static int mapMovement;  // 3
    static std::vector<MasterSwirlet> masterSwirlets;
    static bool firstPaintLastLevel;
    static bool openBookAndIncentivize;
    static std::map<std::string, long> bundlePacksShownInCurrSession;

    // --- UI, session and tool flags ---
    static bool isBackButtonDisabled;      // every back-key listener ignores the key while set
    static std::vector<int> slideOverlayStack;  // pending-return codes of stacked pop-ups
    static float aspectRatio;              // frame height / width
    static std::string internetStatusOnStart;  // "n/a" until the launch hook reads it
    static bool newBlobDetected;
    static bool sunsetMessageShown;
    static bool isLeaderboardAlive;
    static bool simulation;
    static bool flagTapSwap;
    static bool flagMatchSwap;
    static bool flagDirectional;
    static std::string shaderFrag;
    static std::string shaderVertMVP;
    static std::string shaderVertNoMVP;
};
