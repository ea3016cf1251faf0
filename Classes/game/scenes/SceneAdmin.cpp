/*
 * Shows a developer panel that changes the player's progress through Utilities and leads on to the
 * simulator or the title scene. The widgets are built when the scene enters and dropped when it
 * exits, so the label and slider pointers are valid between those two points. The buttons share
 * one handler, which picks the action by tag and, after a change to level, lives or coins, rereads
 * the player into the matching label. The slider changes just the selected level and its label;
 * the player's level changes when Save Level is pressed.
 */
#include "game/scenes/SceneAdmin.h"

#include <algorithm>
#include <string>

#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/LocalNotifManager.h"
#include "game/model/Player.h"
#include "game/scenes/SceneMap.h"
#include "game/scenes/SceneSimulator.h"
#include "game/scenes/SceneStart.h"
#include "game/utils/ButtonConfig.h"
#include "game/utils/ESceneTags.h"
#include "game/utils/UIUtils.h"
#include "game/utils/Utilities.h"
#include "services/QadeManager.h"

namespace {

// These are the action tags that buttonPressed switches on. kExit must stay below kReset and
// kTriggerLNs must stay the highest, because a tag outside kReset to kTriggerLNs is treated as
// kExit. A new action therefore needs the upper bound in buttonPressed moved as well.
enum Tag : int {
    kExit = 0,
    kReset = 1,
    kSaveLevel = 2,
    kSimulator = 3,
    kAddLife = 4,
    kDeductLife = 5,
    kAdd100 = 6,
    kAdd1000 = 7,
    kRemoveCoins = 8,
    kAddPowerups = 9,
    kRemovePowerups = 10,
    kTriggerLNs = 11,
};
constexpr int kGreen = 0;
constexpr int kRed = 3;
constexpr float kSimulatorFade = 0.5f;
constexpr float kTitleFade = 0.1f;

}  // namespace

// The scene comes back autoreleased and without init(). The caller must run init() and pass the
// scene to the director, or retain it, before the current autorelease pool drains.
SceneAdmin* SceneAdmin::create() {
    auto* scene = new SceneAdmin();
    scene->autorelease();
    return scene;
}

SceneAdmin* SceneAdmin::openFromMap(engine::Scene* map) {
    SceneAdmin* admin = create();
    admin->init();
    Constants::_previousScene = map;
    Constants::_currentScene = admin;
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kSimulatorFade, admin));
    return admin;
}

// Preloads the frames and shaders but builds no widgets; those wait for onEnter, which reads the
// player afresh each time the scene enters.
bool SceneAdmin::init() {
    if (!engine::Scene::init()) return false;
    setTag(ESceneTags::ADMIN);
    UIUtils::preloadFrameAssets(ESceneTags::ADMIN);
    UIUtils::preloadShaders(ESceneTags::ADMIN);
    return true;
}

void SceneAdmin::onEnter() {
    engine::Scene::onEnter();
    player = GameManager::getInstance()->getPlayer();
    // Without a player the slider starts from level 1, and the refresh methods leave their labels
    // empty.
    selectedLevel = player ? player->getCurrentLevel() : 1;
    buildLayout();
}

void SceneAdmin::onExit() {
    removeAllChildrenWithCleanup(true);
    // The nodes went with the children, so the pointers are cleared; the refresh methods and
    // sliderEvent test the labels for null before using them.
    levelLabel = livesLabel = coinsLabel = nullptr;
    slider = nullptr;
    engine::Scene::onExit();
}

