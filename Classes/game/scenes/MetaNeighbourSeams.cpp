#include "game/scenes/MetaNeighbourSeams.h"

#include <cstdlib>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/utils/ESceneTags.h"

namespace MetaNeighbourSeams {
namespace {

std::vector<std::string>& callLog() {
    static std::vector<std::string> lines;
    return lines;
}

void record(const std::string& line) {
    engine::log("MetaSeam: %s", line.c_str());
    callLog().push_back(line);
}

engine::Scene* bareScene(int tag) {
    engine::Scene* scene = engine::Scene::create();
    scene->setTag(tag);
    return scene;
}

std::function<const LootTable*(const std::string&)>& lootTables() {
    static std::function<const LootTable*(const std::string&)> provider;
    return provider;
}

std::function<SpinReward*(const std::string&)>& lootDraw() {
    static std::function<SpinReward*(const std::string&)> draw;
    return draw;
}

}  // namespace

std::vector<std::string> calls() { return callLog(); }

size_t callCount(const std::string& prefix) {
    size_t n = 0;
    for (const auto& line : callLog())
        if (line.compare(0, prefix.size(), prefix) == 0) ++n;
    return n;
}

void clearCalls() { callLog().clear(); }

engine::Scene* SceneMap_create() {
    record("SceneMap::create");
    return bareScene(ESceneTags::MAP);
}

void SceneMap_enableMapScroll(bool enabled) {
    record(std::string("SceneMap::enableMapScroll ") + (enabled ? "1" : "0"));
}

void SceneMap_forceUpdateCoins() { record("SceneMap::forceUpdateCoins"); }

void SceneMap_releaseButtonLock() { record("SceneMap::releaseButtonLock"); }

void SceneMap_hideSpinButton() { record("SceneMap::hideSpinButton"); }

void SceneMap_showEmailOverlay() { record("SceneMap::showEmailOverlay"); }

void SceneMap_removeFeedback() { record("SceneMap::removeFeedback"); }

void GameIntroOutroUIUtils_startNewGame(int level, int retry, int suggest) {
    record("startNewGame " + std::to_string(level) + " " + std::to_string(retry) + " " +
           std::to_string(suggest));
}

engine::Scene* SceneGame_createBuiltIn() {
    record("SceneGame::createBuiltIn");
    return bareScene(ESceneTags::GAME);
}

engine::Scene* SceneLoading_create() {
    record("SceneLoading::create");
    return bareScene(ESceneTags::LOADING);
}

void SceneGame_exitButtonPresses() { record("SceneGame::exitButtonPresses"); }

void SceneGame_restoreAfterSettings() { record("SceneGame::restoreAfterSettings"); }

void AuthManager_login() { record("AuthManager::login"); }

void Utilities_ResetGame() {
    record("Utilities::ResetGame");
    engine::Director::getInstance()->replaceScene(bareScene(ESceneTags::START));
}

void Utilities_ExitGame() {
    record("Utilities::ExitGame");
    engine::Director::getInstance()->end();
}

void setLootTables(std::function<const LootTable*(const std::string&)> provider) {
    lootTables() = std::move(provider);
}

const LootTable& LootTableManager_getLootTable(const std::string& name) {
    record("LootTableManager::getLootTable " + name);
    const LootTable* table = lootTables() ? lootTables()(name) : nullptr;
    if (table == nullptr) throw std::out_of_range("no loot table named " + name);
    return *table;
}

std::vector<SpinReward*> LootTableManager_rewardItem(const std::string& name, bool single) {
    record("LootTableManager::rewardItem " + name);
    const LootTable* table = lootTables() ? lootTables()(name) : nullptr;
    std::vector<SpinReward*> drawn;
    if (table == nullptr || table->empty()) return drawn;
    if (lootDraw()) {
        drawn.push_back(lootDraw()(name));
        return drawn;
    }
    drawn.push_back((*table)[static_cast<size_t>(lrand48()) % table->size()]);
    (void)single;
    return drawn;
}

void setLootDraw(std::function<SpinReward*(const std::string&)> draw) { lootDraw() = std::move(draw); }

void Reward_grantReward(const SpinReward& reward) {
    record("Reward::grantReward " + std::to_string(static_cast<int>(reward.kind)) + " " +
           std::to_string(reward.itemId) + " " + std::to_string(reward.qty));
}

engine::Sprite* Reward_getIconSprite(const SpinReward& reward) { return engine::Sprite::create(reward.icon); }

}  // namespace MetaNeighbourSeams
