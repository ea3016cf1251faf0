#include "game/scenes/SceneSimulator.h"

#include <climits>
#include <filesystem>
#include <system_error>

#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/scenes/SceneMap.h"
#include "game/utils/ButtonConfig.h"
#include "game/utils/UIUtils.h"
#include "services/LeaderboardUtils.h"

namespace {

constexpr int kExitTag = 0;
constexpr int kSimulateTag = 1;
constexpr float kFadeSeconds = 0.5f;
constexpr int kLevelFieldLength = 4;
constexpr int kIterationsFieldLength = 10;

std::string temporaryFolder() {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    return ec ? std::string("/tmp") : dir.string();
}

}  // namespace

bool SceneSimulator::readWholeNumber(const std::string& text, int& out) {
    if (text.empty()) return false;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        if (value > INT_MAX) return false;
    }
    out = static_cast<int>(value);
    return true;
}

SceneSimulator::SceneSimulator() = default;

SceneSimulator::~SceneSimulator() { levelRun.stop(); }

SceneSimulator* SceneSimulator::create() {
    auto* scene = new SceneSimulator();
    scene->progressInterval = kProgressInterval;
    scene->autorelease();
    return scene;
}

bool SceneSimulator::init() { return engine::Scene::init(); }

void SceneSimulator::onEnter() {
    engine::Scene::onEnter();
    // Back from a run of the form: the form is still there.
    if (simulating) return;
    LeaderboardUtils::setGlobalLeaderboardScore(1);
    LeaderboardUtils::setLevelLeaderboardScore(1, 100);
    LeaderboardUtils::setLevelLeaderboardScore(2, 200);
    LeaderboardUtils::setLevelLeaderboardScore(3, 300);
    CoreLibrary::simulation = true;
    buildForm();
}

void SceneSimulator::onExit() {
    // A run of the form shows each level's scene in turn; the form stays.
    if (!simulating) {
        CoreLibrary::simulation = false;
        removeAllChildrenWithCleanup(true);
        levelField = nullptr;
        iterationsField = nullptr;
    }
    engine::Scene::onExit();
}

void SceneSimulator::buildForm() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size size = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float w = size.width;
    const float h = size.height;

    auto* exitButton = engine::ui::Button::create(Constants::ButtonExit);
    exitButton->setScale(1.25f);
    exitButton->setActionTag(kExitTag);
    exitButton->setPosition(engine::Vec2(origin.x + w - exitButton->getContentSize().width,
                                         origin.y + h - exitButton->getContentSize().height - 100));
    exitButton->addTouchEventListener([this](engine::Ref* s, engine::ui::Widget::TouchEventType t) { buttonPressed(s, t); });
    addChild(exitButton);

    auto* title = UIUtils::createLabel("Simulator", Constants::DefaultFont, 120);
    title->setPosition(origin.x + w * 0.5f, origin.y + h * 11.f / 12.f);
    addChild(title);

    auto addField = [&](const std::string& caption, float captionRow, float fieldRow, int maxLength) {
        auto* label = UIUtils::createLabel(caption, Constants::DefaultFont, 70);
        label->setPosition(origin.x + w * 0.5f, origin.y + h * captionRow / 24.f);
        addChild(label);
        auto* field = engine::ui::EditBox::create(engine::Size(w * 0.5f, 100), "");
        field->setPlaceHolder("Enter here..");
        field->setFontSize(60);
        field->setMaxLength(maxLength);
        field->setPosition(engine::Vec2(origin.x + w * 0.5f, origin.y + h * fieldRow / 24.f));
        addChild(field);
        return field;
    };
    levelField = addField("Level No. :", 19.f, 18.f, kLevelFieldLength);
    iterationsField = addField("No. of iterations :", 14.f, 13.f, kIterationsFieldLength);

    auto* simulate = UIUtils::generateButton(ButtonConfig("Simulate", 75, 0, 100,
        [this](engine::Ref* s, engine::ui::Widget::TouchEventType t) { buttonPressed(s, t); }));
    simulate->setActionTag(kSimulateTag);
    simulate->setPosition(engine::Vec2(origin.x + w * 0.5f, origin.y + h * 7.f / 24.f));
    addChild(simulate);
}

void SceneSimulator::buttonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    const int tag = widget ? widget->getActionTag() : kExitTag;
    if (tag == kSimulateTag) {
        startSimulation();
        return;
    }
    if (tag != kExitTag) return;
    engine::Scene* map = SceneMap::create();
    Constants::_previousScene = this;
    Constants::_currentScene = map;
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kFadeSeconds, map));
}

bool SceneSimulator::validateData() {
    int levelValue = 0;
    int iterations = 0;
    if (!levelField || !iterationsField) return false;
    if (!readWholeNumber(levelField->getText(), levelValue) ||
        !readWholeNumber(iterationsField->getText(), iterations))
        return false;
    if (levelValue < 1 || iterations < 1) return false;
    level = levelValue;
    remainingIterations = iterations;
    return true;
}

void SceneSimulator::startSimulation() {
    if (!validateData()) return;
    engine::Director* director = engine::Director::getInstance();
    const bool onStage = director->getRunningScene() == this;
    // Each run's scene takes the stage from the form; the form comes back.
    retain();
    runSimulation(level, remainingIterations, temporaryFolder());
    simulating = true;
    if (onStage && director->getRunningScene() != this) {
        director->replaceScene(this);
        director->mainLoop(1.0 / 60.0);
    }
    simulating = false;
    release();
}