void SceneAdmin::buildLayout() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size size = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float w = size.width;
    const float h = size.height;
    QadeManager::getInstance()->hideBannerAd();
    // Twice the visible size from (0, 0) still covers the view when the visible origin is shifted
    // by up to one width or height. It is added first so that the controls are drawn over it.
    auto* background = engine::LayerColor::create(engine::Color4B(38, 188, 252, 255), 2 * w, 2 * h);
    background->setPosition(0, 0);
    addChild(background);

    auto label = [&](int fontSize, float x, float y) {
        engine::Label* l = UIUtils::createLabel("", Constants::DefaultFont, fontSize);
        l->setTextColor(engine::Color4B(0, 0, 0, 255));
        l->setPosition(x, y);
        addChild(l);
        return l;
    };
    // Every button made here reports to buttonPressed; its action tag alone tells the handler
    // which one was touched.
    auto button = [&](const std::string& text, int fontSize, int colour, int tag, float x, float y) {
        engine::ui::Button* b = UIUtils::generateButton(ButtonConfig(text, fontSize, colour, 100,
            [this](engine::Ref* s, engine::ui::Widget::TouchEventType t) { buttonPressed(s, t); }));
        b->setActionTag(tag);
        b->setPosition(engine::Vec2(x, y));
        addChild(b);
        return b;
    };
    // Computes a left edge: with w = 1080 and a button 400 wide, x becomes 340. The x passed to
    // button() is overwritten, which is why the centred buttons are created with 0.
    auto centred = [w](engine::ui::Button* b) { b->setPositionX((w - b->getContentSize().width) * 0.5f); };

    levelLabel = label(70, 300, h * 21 / 24);
    refreshLevelData();
    button("Save Level", 50, kGreen, kSaveLevel, w * 10 / 21, h * 20 / 24);

    slider = engine::ui::Slider::create();
    slider->loadBarTexture("buttons/admin/slider_back.png");
    slider->loadSlidBallTextures("buttons/admin/slidernode_normal.png", "buttons/admin/slidernode_press.png",
                                 "buttons/admin/slidernode_disable.png");
    slider->loadProgressBarTexture("Buttons/admin/slider_pressbar.png");
    slider->setScale(4);
    slider->setPosition(engine::Vec2(w * 0.5f, h * 19 / 24));
    // Real division: levels 1 .. maxLevels spread over 0 .. 100 percent.
    const int levels = std::max(CoreLibrary::maxLevels, 1);
    // Level 30 of 120 gives 25 percent. The cast drops the fraction, so level 1 of 300 gives 0.
    slider->setPercent(static_cast<int>(static_cast<double>(selectedLevel) / levels * 100));
    // Attached after setPercent, so the starting position cannot reach sliderEvent and replace
    // selectedLevel with a rounded level.
    slider->addEventListener([this](engine::Ref* s, engine::ui::Slider::EventType t) { sliderEvent(s, t); });
    addChild(slider);

    livesLabel = label(50, 200, h * 16.5f / 24);
    refreshLifeData();
    button("+ Life", 40, kGreen, kAddLife, w * 8 / 21, h * 16 / 24);
    button("- Life", 40, kRed, kDeductLife, w * 15 / 21, h * 16 / 24);

    coinsLabel = label(50, 200, h * 14.5f / 24);
    refreshCoinsData();
    button("+ 100", 35, kGreen, kAdd100, w * 7 / 21, h * 14 / 24);
    button("+ 1000", 35, kGreen, kAdd1000, w * 11 / 21, h * 14 / 24);
    button("- All", 35, kRed, kRemoveCoins, w * 16 / 21, h * 14 / 24);

    button("Add +2 Powerups", 45, kGreen, kAddPowerups, w / 21, h * 11 / 24);
    button("Remove All Powerups", 45, kGreen, kRemovePowerups, w * 10 / 21, h * 11 / 24);
    centred(button("Trigger LNs", 45, kGreen, kTriggerLNs, 0, h * 9 / 24));

    engine::ui::Button* sim = button("Simulator", 50, kGreen, kSimulator, 0, h * 6 / 24);
    // The button's caption is a child label found by its tag; if there is none, the button keeps
    // the text "Simulator".
    if (auto* title = sim->getChildByTag<engine::Label*>(UIUtils::kButtonLabelTag)) {
        title->setString("SIM!");
        title->setSystemFontSize(60);
    }
    centred(sim);

    auto* exitButton = engine::ui::Button::create(Constants::ButtonExit);
    exitButton->setScale(1.25f);
    exitButton->setActionTag(kExit);
    exitButton->setPosition(
        engine::Vec2(origin.x + w - exitButton->getContentSize().width - 500, origin.y + 110));
    exitButton->addTouchEventListener(
        [this](engine::Ref* s, engine::ui::Widget::TouchEventType t) { buttonPressed(s, t); });
    addChild(exitButton);

    centred(button("Reset Game Data!!!", 50, kRed, kReset, 0, h * 3 / 24));
}

