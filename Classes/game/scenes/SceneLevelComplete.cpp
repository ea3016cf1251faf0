/*
 * Builds a level-complete screen afresh each time the scene is entered and tears it down when it
 * leaves. create() makes an autoreleased scene, onEnter() adds the runner animation, two labels
 * and three buttons, and onExit() removes them again. The buttons share one listener,
 * buttonPressed(), which reads the action tag given at creation to choose between a new game,
 * sharing and quitting.
 */
#include "game/scenes/SceneLevelComplete.h"

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/standins/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/scenes/ScenePlay.h"
#include "game/scenes/SceneSwitch.h"
#include "services/JavaQuery.h"

SceneLevelComplete* SceneLevelComplete::create() {
    auto* scene = new SceneLevelComplete();
    scene->engine::Scene::init();
    scene->autorelease();
    return scene;
}

SceneLevelComplete::~SceneLevelComplete() = default;

void SceneLevelComplete::update(float) {}

void SceneLevelComplete::onEnter() {
    engine::Scene::onEnter();
    const engine::Size v = engine::Director::getInstance()->getVisibleSize();
    auto* runner = engine::SkeletonAnimation::createWithJsonFile("speedy.json", "speedy.atlas", 0.5f);
    runner->setAnimation(0, "run", true);
    runner->setTimeScale(1.25f);
    runner->setScale(3.f);
    // The product is taken first, so the fraction stays in floating point; 2 / 5 on its own would
    // be integer division and give 0.
    runner->setPosition(v.width * 0.5f, v.height * 2 / 5);
    addChild(runner);
    engine::Label* title = engine::Label::createWithSystemFont("LEVEL COMPLETE!", "", 120);
    title->setPosition(v.width * 0.5f, v.height * 9 / 12);
    addChild(title);
    engine::Label* cheer = engine::Label::createWithSystemFont("Woohoooo!!!", "", 160);
    cheer->setPosition(v.width * 0.5f, v.height * 3 / 12);
    addChild(cheer);
    const auto imageButton = [this](const std::string& image, float scale, int tag) {
        engine::ui::Button* button = engine::ui::Button::create(image);
        button->setScale(scale);
        button->setActionTag(tag);
        button->addClickEventListener([this](engine::Ref* sender) { buttonPressed(sender); });
        addChild(button);
        return button;
    };
    engine::ui::Button* start = imageButton(Constants::ButtonStart, 4.f, 0);
    start->setPosition(v.width * 0.5f, start->getContentSize().height + 100.f);
    engine::ui::Button* share = imageButton(Constants::ButtonShareApp, 0.5f, 2);
    share->setAnchorPoint(engine::Vec2(0.f, 0.f));
    share->setPosition(0.f, 0.f);
    engine::ui::Button* exit = imageButton(Constants::ButtonExit, 2.f, 6);
    exit->setAnchorPoint(engine::Vec2(1.f, 0.f));
    exit->setPosition(v.width, 0.f);
}

void SceneLevelComplete::onExit() {
    // onEnter() adds a full set of children on each entry, so leaving them here would double them
    // on the next one.
    removeAllChildren();
    engine::Scene::onExit();
}

void SceneLevelComplete::buttonPressed(engine::Ref* sender) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    // A sender that is not a widget gets -1, which, like the exit button's 6, matches neither tag
    // below and so ends in ExitGame().
    const int tag = widget != nullptr ? widget->getActionTag() : -1;
    if (tag == 0)
        StartNewGame();
    else if (tag == 2)
        shareApp();
    else
        ExitGame();
}

void SceneLevelComplete::StartNewGame() { SceneSwitch::replaceWithBlackFade(ScenePlay::create(), 0.5f); }

void SceneLevelComplete::shareApp() { java_query::callVoid("com/quorvex/swirlet/AppActivity", "callShare", "()V"); }

void SceneLevelComplete::ExitGame() { engine::Director::getInstance()->end(); }
