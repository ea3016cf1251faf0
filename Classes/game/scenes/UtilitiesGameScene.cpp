/*
 * Builds a playable game scene for a level, or tells the caller why it could not. A level that
 * throws while loading, or whose objective cannot be built, is logged, counted in analytics and
 * answered with a fade to a new loading scene. A missing life only returns null with its reason
 * and changes no scene here.
 */
#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/RulesAnalytics.h"
#include "game/layers/LayerLoseOutro.h"
#include "game/layers/LayerWonOutro.h"
#include "game/model/Level.h"
#include "game/model/Player.h"
#include "game/scenes/SceneChange.h"
#include "game/scenes/SceneGame.h"
#include "game/scenes/SceneLoading.h"
#include "game/utils/Utilities.h"

void Utilities::failLevelLoad(int level, const std::string& reason, int fromLevel) {
    engine::log("SceneGame: level %d cannot be played: %s", level, reason.c_str());
    RulesAnalytics::count("error_log", "swirlet_access_level",
                          "current level :" + std::to_string(fromLevel) + "level accessed :" + std::to_string(level),
                          reason, "", "", 1, "", "", 1);
    SceneLoading* launch = SceneLoading::build();
    launch->init();
    SceneChange::fadeTo(launch);
}

SceneGame* Utilities::loadGameSceneWithLevel(int level, GameSceneLoad* outcome) {
    // The outcome pointer is optional: with null, the caller learns only whether a scene came
    // back.
    auto answer = [outcome](GameSceneLoad why) {
        if (outcome) *outcome = why;
    };
    if (!CoreLibrary::simulation && !GameManager::getInstance()->getPlayer()->hasLife()) {
        answer(GameSceneLoad::NoLife);
        return nullptr;
    }
    // Read before loadLevel, so a failure report names the level that was current before the
    // attempt.
    const int fromLevel = CoreLibrary::currentLevel;
    try {
        Level::loadLevel(level);
    } catch (const std::exception& e) {
        failLevelLoad(level, e.what(), fromLevel);
        answer(GameSceneLoad::LoadFailed);
        return nullptr;
    }
    auto* scene = new SceneGame(level);
    // ObjectiveType is read only after loadLevel has returned without throwing.
    if (!scene->buildObjective(CoreLibrary::ObjectiveType)) {
        // Autoreleased: the pool takes it.
        failLevelLoad(level, "objective kind outside 1 to 5", fromLevel);
        answer(GameSceneLoad::LoadFailed);
        return nullptr;
    }
    scene->winFactory = [](GameState* state) -> engine::Layer* { return LayerWonOutro::create(state); };
    scene->loseFactory = [](GameState* state) -> engine::Layer* { return LayerLoseOutro::create(state); };
    // Reached only once the level and its objective are in place, so a failed load is not reported
    // to the player model as a started level.
    GameManager::getInstance()->getPlayer()->onLevelStart(level);
    answer(GameSceneLoad::Built);
    return scene;
}
