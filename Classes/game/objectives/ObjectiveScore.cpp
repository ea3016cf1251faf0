#include "game/objectives/ObjectiveScore.h"

#include <string>

#include "game/core/CoreLibrary.h"
#include "game/core/GameState.h"
#include "game/core/LevelCompletion.h"
#include "game/layers/LayerObjectiveScore.h"

ObjectiveScore::ObjectiveScore(ObjectiveScene* owner)
    : Objective(owner, [owner](GameState* state) -> engine::Layer* {
          // The panel is built while the scene is set up, before it runs:
          // it is told its scene rather than looking for the running one.
          LayerObjectiveScore* panel = LayerObjectiveScore::create(state);
          if (panel) panel->setObjectiveScene(owner);
          return panel;
      }),
      targetScore(CoreLibrary::TargetScore) {
    CoreLibrary::IntroText = "Target: " + std::to_string(targetScore);
    CoreLibrary::IntroSprite = "bg/objectives/UI_LevelIntroScreen_ScoreStar_Objective.png";
}

bool ObjectiveScore::hasWon() {
    if (forcedFinish) return true;
    GameState* state = getGameState();
    if (state && state->GetScore() >= targetScore) {
        levelFinishCallback();
        return true;
    }
    return false;
}

Objective::Tiles ObjectiveScore::getPrioritizedRandomTiles(int count) {
    return Objective::getPrioritizedRandomTiles(count);
}

int ObjectiveScore::getLevelCompletionPercentage() {
    GameState* state = getGameState();
    return LevelCompletion::percentOf(state ? state->GetScore() : 0, targetScore);
}
