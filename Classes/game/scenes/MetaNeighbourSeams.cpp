/*
 * Forwards the meta screens' calls to the map, the game scene, the loot tables and the app
 * functions, writing most of them to a shared call log first. Calls for the map or the game scene
 * reach the running scene only if it has the right type; otherwise just the log line remains. Loot
 * comes from a provider set through setLootTables() or, without one, from the game's manager,
 * whose rewards are mirrored as SpinReward objects. Granting a mirror finds its real reward by
 * address, so callers must pass on the very object they were given.
 */
#include "game/scenes/MetaNeighbourSeams.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/economy/ItemReward.h"
#include "game/economy/LifeReward.h"
#include "game/economy/LootTableManager.h"
#include "game/economy/Reward.h"
#include "game/scenes/SceneGame.h"
#include "game/scenes/SceneLoading.h"
#include "game/scenes/SceneMap.h"
#include "game/utils/ESceneTags.h"
#include "game/utils/GameIntroOutroUIUtils.h"
#include "game/utils/Utilities.h"
#include "services/AuthManager.h"

namespace MetaNeighbourSeams {
namespace {

// Built on first use and kept for the whole run; it grows with each recorded call until
// clearCalls() empties it.
std::vector<std::string>& callLog() {
    static std::vector<std::string> lines;
    return lines;
}

// Callers record before they act, so the line is there even when no fitting scene is running or
// the real call throws.
void record(const std::string& line) {
    engine::log("MetaSeam: %s", line.c_str());
    callLog().push_back(line);
}

// Null when no scene is running or the running one is of another type, so callers must test the
// result.
SceneMap* runningMap() { return dynamic_cast<SceneMap*>(engine::Director::getInstance()->getRunningScene()); }

SceneGame* runningGame() { return dynamic_cast<SceneGame*>(engine::Director::getInstance()->getRunningScene()); }

engine::Scene* bareScene(int tag) {
    engine::Scene* scene = engine::Scene::create();
    scene->setTag(tag);
    return scene;
}

// An empty function means that no provider is set and the game's own tables are used.
std::function<const LootTable*(const std::string&)>& lootTables() {
    static std::function<const LootTable*(const std::string&)> provider;
    return provider;
}

std::function<SpinReward*(const std::string&)>& lootDraw() {
    static std::function<SpinReward*(const std::string&)> draw;
    return draw;
}

// The game's own loot tables as the wheel reads them: each reward of the
// manager is mirrored once, and granting the mirror grants the reward.
struct GameLoot {
    // Owns the mirrors; `sources` is the way back from a mirror to its reward. Rewards are held by
    // raw pointer and must outlive these maps. Map entries keep their address when others are
    // added, so pointers into `tables` stay valid.
    std::map<const Reward*, std::unique_ptr<SpinReward>> mirrors;
    std::map<const SpinReward*, Reward*> sources;
    std::map<std::string, LootTable> tables;
};

GameLoot& gameLoot() {
    static GameLoot loot;
    return loot;
}

// Returns the same mirror each time for the same reward. A fresh one per call would pile up
// objects and break the link between address and reward.
SpinReward* mirrorOf(Reward* reward) {
    GameLoot& loot = gameLoot();
    auto found = loot.mirrors.find(reward);
    if (found != loot.mirrors.end()) return found->second.get();
    auto mirror = std::make_unique<SpinReward>();
    // A reward that is neither an item nor a life keeps the defaults, Kind::Coin and item id 0.
    if (auto* item = dynamic_cast<ItemReward*>(reward)) {
        mirror->kind = SpinReward::Kind::Item;
        mirror->itemId = item->getItemId();
    } else if (dynamic_cast<LifeReward*>(reward) != nullptr) {
        mirror->kind = SpinReward::Kind::Life;
    }
    // Quantity and icon are copied once, when the mirror is made; a later change in the reward
    // does not show here.
    mirror->qty = reward->getQty();
    mirror->icon = reward->getRewardIcon();
    // Taken before the move below, which leaves `mirror` empty.
    SpinReward* raw = mirror.get();
    loot.sources[raw] = reward;
    loot.mirrors[reward] = std::move(mirror);
    return raw;
}

const LootTable* gameLootTable(const std::string& name) {
    LootTableManager* manager = LootTableManager::getInstance();
    if (!manager->isValidLootTable(name)) return nullptr;
    // Flattens the entries in order: one entry with two rewards and another with one give a table
    // of three.
    LootTable rewards;
    for (const RewardData& entry : manager->getLootTable(name).entries)
        for (Reward* reward : entry.rewards) rewards.push_back(mirrorOf(reward));
    // Assigning into the stored table keeps its address, so a reference from an earlier call stays
    // valid but sees the refreshed contents.
    return &(gameLoot().tables[name] = rewards);
}

bool testTablesGiven() { return static_cast<bool>(lootTables()); }

}  // namespace

std::vector<std::string> calls() { return callLog(); }

// Counts lines that start with the prefix: "startNewGame" matches "startNewGame 6 0 0", while a
// line shorter than the prefix never matches.
size_t callCount(const std::string& prefix) {
    size_t n = 0;
    for (const auto& line : callLog())
        if (line.compare(0, prefix.size(), prefix) == 0) ++n;
    return n;
}

void clearCalls() { callLog().clear(); }

engine::Scene* SceneMap_create() {
    record("SceneMap::create");
    return SceneMap::create();
}

void SceneMap_enableMapScroll(bool enabled) {
    record(std::string("SceneMap::enableMapScroll ") + (enabled ? "1" : "0"));
    if (SceneMap* map = runningMap()) map->enableMapScroll(enabled);
}

void SceneMap_forceUpdateCoins() {
    record("SceneMap::forceUpdateCoins");
    if (SceneMap* map = runningMap()) map->forceUpdateCoins();
}

void SceneMap_releaseButtonLock() {
    record("SceneMap::releaseButtonLock");
    if (SceneMap* map = runningMap()) map->releaseButtonLock();
}

void SceneMap_hideSpinButton() {
    record("SceneMap::hideSpinButton");
    if (SceneMap* map = runningMap()) map->hideDailySpinButton();
}

void SceneMap_showEmailOverlay() {
    record("SceneMap::showEmailOverlay");
    if (SceneMap* map = runningMap()) map->showEmailOverlay();
}

void SceneMap_removeFeedback() {
    record("SceneMap::removeFeedback");
    if (SceneMap* map = runningMap()) map->removeFeedback();
}

void GameIntroOutroUIUtils_startNewGame(int level, int retry, int suggest) {
    // The log keeps the raw numbers, while the call gets flags: 6, 2, 0 is recorded as
    // "startNewGame 6 2 0" and passed on as 6, true, false.
    record("startNewGame " + std::to_string(level) + " " + std::to_string(retry) + " " +
           std::to_string(suggest));
    GameIntroOutroUIUtils::startNewGame(level, retry != 0, suggest != 0);
}

engine::Scene* SceneGame_createBuiltIn() {
    record("SceneGame::createBuiltIn");
    // No SceneGame is built, so runningGame() gives null for this scene and the calls meant for a
    // game scene are only recorded.
    return bareScene(ESceneTags::GAME);
}

engine::Scene* SceneLoading_create() {
    record("SceneLoading::create");
    SceneLoading* launch = SceneLoading::build();
    launch->init();
    return launch;
}

void SceneGame_exitButtonPresses() {
    record("SceneGame::exitButtonPresses");
    if (SceneGame* game = runningGame()) game->exitButtonPresses(nullptr);
}

void SceneGame_restoreAfterSettings() {
    record("SceneGame::restoreAfterSettings");
    if (SceneGame* game = runningGame()) game->enableGameGridAndBottomButtons();
}

void AuthManager_login() {
    record("AuthManager::login");
    AuthManager::getInstance()->login();
}

void Utilities_ResetGame() {
    record("Utilities::ResetGame");
    Utilities::ResetGame();
}

void Utilities_ExitGame() {
    record("Utilities::ExitGame");
    Utilities::ExitGame();
}

// Passing an empty function switches back to the game's own tables.
void setLootTables(std::function<const LootTable*(const std::string&)> provider) {
    lootTables() = std::move(provider);
}

const LootTable& LootTableManager_getLootTable(const std::string& name) {
    record("LootTableManager::getLootTable " + name);
    // Both sources report an unknown name as null, which becomes the exception here. A provider's
    // table stays the provider's property and must live as long as the returned reference is used.
    const LootTable* table = testTablesGiven() ? lootTables()(name) : gameLootTable(name);
    if (table == nullptr) throw std::out_of_range("no loot table named " + name);
    return *table;
}

// Without a provider the manager draws and `single` is passed on to it. With one, at most one
// reward is drawn and `single` has no effect.
std::vector<SpinReward*> LootTableManager_rewardItem(const std::string& name, bool single) {
    record("LootTableManager::rewardItem " + name);
    std::vector<SpinReward*> drawn;
    if (!testTablesGiven()) {
        if (!LootTableManager::getInstance()->isValidLootTable(name)) return drawn;
        for (Reward* reward : LootTableManager::getInstance()->rewardItem(name, single)) drawn.push_back(mirrorOf(reward));
        return drawn;
    }
    const LootTable* table = lootTables()(name);
    if (table == nullptr || table->empty()) return drawn;
    // A set draw is asked only after the provider has given a table that is not empty, and its
    // result is not checked against that table.
    if (lootDraw()) {
        drawn.push_back(lootDraw()(name));
        return drawn;
    }
    // lrand48() is never negative, so the cast keeps its value: a draw of 19 from 8 rewards picks
    // index 3. The empty-table return above prevents a modulo by zero.
    drawn.push_back((*table)[static_cast<size_t>(lrand48()) % table->size()]);
    (void)single;
    return drawn;
}

void setLootDraw(std::function<SpinReward*(const std::string&)> draw) { lootDraw() = std::move(draw); }

void Reward_grantReward(const SpinReward& reward) {
    record("Reward::grantReward " + std::to_string(static_cast<int>(reward.kind)) + " " +
           std::to_string(reward.itemId) + " " + std::to_string(reward.qty));
    // Looked up by address, so a copy of a mirror, or a reward from a provider's table, is
    // recorded but grants nothing.
    auto source = gameLoot().sources.find(&reward);
    if (source != gameLoot().sources.end()) source->second->grantReward();
}

engine::Sprite* Reward_getIconSprite(const SpinReward& reward) {
    // A mirror uses the real reward's own icon; other rewards load the picture named in `icon`.
    // This call is not recorded.
    auto source = gameLoot().sources.find(&reward);
    if (source != gameLoot().sources.end()) return source->second->getIconSprite();
    return engine::Sprite::create(reward.icon);
}

}  // namespace MetaNeighbourSeams