// Touches arrive in several phases, and acting on ENDED alone makes one press run its action once.
// A sender that is not a widget, or has an unknown tag, counts as the exit button.
void SceneAdmin::buttonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    int tag = widget ? widget->getActionTag() : kExit;
    if (tag < kReset || tag > kTriggerLNs) tag = kExit;
    switch (tag) {
        case kReset: Utilities::ResetGame(); break;
        case kSaveLevel:
            Utilities::adminSetLevel(selectedLevel);
            refreshLevelData();
            break;
        case kSimulator: openSimulator(); break;
        case kAddLife:
            Utilities::adminAddLife();
            refreshLifeData();
            break;
        case kDeductLife:
            Utilities::adminDeductLife();
            refreshLifeData();
            break;
        case kAdd100:
            Utilities::adminAddCoins(100);
            refreshCoinsData();
            break;
        case kAdd1000:
            Utilities::adminAddCoins(1000);
            refreshCoinsData();
            break;
        case kRemoveCoins:
            Utilities::adminRemoveAllCoins();
            refreshCoinsData();
            break;
        case kAddPowerups: Utilities::addXToAllPowerup(2); break;
        case kRemovePowerups: Utilities::removeAllPowerups(); break;
        case kTriggerLNs: LocalNotifManager::triggerAllLNsAdmin(player); break;
        default:
            // Leaving by the exit button persists the player before the scene changes.
            if (player) player->persistData(false);
            goToSceneMap();
            break;
    }
}

// Turns the percentage into a level: with 120 levels, 50 percent gives 60, and 0 percent gives 0,
// which is raised to 1. The asterisk marks a level not yet applied; refreshLevelData removes it
// after Save Level.
void SceneAdmin::sliderEvent(engine::Ref* sender, engine::ui::Slider::EventType type) {
    if (type != engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED) return;
    auto* s = dynamic_cast<engine::ui::Slider*>(sender);
    // With no levels the upper bound would lie below the lower one, for which std::clamp is
    // undefined.
    if (!s || CoreLibrary::maxLevels < 1) return;
    const int level = static_cast<int>(s->getPercent() / 100.0 * CoreLibrary::maxLevels);
    // Only levels that exist: 1 .. maxLevels.
    selectedLevel = std::clamp(level, 1, CoreLibrary::maxLevels);
    if (levelLabel) levelLabel->setString("Level: " + std::to_string(selectedLevel) + "*");
}

void SceneAdmin::refreshLevelData() {
    if (levelLabel && player) levelLabel->setString("Level: " + std::to_string(player->getCurrentLevel()));
}

void SceneAdmin::refreshLifeData() {
    if (livesLabel && player) livesLabel->setString("Lives: " + std::to_string(player->getLivesLeft()));
}

void SceneAdmin::refreshCoinsData() {
    if (coinsLabel && player) coinsLabel->setString("Coins: " + std::to_string(player->getCoins()));
}

// No previous scene is recorded, so the title does not point back to this screen, which the
// replacement lets go.
void SceneAdmin::goToSceneMap() {
    SceneStart* title = SceneStart::build();
    title->setFirstTimeUser(false);
    Constants::_previousScene = nullptr;
    Constants::_currentScene = title;
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kTitleFade, title));
    SceneMap::resetStaticPointer();
}

// Records this screen as the previous scene, and does so before the simulator's init() runs.
void SceneAdmin::openSimulator() {
    SceneSimulator* simulator = SceneSimulator::create();
    Constants::_previousScene = this;
    Constants::_currentScene = simulator;
    simulator->init();
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kSimulatorFade, simulator));
}
