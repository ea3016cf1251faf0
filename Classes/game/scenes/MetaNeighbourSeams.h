#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

// Calls of the meta screens into their neighbours (the level map, the level
// start, the game scene, the loot tables, the social login, the app's reset
// and exit), in one place: each logs and records its call for the tests, and
// then makes the real call (on the running scene, for the map's and the game
// scene's); the legacy play screen's built-in game is a bare scene of tag 2.
namespace MetaNeighbourSeams {

// Calls made so far, one line each ("startNewGame 6 0 0").
std::vector<std::string> calls();
size_t callCount(const std::string& prefix);
void clearCalls();

// SceneMap::create()
engine::Scene* SceneMap_create();
// SceneMap::enableMapScroll(bool)
void SceneMap_enableMapScroll(bool enabled);
// SceneMap::forceUpdateCoins()
void SceneMap_forceUpdateCoins();
// The map's button lock released (the overlay-open flag its openers raise).
void SceneMap_releaseButtonLock();
// The map's spin button hidden, when it exists.
void SceneMap_hideSpinButton();
// SceneMap::showEmailOverlay()
void SceneMap_showEmailOverlay();
// SceneMap::removeFeedback()
void SceneMap_removeFeedback();
// GameIntroOutroUIUtils::startNewGame(level, retry, suggest)
void GameIntroOutroUIUtils_startNewGame(int level, int retry, int suggest);
// A game scene built directly on the current-level globals with a new
// GameState, the HUD and lose-outro factories and the colour-count objective
// (what the legacy play screen shows): a bare scene of tag 2.
engine::Scene* SceneGame_createBuiltIn();
// SceneLoading built by the legacy registration: a bare scene of tag 3.
engine::Scene* SceneLoading_create();
// SceneGame::exitButtonPresses(sender) on the running game scene.
void SceneGame_exitButtonPresses();
// The game scene's board and the node hidden with it shown again, its input
// and settings button given back (what the in-level settings leave behind).
void SceneGame_restoreAfterSettings();
// AuthManager::login(): the social road.
void AuthManager_login();
// Utilities::ResetGame(): the player's data reset, a bare title scene (tag 5).
void Utilities_ResetGame();
// Utilities::ExitGame(): the engine ends (its end flag is set).
void Utilities_ExitGame();

// One reward of a loot table as the wheel needs it; stands for the loot
// tables' Reward (coin, life or item reward).
struct SpinReward {
    enum class Kind { Coin, Life, Item };
    Kind kind = Kind::Coin;
    int itemId = 0;
    int qty = 0;
    std::string icon;  // picture file of its icon
};
using LootTable = std::vector<SpinReward*>;
// Stands in for the loot-table file: tests (and the lead, until the loot
// tables are merged) give the tables. Unknown names throw std::out_of_range.
void setLootTables(std::function<const LootTable*(const std::string& name)> provider);
// LootTableManager::getLootTable(name): its rewards in table order; throws
// std::out_of_range for an unknown table.
const LootTable& LootTableManager_getLootTable(const std::string& name);
// LootTableManager::rewardItem(name, true): the drawn rewards (first one is
// the prize); empty for an unknown table. Draws with lrand48 unless a draw
// is set.
std::vector<SpinReward*> LootTableManager_rewardItem(const std::string& name, bool single);
void setLootDraw(std::function<SpinReward*(const std::string& name)> draw);
// Reward::grantReward()
void Reward_grantReward(const SpinReward& reward);
// Reward::getIconSprite()
engine::Sprite* Reward_getIconSprite(const SpinReward& reward);

}  // namespace MetaNeighbourSeams
