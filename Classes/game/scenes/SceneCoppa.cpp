/*
 * Blocks the player behind a notice whose one button wipes the game data and closes the app.
 * init() builds the whole panel and reports the block to the statistics, so it should run once per
 * scene, either through create() or by a caller that constructed the scene itself.
 */
#include "game/scenes/SceneCoppa.h"

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/utils/ButtonConfig.h"
#include "game/utils/UIUtils.h"
#include "game/utils/Utilities.h"
#include "services/StatsManager.h"

SceneCoppa* SceneCoppa::create() {
    auto* scene = new SceneCoppa();
    scene->autorelease();
    // The scene is already autoreleased here, so a failed init() needs no delete: the pool frees
    // it.
    if (!scene->init()) return nullptr;
    return scene;
}

SceneCoppa::~SceneCoppa() = default;

void SceneCoppa::onEnter() {
    engine::Scene::onEnter();
    scheduleUpdate();
}

void SceneCoppa::onExit() {
    unscheduleUpdate();
    engine::Scene::onExit();
}

void SceneCoppa::update(float) {}

bool SceneCoppa::init() {
    if (!engine::Scene::init()) return false;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("spritesheets/Setting_Screen.plist");
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::Layer* layer = engine::Layer::create();
    layer->setContentSize(visible);
    addChild(layer);
    engine::Node* panel = engine::Node::create();
    panel->setContentSize(engine::Size(visible.width * 0.9f, 775.f));

    engine::Label* message = UIUtils::createLabel(kMessage, Constants::UIFont, 65);
    message->setAlignment(engine::TextHAlignment::CENTER);
    message->setColor(engine::Color3B(198, 71, 73));
    message->setMaxLineWidth(panel->getContentSize().width * 0.85f);
    message->setPositionNormalized(engine::Vec2(0.5f, 0.65f));
    panel->addChild(message);

    // Reacts when the touch ends on the button, not when it begins, so one press quits once.
    ButtonConfig quit("Quit", 80, 3, 100, [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) exitButtonPressed(sender);
    });
    quit_ = UIUtils::generateButton(quit);
    quit_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    quit_->setPositionNormalized(engine::Vec2(0.5f, 0.22f));
    panel->addChild(quit_);

    UIUtils::addGenericOverlay(layer, panel, "", 0.f, 0.f, false, "", 75, true, true,
                               "overlays/generic/corner_deco.png");
    StatsManager::count("coppa_blocked", "", "", "", "", "", 1, "", "", 1);
    return true;
}

void SceneCoppa::exitButtonPressed(engine::Ref*) {
    // The reset must come first, as nothing can be relied on to run after ExitGame.
    Utilities::ResetGame();
    Utilities::ExitGame();
}
