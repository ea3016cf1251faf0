/*
 * Gives storage and starting values to the static members that CoreLibrary.h does not assign to a
 * record type's own source file. The code holds no logic, so a value stays as set here until
 * another part of the game writes it. Strings and containers may be constructed during static
 * initialisation, in no fixed order against other source files, so a static initialiser elsewhere
 * must not rely on them.
 */
#include "game/core/CoreLibrary.h"

// Values at library load. Members of the level, map and board record types are
// defined beside those records (see CoreLibrary.h).

int CoreLibrary::gridWidth = 0;
int CoreLibrary::gridHeight = 0;
std::vector<int> CoreLibrary::GridLayout;
std::vector<int8_t> CoreLibrary::BlockersLayout;
std::vector<int8_t> CoreLibrary::FrostLayout;
std::vector<bool> CoreLibrary::spawnerInfo;
std::vector<std::vector<int>> CoreLibrary::cascadeTiles;
std::vector<int> CoreLibrary::itemSpawnInfo;
std::vector<int> CoreLibrary::itemEndInfo;
int CoreLibrary::minItems = 0;
int CoreLibrary::maxItems = 0;
bool CoreLibrary::Tile1 = false;
bool CoreLibrary::Tile2 = false;
bool CoreLibrary::Tile3 = false;
bool CoreLibrary::Tile4 = false;
bool CoreLibrary::Tile5 = false;
bool CoreLibrary::Tile6 = false;
bool CoreLibrary::Tile7 = false;
bool CoreLibrary::Tile8 = false;
int CoreLibrary::ObjectiveType = 0;
int CoreLibrary::TargetScore = 0;
int CoreLibrary::MovesAvailable = 0;
int CoreLibrary::Target1Star = 0;
int CoreLibrary::Target2Star = 0;
int CoreLibrary::Target3Star = 0;
float CoreLibrary::gridOffset = 0.0f;
int8_t CoreLibrary::PathStart = 0;
int8_t CoreLibrary::PathEnd = 0;
int CoreLibrary::SwirlCount = 0;
int CoreLibrary::objectiveBoardPos = 0;
bool CoreLibrary::isMasterSwirletLvl = false;
std::string CoreLibrary::IntroText;
std::string CoreLibrary::IntroSprite;
int CoreLibrary::Difficulty = 2;

int CoreLibrary::maxLevels = 0;
int CoreLibrary::currentLevel = 0;
int CoreLibrary::previousLevel = 0;
int CoreLibrary::LevelProgressionType = 0;
int CoreLibrary::FTUEType = 0;
// Row index last applied by DynamicTuningTableManager::getTuningTable, which overwrites it unless
// the simulator is running or the difficulty has no rows.
int CoreLibrary::assistanceFactor = 0;
// Row index that tuning uses at the end of a level in place of a non-zero factor; with 1, factor 3
// becomes row 1 and factor 0 stays row 0.
int CoreLibrary::levelEndAssistanceFactor = 1;

std::vector<uint8_t> CoreLibrary::OccupancyMap;

int CoreLibrary::mapCount = -1;
int CoreLibrary::mapStartIndex = 0;
int CoreLibrary::levelStartIndex = 0;
int CoreLibrary::mapMovement = 3;
bool CoreLibrary::firstPaintLastLevel = false;
bool CoreLibrary::openBookAndIncentivize = false;
std::map<std::string, long> CoreLibrary::bundlePacksShownInCurrSession;

bool CoreLibrary::isBackButtonDisabled = false;
std::vector<int> CoreLibrary::slideOverlayStack;
float CoreLibrary::aspectRatio = 0.0f;
std::string CoreLibrary::internetStatusOnStart = "n/a";
bool CoreLibrary::newBlobDetected = false;
bool CoreLibrary::sunsetMessageShown = false;
bool CoreLibrary::isLeaderboardAlive = false;
// While set, getTuningTable picks rows without reading the player or experiments and leaves
// assistanceFactor alone.
bool CoreLibrary::simulation = false;
bool CoreLibrary::flagTapSwap = false;
bool CoreLibrary::flagMatchSwap = false;
bool CoreLibrary::flagDirectional = false;
std::string CoreLibrary::shaderFrag;
std::string CoreLibrary::shaderVertMVP;
std::string CoreLibrary::shaderVertNoMVP;
