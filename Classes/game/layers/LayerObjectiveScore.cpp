/*
 * Shows the level's target score over the board and passes the first ftue step's visible tiles to
 * the objective. create leaves init to a separate call, so an owner set in between decides which
 * scene supplies the objective.
 */
#include "game/layers/LayerObjectiveScore.h"

#include <new>
#include <string>

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/model/FtueStep.h"
#include "game/objectives/Objective.h"
#include "game/objectives/ObjectiveScene.h"
#include "game/utils/UIUtils.h"

LayerObjectiveScore* LayerObjectiveScore::create(GameState* state) {
    auto* layer = new (std::nothrow) LayerObjectiveScore(state);
    if (!layer) return nullptr;
    layer->autorelease();
    layer->setCascadeOpacityEnabled(true);
    return layer;
}

bool LayerObjectiveScore::init() {
    if (!engine::Layer::init()) return false;
    if (!scene) scene = dynamic_cast<ObjectiveScene*>(engine::Director::getInstance()->getRunningScene());
    objective = scene ? scene->getObjective() : nullptr;

    // TargetScore is read once here, so it must hold the level's value before init runs.
    targetLabel = UIUtils::createLabel("Target: " + std::to_string(CoreLibrary::TargetScore), Constants::UIFont, 70);
    targetLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    targetLabel->setPositionNormalized(engine::Vec2(0.5f, 0.865f));
    targetLabel->setTextColor(engine::Color4B::WHITE);
    targetLabel->enableOutline(engine::Color4B(86, 139, 140, 255), 8);
    targetLabel->setGlobalZOrder(105);
    addChild(targetLabel, 100);

    // Both tests are needed: objective is null without a scene, and front() on an empty list is
    // undefined.
    if (objective && !CoreLibrary::ftueSteps.empty())
        objective->ftueControl(true, CoreLibrary::ftueSteps.front().visibleTiles);
    return true;
}

void LayerObjectiveScore::onEnter() {
    engine::Layer::onEnter();
    scheduleUpdate();
}

void LayerObjectiveScore::onExit() {
    unscheduleUpdate();
    engine::Layer::onExit();
}
