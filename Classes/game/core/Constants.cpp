/*
 * Gives the values of the shared constants and the start values of the two scene pointers. The
 * strings are objects built while the library loads, in an order that is not fixed relative to
 * other source files, so another file's static initialiser must not read them. The char arrays,
 * the integers and the null pointers need no code to run and are ready from the start.
 */
#include "game/core/Constants.h"

namespace {
// The frost pictures reuse the white tile; one literal keeps them in step
// without depending on the order in which statics are initialised.
constexpr const char kColorTileWhite[] = "powdertile.png";
// Both font constants copy this literal, so a change here changes the default font and the UI font
// together.
constexpr const char kUiFont[] = "fonts/Boogaloo-Regular.ttf";
}  // namespace

const std::string Constants::ButtonStart = "start_game_btn.png";
const std::string Constants::ButtonExit = "buttons/common/exit_button.png";
const std::string Constants::ButtonAdmin = "buttons/admin/admin.png";
const std::string Constants::ButtonShareApp = "buttons/common/share_app.png";
const std::string Constants::ButtonWifiDirect = "buttons/map/sharing_garden.png";
const std::string Constants::ButtonViewNeighbors = "neighbors.png";
const std::string Constants::ButtonResetData = "buttons/common/reset_data.png";
const std::string Constants::AudioMatch = "match.mp3";
const std::string Constants::AssetGBTile = "BackTile.png";
const std::string Constants::AssetColorTileWhite = kColorTileWhite;
const std::string Constants::AssetTileMaster = "Tiles/Swirlet_Tiles.png";
// AppDelegate::loadResources() puts this name into the empty slot of its sheet list, so the sheet
// is loaded with the common ones.
const std::string Constants::AssetTileMasterPlist = "Tiles/Swirlet_Tiles.plist";
const std::string Constants::AssetGridBoard = "gridboardbwSmall.png";
const std::string Constants::AssetObjectiveBoard = "Objective1_Ghost_Small.png";
const std::string Constants::AssetObjective1Tiles = "Objective1_Tiles.png";
const std::string Constants::AssetEffects = "effects.png";
const std::string Constants::AssetEffectsPlist = "effects.plists";
const std::string Constants::AssetEmitter = "emitter.png";
const std::string Constants::AssetPowerups = "Powerups.png";

const std::string Constants::AssetTile01 = "tile01.png";
const std::string Constants::AssetTile02 = "tile02.png";
const std::string Constants::AssetTile03 = "tile03.png";
const std::string Constants::AssetTile04 = "tile04.png";
const std::string Constants::AssetTile05 = "tile05.png";
const std::string Constants::AssetTile06 = "tile06.png";
const std::string Constants::AssetTile07 = "tile07.png";
const std::string Constants::AssetTile08 = "tile08.png";
const std::string Constants::AssetBlocker01 = "blocker_cage.png";
// The constant's number runs one ahead of the level in the file name: AssetBlocker02 is level 1
// and AssetBlocker06 is level 5.
const std::string Constants::AssetBlocker02 = "blocker_level_1.png";
const std::string Constants::AssetBlocker03 = "blocker_level_2.png";
const std::string Constants::AssetBlocker04 = "blocker_level_3.png";
const std::string Constants::AssetBlocker05 = "blocker_level_4.png";
const std::string Constants::AssetBlocker06 = "blocker_level_5.png";
const std::string Constants::AssetBlocker07 = "blocker_leaf.png";
// Same picture as AssetBlocker02, so the two cannot be told apart by comparing names.
const std::string Constants::AssetBlocker08 = "blocker_level_1.png";
// The first two frost names equal AssetColorTileWhite; distinct frost pictures begin with the
// third.
const std::string Constants::AssetFrost01 = kColorTileWhite;
const std::string Constants::AssetFrost02 = kColorTileWhite;
const std::string Constants::AssetFrost03 = "frost03.png";
const std::string Constants::AssetFrost04 = "frost04.png";
const std::string Constants::AssetFrost05 = "frost05.png";
const std::string Constants::AssetFrost06 = "frost06.png";
const std::string Constants::AssetFrost07 = "frost07.png";
const std::string Constants::AssetFrost08 = "frost08.png";

const std::string Constants::DefaultFont = kUiFont;
const std::string Constants::UIFont = kUiFont;
const std::string Constants::LevelDataFile = "config/levels.json";
const std::string Constants::ExperimentsFile = "config/experiments.json";

// Channels are written as a value out of 255, so 146 becomes about 0.57. The float literals
// matter: 146 / 255 in integers would be 0.
const engine::Color4F Constants::blue(0.0f, 146.0f / 255.0f, 254.0f / 255.0f, 1.0f);
const engine::Color4F Constants::red(1.0f, 0.0f, 0.0f, 1.0f);
const engine::Color4F Constants::orange(1.0f, 125.0f / 255.0f, 0.0f, 1.0f);
const engine::Color4F Constants::green(47.0f / 255.0f, 197.0f / 255.0f, 1.0f / 255.0f, 1.0f);
const engine::Color4F Constants::yellow(1.0f, 220.0f / 255.0f, 0.0f, 1.0f);
const engine::Color4F Constants::pink(1.0f, 73.0f / 255.0f, 254.0f / 255.0f, 1.0f);

// The header declares these arrays without a length, so sizeof works on them only in this file;
// elsewhere they are used as zero-terminated text.
const char Constants::rewardedAdszoneCoin[] = "rewardedVideoCoin";
const char Constants::rewardedAdszonePowerup[] = "rewardedVideoPowerup";
// Plain numbers that nothing here enforces. At 2 per session, the 10 of a day are reached in the
// fifth full session.
const int Constants::rewardedAdsPerDay = 10;
const int Constants::rewardedAdsPerSession = 2;

// Plain pointers: nothing here retains a scene or clears a slot when its scene is destroyed. Both
// are null until a scene change stores something.
engine::Scene* Constants::_currentScene = nullptr;
engine::Scene* Constants::_previousScene = nullptr;

void Constants::init() {}
