/*
 * Runs the collect-by-colour goal on six counters in the play state. The constructor fills them
 * from the level's targets, update passes destroyed tiles on to the panel, and hasWon and the
 * percentage read the same counters back. The play state must already exist at construction, or
 * the targets are not stored.
 */
#include "game/objectives/ObjectiveColorNum.h"

#include "engine/scene/Layer.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameState.h"
#include "game/core/LevelCompletion.h"
#include "game/layers/LayerObjectiveColorNum.h"
#include "game/model/Level.h"
#include "game/objectives/ObjectiveScene.h"

ObjectiveColorNum::ObjectiveColorNum(ObjectiveScene* owner)
    : Objective(owner, [owner](GameState* state) -> engine::Layer* {
          // The panel is built while the scene is set up, before it runs:
          // it is told its scene rather than looking for the running one.
          LayerObjectiveColorNum* panel = LayerObjectiveColorNum::create(state);
          if (panel) panel->setObjectiveScene(owner);
          return panel;
      }) {
    std::array<int, 6> targets = levelTargets();
    if (GameState* state = getGameState()) {
        for (int i = 0; i < 6; ++i) state->objectiveCounters[i] = targets[i];
    }
    if (CoreLibrary::aspectRatio < 1.7f) gridOffset *= 0.85f;
    CoreLibrary::IntroText = "Color the Swirlet!";
    CoreLibrary::IntroSprite = "";
}

std::array<int, 6> ObjectiveColorNum::levelTargets() {
    std::array<int, 6> targets{};
    // Levels count from 1, so level 1 reads entry 0; a number outside the list gives six zeros.
    int index = CoreLibrary::currentLevel - 1;
    if (index < 0 || index >= static_cast<int>(CoreLibrary::Levels.size())) return targets;
    const std::vector<int32_t>& counts = CoreLibrary::Levels[index].collectTileCount;
    // The shorter length decides: a level with four entries leaves targets 4 and 5 at 0, and a
    // seventh entry is ignored.
    for (size_t i = 0; i < targets.size() && i < counts.size(); ++i) targets[i] = counts[i];
    return targets;
}

bool ObjectiveColorNum::hasWon() {
    // A forced finish returns before the callback, so this path does not start the level-end
    // sequence.
    if (forcedFinish) return true;
    GameState* state = getGameState();
    if (!state) return false;
    // A colour without a target starts at 0 and so does not hold up the win.
    for (int i = 0; i < 6; ++i)
        if (state->objectiveCounters[i] > 0) return false;
    levelFinishCallback();
    return true;
}

Objective::Tiles ObjectiveColorNum::getPrioritizedRandomTiles(int count) {
    return Objective::getPrioritizedRandomTiles(count);
}

void ObjectiveColorNum::update(Tiles tiles) {
    if (!scene) return;
    if (auto* panel = dynamic_cast<LayerObjectiveColorNum*>(scene->getObjectivePanel()))
        panel->updateObjective(tiles);
}

int ObjectiveColorNum::getLevelCompletionPercentage() {
    GameState* state = getGameState();
    if (!state) return 0;
    std::array<int, 6> targets = levelTargets();
    double left = 0, total = 0;
    for (int i = 0; i < 6; ++i) {
        left += state->objectiveCounters[i];
        total += targets[i];
    }
    return LevelCompletion::percentDone(left, total);
}
