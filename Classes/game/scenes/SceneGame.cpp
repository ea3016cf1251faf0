/*
 * Runs one level: it holds the play state and the objective, builds the board, HUD and objective
 * panel around them, and handles pausing, quitting, retrying and tutorials. The constructor makes
 * the play state, buildObjective adds the goal, init() builds the content, and entering the scene
 * starts the level. During the entry sequence, and under dialogs and tutorials, gates block the
 * board, the premium taps and the settings. The scene's methods share raw pointers to child nodes,
 * which dropChildren clears together. Level 1 can turn into level 2 in place; other changes go
 * through SceneChange.
 */
#include "game/scenes/SceneGame.h"

#include <string>
#include <utility>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleBatchNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/standins/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/RulesAnalytics.h"
#include "game/core/SoundManager.h"
#include "game/layers/LayerGameGrid.h"
#include "game/layers/LayerLevelOverlay.h"
#include "game/layers/LayerObjectiveColorFlow.h"
#include "game/layers/LayerObjectiveColorNum.h"
#include "game/layers/LayerObjectiveReveal.h"
#include "game/layers/LayerObjectiveScore.h"
#include "game/layers/LayerObjectiveSwirletFill.h"
#include "game/layers/LayerStats.h"
#include "game/model/AnimatedFtue.h"
#include "game/model/Level.h"
#include "game/model/MapInfo.h"
#include "game/model/Player.h"
#include "game/objectives/Objective.h"
#include "game/objectives/ObjectiveColorFlow.h"
#include "game/objectives/ObjectiveColorNum.h"
#include "game/objectives/ObjectiveReveal.h"
#include "game/objectives/ObjectiveScore.h"
#include "game/objectives/ObjectiveSwirletFill.h"
#include "game/layers/LayerSettings.h"
#include "game/scenes/SceneChange.h"
#include "game/scenes/SceneMap.h"
#include "game/utils/UIUtils.h"
#include "game/utils/Utilities.h"
#include "services/PerformanceCounters.h"
#include "services/QadeManager.h"

namespace {

constexpr float kEntryFade = 0.5f;
// Counted from the end of the fades, not from the start of the level: input stays blocked for the
// fades plus this time.
constexpr float kEntryBlockSeconds = 3.5f;
constexpr float kRewardWait = 4.f;
// Gives 20 new shake offsets a second.
constexpr float kShakeStep = 0.05f;
// Names the scheduled shake so that isScheduled and unschedule can find it again.
constexpr const char* kShakeKey = "SceneGame.shake";
constexpr int kDiagnosticTag = 12345;

Player* thePlayer() { return GameManager::getInstance()->getPlayer(); }

}  // namespace

const char* const SceneGame::kPremiumIcons[kPremiumSlots] = {
    "buttons/prem_powerups/HUD_Broom.png", "buttons/prem_powerups/HUD_BijliRoll_Horiz.png",
    "buttons/prem_powerups/HUD_BijliRoll_Vert.png", "buttons/prem_powerups/hand.png"};

// The object is autoreleased from the start, so whoever creates it must hand it to the director or
// retain it within the same pool cycle.
SceneGame::SceneGame(int lvl) : level(lvl) {
    engine::Scene::init();
    autorelease();
    startPlayState(lvl);
}

// Null when the running scene is of another kind or when nothing runs.
SceneGame* SceneGame::running() {
    return dynamic_cast<SceneGame*>(engine::Director::getInstance()->getRunningScene());
}

SceneGame::~SceneGame() {
    // The objective points into the play state, so it is destroyed while that state still exists.
    objective.reset();
    if (gameState) gameState->release();
}

// Used for a new scene and again when level 2 follows in place. The previous state is released
// first, so an objective that points into it must already be gone.
void SceneGame::startPlayState(int lvl) {
    if (gameState) gameState->release();
    gameState = GameState::create();
    gameState->level = lvl;
    hudFactory = [](GameState* s) -> engine::Layer* { return LayerStats::create(s); };
    level = lvl;
    // A new level may charge its life and power-ups again.
    levelCostTaken = false;
}

// Kinds 1 to 5 each have an objective class. Another kind returns false and leaves the current
// objective and fill untouched, since the new object is moved in only after the switch.
bool SceneGame::buildObjective(int kind) {
    std::unique_ptr<Objective> made;
    switch (kind) {
        case 1:
            made = std::make_unique<ObjectiveScore>(this);
            break;
        case 2:
            made = std::make_unique<ObjectiveColorNum>(this);
            break;
        case 3:
            made = std::make_unique<ObjectiveColorFlow>(this);
            break;
        case 4:
            made = std::make_unique<ObjectiveReveal>(this);
            break;
        case 5:
            made = std::make_unique<ObjectiveSwirletFill>(this);
            break;
        default:
            return false;
    }
    objective = std::move(made);
    // fill is a second, non-owning view of the same objective and is null when the objective is
    // not a swirlet fill; the item methods at the end of the class depend on that.
    fill = dynamic_cast<ObjectiveSwirletFill*>(objective.get());
    return true;
}

// ---- set-up ---------------------------------------------------------------

bool SceneGame::init() {
    // buildObjective has to come before this if the level is to have a goal: the content step
    // initialises the objective and asks it for its panel. Without an objective the level is built
    // with no panel.
    if (!engine::Scene::init()) return false;
    buildLevelContent(true);
    registerListeners();
    return true;
}

// The order matters: the board is given its scene and added before InitGrid2, and the objective is
// initialised after that, when the board has its grid.
void SceneGame::buildLevelContent(bool withBottomBar) {
    container = UIUtils::getContainerNode();
    addChild(container);
    QadeManager::getInstance()->hideBannerAd();
    UIUtils::preloadFrameAssets(ESceneTags::GAME);
    UIUtils::preloadShaders(ESceneTags::GAME);
    fallSpeed = 700.f;

    levelOver = false;
    quitDialogOpen = false;
    quitDialog = nullptr;

    ChangeSceneWidget(hudFactory);
    // ChangeSceneWidget leaves what it made in lastWidget; it is kept here before ChangeMenuWidget
    // overwrites it with the panel.
    hud = lastWidget;
    if (hud) {
        // Opacity is cascaded so that the HUD's children start invisible with it and appear
        // together in the fade of the entry sequence.
        hud->setCascadeOpacityEnabled(true);
        hud->setOpacity(0);
    }

    board = LayerGameGrid::create();
    board->setScene(this);
    // Lets the creator of the scene adjust the board before it joins the container and builds its
    // grid.
    if (onBoardCreated) onBoardCreated(board);
    container->addChild(board, 1);
    container->addChild(gameState);

    if (withBottomBar) createBottomControlBar();

    board->InitGrid2();
    if (objective) objective->init();

    if (objective) ChangeMenuWidget(objective->getPanelFactory());
    // The factory is tested again because ChangeMenuWidget returns early on an empty one and
    // leaves lastWidget as it was. Without the test the HUD would be taken for the objective
    // panel.
    objectivePanel = objective && objective->getPanelFactory() ? lastWidget : nullptr;

    // Simulated plays measure nothing.
    if (!CoreLibrary::simulation) {
        PerformanceCounters::stopCounter("level_button_to_game_loading");
        PerformanceCounters::logGfxMemoryUsage("graphics_memory_level", std::to_string(CoreLibrary::currentLevel));
    }
}

// Each old listener is removed before its replacement is made, so calling this twice does not
// handle an event twice. The listeners are tied to this node, which lets
// removeEventListenersForTarget drop them together.
void SceneGame::registerListeners() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (keyListener) dispatcher->removeEventListener(keyListener);
    keyListener = engine::EventListenerKeyboard::create();
    keyListener->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        if (static_cast<int>(code) != kBackKeyCode) return;
        // The key is used up here, so listeners further down do not answer the same press.
        if (event) event->stopPropagation();
        onBackKey();
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keyListener, this);

    if (coinResultListener) dispatcher->removeEventListener(coinResultListener);
    // The event carries a pointer to an int; a missing event or payload is read as 0.
    coinResultListener = engine::EventListenerCustom::create("coinPurchaseResult", [this](engine::EventCustom* e) {
        onCoinPurchaseResult(e && e->getUserData() ? *static_cast<int*>(e->getUserData()) : 0);
    });
    dispatcher->addEventListenerWithSceneGraphPriority(coinResultListener, this);
    if (statusContinueListener) dispatcher->removeEventListener(statusContinueListener);
    statusContinueListener =
        engine::EventListenerCustom::create("PurchaseStatusContinue", [this](engine::EventCustom* e) {
            handlePurchaseStatusContinue(e && e->getUserData() ? *static_cast<int*>(e->getUserData()) : 0);
        });
    dispatcher->addEventListenerWithSceneGraphPriority(statusContinueListener, this);
}

// An empty factory leaves lastWidget unchanged, while a factory that returns null sets it to null.
// The widget is added before its init(), so init() already finds a parent.
void SceneGame::ChangeSceneWidget(const WidgetFactory& factory) {
    if (!factory) return;
    lastWidget = factory(gameState);
    if (!lastWidget) return;
    addChild(lastWidget, 100);
    lastWidget->init();
}

namespace {

// The panels take the running scene as theirs unless told; this scene is
// built before it runs.
template <typename Panel>
bool tellPanel(engine::Layer* layer, ObjectiveScene* owner) {
    // The result says whether the layer was a Panel, which lets the caller stop at the first type
    // that fits.
    auto* panel = dynamic_cast<Panel*>(layer);
    if (panel) panel->setObjectiveScene(owner);
    return panel != nullptr;
}

void givePanelItsScene(engine::Layer* layer, ObjectiveScene* owner) {
    // The || chain ends at the first match; a layer of none of these types is left as it is.
    tellPanel<LayerObjectiveScore>(layer, owner) || tellPanel<LayerObjectiveColorNum>(layer, owner) ||
        tellPanel<LayerObjectiveColorFlow>(layer, owner) || tellPanel<LayerObjectiveReveal>(layer, owner) ||
        tellPanel<LayerObjectiveSwirletFill>(layer, owner);
}

}  // namespace

// Differs from ChangeSceneWidget in its parent, the container rather than the scene, and in
// telling the panel its scene before init() can ask for it.
void SceneGame::ChangeMenuWidget(const WidgetFactory& factory) {
    if (!factory) return;
    lastWidget = factory(gameState);
    if (!lastWidget) return;
    givePanelItsScene(lastWidget, this);
    container->addChild(lastWidget, 100);
    lastWidget->init();
}

// ---- entry and exit -------------------------------------------------------

void SceneGame::onEnter() {
    setTag(kSceneTag);
    QadeManager::getInstance()->hideBannerAd();
    engine::Scene::onEnter();
    // Comes after the base class has entered the children, so the actions and updates started here
    // run on nodes that are already active.
    startLevelInScene();
}

// Also called by continueToLevelTwo, where the scene stays on stage and onEnter does not come
// again. What must happen at every level start therefore belongs here and not in onEnter.
void SceneGame::startLevelInScene() {
    scheduleUpdate();
    timerPaused = false;
    // The level simulator plays at once: no music, banner or entry sequence;
    // and never draws: the bar's hidden select effects need no frames.
    if (CoreLibrary::simulation) {
        for (engine::ParticleSystem* p : selectParticles)
            if (p) p->unscheduleUpdate();
        return;
    }
    // Levels 1 and 2 play the game theme, level 3 and later the grid theme.
    SoundManager::playMusic(level <= 2 ? MUSIC_GAME_THEME : MUSIC_GRID_THEME);
    effectsBatch = engine::ParticleBatchNode::create(Constants::AssetEffects, 5000);
    if (effectsBatch) addChild(effectsBatch);
    if (level == 1) PerformanceCounters::stopCounter("start_to_map_loading");
    runEntrySequence();
    timerPaused = false;
    // Tracking still open from the map is logged first, so the map's frames are not mixed with
    // those of the level.
    if (PerformanceCounters::getCurrentFrameRateTrackingKingdom() == "fps_map")
        PerformanceCounters::stopAndLogFrameRateTracking();
    PerformanceCounters::startFrameRateTracking("fps_level", "level_" + std::to_string(level), 1);
}

// Takes the first map piece whose level range contains the current level: a piece with map_index 3
// for levels 21 to 40 gives map/map_3/gamebg.jpg at level 25. With no match, or an index below 1,
// the picture of map 2 is used.
void SceneGame::addBackground() {
    int piece = -1;
    for (const MapInfo& info : CoreLibrary::mapInfoArray) {
        if (info.lvl_start <= CoreLibrary::currentLevel && CoreLibrary::currentLevel <= info.lvl_end) {
            piece = info.map_index;
            break;
        }
    }
    const std::string file = piece >= 1 ? "map/map_" + std::to_string(piece) + "/gamebg.jpg" : "map/map_2/gamebg.jpg";
    engine::Sprite* bg = engine::Sprite::create(file);
    if (!bg) return;
    bg->setName(file);
    const float w = bg->getContentSize().width;
    // Fits the picture to the container's width with a little overlap: 1080 over a picture 900
    // wide gives 1.2, then 1.25. A width of 0 would divide by zero and falls back to 1.05.
    bg->setScale(w > 0 ? container->getContentSize().width / w + 0.05f : 1.05f);
    bg->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    bg->setPosition(540, 960);
    // The negative order puts the picture behind the container and the HUD, though it is added
    // later.
    addChild(bg, -1);
}

// Collects the steps in a list, because the bar and panel steps exist only when those nodes do.
// With both, four fades of 0.5 s and the 3.5 s wait open the gates after 5.5 s. The sequence runs
// on the board, so removing the board with cleanup also stops the remaining steps.
void SceneGame::runEntrySequence() {
    std::vector<engine::FiniteTimeAction*> steps;
    auto call = [&steps](std::function<void()> f) { steps.push_back(engine::CallFunc::create(std::move(f))); };
    call([this]() {
        if (objectivePanel) objectivePanel->setVisible(false);
    });
    call([this]() {
        // Levels 1 to 3 are counted, but only 1 and 3 get a class, chosen by FTUEType; level 2 is
        // sent with an empty one.
        if (level < 1 || level > 3) return;
        std::string klass;
        if (level == 1 || level == 3) {
            if (CoreLibrary::FTUEType == 1) klass = "ftue_objective_animated";
            if (CoreLibrary::FTUEType == 2) klass = "ftue_objective_text";
        }
        RulesAnalytics::count("ftue", std::to_string(level), "sketchbook_animation_end", klass, "", "", 1, "", "", 1);
    });
    call([this]() {
        // The back key has its own flag, which closeGates does not touch, so both are needed to
        // block input.
        CoreLibrary::isBackButtonDisabled = true;
        closeGates();
    });
    call([this]() { addBackground(); });
    // Without a target of its own this fade applies to the board, on which the sequence runs.
    steps.push_back(engine::FadeIn::create(kEntryFade));
    // If there is no HUD the fade falls on the board, so the step still has a valid target and the
    // timing stays the same.
    steps.push_back(engine::TargetedAction::create(hud ? static_cast<engine::Node*>(hud) : board,
                                                   engine::FadeIn::create(kEntryFade)));
    call([this]() {
        LayerLevelOverlay* banner = LayerLevelOverlay::create();
        if (!banner) return;
        banner->init(level == 1);
        addChild(banner, 500);
    });
    if (bottomBar) steps.push_back(engine::TargetedAction::create(bottomBar, engine::FadeIn::create(kEntryFade)));
    if (objectivePanel) {
        call([this]() {
            objectivePanel->setVisible(true);
            objectivePanel->setGlobalZOrder(10);
        });
        steps.push_back(engine::TargetedAction::create(objectivePanel, engine::FadeIn::create(kEntryFade)));
    }
    steps.push_back(engine::DelayTime::create(kEntryBlockSeconds));
    call([this]() {
        CoreLibrary::isBackButtonDisabled = false;
        openGates();
    });
    // The reward is tested at this moment, not when the sequence is built, so one that becomes
    // pending during the entry still counts. It appears 4 s later, about 9.5 s into a level with
    // bar and panel.
    call([this]() {
        if (!extraMovesRewardPending) return;
        Utilities::runAfterDelay(this, engine::CallFunc::create([this]() {
                                     showBoardAndPanel(false);
                                     showLNMovesRewardLayer();
                                 }),
                                 kRewardWait);
    });
    board->runAction(engine::Sequence::create(steps));
}

void SceneGame::onExit() {
    // A simulated level keeps its board past the scene's exit: the level
    // simulator hands its pictures to the next board and removes it itself.
    if (CoreLibrary::simulation) {
        engine::Scene::onExit();
        return;
    }
    PerformanceCounters::startCounter("game_to_map_loading", "");
    // Stops the timer and puts the scene back in its place before the children go.
    stopScreenShake();
    dropChildren();
    engine::Scene::onExit();
}

// These members are raw pointers to nodes just removed, and much of the class uses null to mean
// "not there". A new member pointing at a child belongs in this list. gameState is left out
// because the scene holds its own reference to it. The scene needs init() again before another
// level can start.
void SceneGame::dropChildren() {
    removeAllChildrenWithCleanup(true);
    board = nullptr;
    hud = nullptr;
    objectivePanel = nullptr;
    bottomBar = nullptr;
    darkOverlay = nullptr;
    container = nullptr;
    fadeOverlay = nullptr;
    resultOverlay = nullptr;
    resultScreen = nullptr;
    lastWidget = nullptr;
}

void SceneGame::update(float dt) { engine::Scene::update(dt); }

// ---- points ---------------------------------------------------------------

void SceneGame::AddScore(int points) {
    if (!gameState) return;
    // The life and the intro power-ups go with the first real points: a
    // level left before scoring costs nothing, and zero additions take nothing.
    if (!levelCostTaken && points > 0 && gameState->GetScore() == 0) deductLifeAndPremPowerups();
    // Added after the cost check, which has to see the score before these points; afterwards
    // GetScore() would no longer be 0.
    gameState->AddScore(points);
}

// The flag is set first, so the cost is taken at most once per play state, even if the score
// returns to 0. One item is removed for each selected power-up.
void SceneGame::deductLifeAndPremPowerups() {
    levelCostTaken = true;
    Player* p = thePlayer();
    if (!p) return;
    p->deductLife(1);
    for (int item : gameState->introPowerupsSelected) p->removeItem(item, 1);
}

void SceneGame::PauseGameTimer(bool pause) {
    timerPaused = pause;
    // Pausing marks the board as unsettled, in simulated levels too; resuming does not set the
    // flag back.
    if (pause && objective) objective->boardSettled = false;
    // The per-frame update does nothing of its own: a simulated level skips
    // the scheduler's work of stopping and restarting it every turn.
    if (CoreLibrary::simulation) return;
    if (pause) {
        unscheduleUpdate();
    } else {
        scheduleUpdate();
    }
}

// ---- banners, shake -------------------------------------------------------

void SceneGame::NoMoreMoves() {
    // The text is passed through shared state, so it and showGoal are set before init() builds the
    // banner.
    CoreLibrary::IntroText = "No More Matches!\nReshuffling!";
    LayerLevelOverlay* banner = LayerLevelOverlay::create();
    if (!banner || !container) return;
    banner->showGoal = false;
    banner->init(false);
    container->addChild(banner);
}

// Scales a number from 0 to 2147483647 to the range a to b: 1610612736 gives 0.75, so -25 to 25
// yields 12.5. The conversion to float can round the largest values up, so b itself can occur.
float SceneGame::rangeRandom(float a, float b) {
    return static_cast<float>(engine::Random::lrand48()) / 2147483648.f * (b - a) + a;
}

void SceneGame::startScreenShake() {
    // A second start during a shake would record a displaced position as the origin, and the scene
    // would stay off its place afterwards.
    if (isScheduled(kShakeKey)) return;
    shakeOrigin = getPosition();
    schedule([this](float dt) { shakeScreen(dt); }, kShakeStep, kShakeKey);
}

void SceneGame::shakeScreen(float) {
    // Each offset is taken from the stored origin, not from the current position, so the scene
    // stays within 25 units and does not drift.
    setPosition(shakeOrigin.x + rangeRandom(-25.f, 25.f), shakeOrigin.y + rangeRandom(-25.f, 25.f));
}

void SceneGame::stopScreenShake() {
    // With no shake running, shakeOrigin may be unset or old, so the position must not be restored
    // from it.
    if (!isScheduled(kShakeKey)) return;
    unschedule(kShakeKey);
    setPosition(shakeOrigin);
}

// ---- gates ----------------------------------------------------------------

void SceneGame::closeGates() {
    // The board, the premium taps and the settings button are gated together. These are plain
    // flags, not counters: one openGates undoes any number of closeGates calls.
    if (board) board->inputBlocked = true;
    premiumTapsEnabled = false;
    settingsEnabled = false;
}

void SceneGame::openGates() {
    if (board) board->inputBlocked = false;
    premiumTapsEnabled = true;
    settingsEnabled = true;
}

void SceneGame::showBoardAndPanel(bool shown) {
    if (board) board->setVisible(shown);
    if (objectivePanel) objectivePanel->setVisible(shown);
}

// Used before something covers the level; enableGameGridAndBottomButtons is its counterpart.
// Neither touches the back key flag.
void SceneGame::disableGameGridAndBottomButtons() {
    showBoardAndPanel(false);
    closeGates();
}

void SceneGame::enableGameGridAndBottomButtons() {
    showBoardAndPanel(true);
    openGates();
}

// ---- settings, quit, back key --------------------------------------------

void SceneGame::settingsButtonPresses(engine::Ref*) {
    // A tap while the gates are closed, as during the entry or under a dialog, does nothing.
    if (!settingsEnabled) return;
    SoundManager::playEffects(EFFECT_BUTTON_CLICK);
    LayerSettings* settings = LayerSettings::create();
    // Set before init() so that the layer already knows it is opened from a level when it builds
    // itself.
    settings->setInLevel(true);
    closeGates();
    showBoardAndPanel(false);
    settings->init();
    UIUtils::addSlidingChild(this, settings, true, engine::Vec2(0, 0));
}

// Returns the outer layer, which is the part that slides in and out; the inner one carries the
// title, texts and buttons. Both button handlers capture the outer layer so that the whole dialog
// is removed.
engine::Layer* SceneGame::buildQuitDialog() {
    const engine::Size cs(UIUtils::kDesignWidth, UIUtils::kDesignHeight);
    engine::Layer* outer = engine::Layer::create();
    outer->setContentSize(cs);
    outer->setName("QuitLevelDialog");
    outer->addChild(UIUtils::getContainerNode());
    engine::Layer* inner = engine::Layer::create();
    inner->setContentSize(engine::Size(cs.width * 0.8f, cs.height * 0.35f));

    engine::Sprite* titleBar = engine::Sprite::create("buttons/common/title_bar.png");
    titleBar->setPositionNormalized(engine::Vec2(0.5f, 0.98f));
    titleBar->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    titleBar->setScale(0.9f);
    engine::Label* title = UIUtils::createLabel("Quit Level", Constants::UIFont, 100);
    title->setAlignment(engine::TextHAlignment::CENTER);
    title->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
    titleBar->addChild(title);
    inner->addChild(titleBar);

    auto message = [inner](const std::string& text, engine::Vec2 at) {
        engine::Label* label = UIUtils::createLabel(text, Constants::UIFont, 60);
        label->setAlignment(engine::TextHAlignment::CENTER);
        label->setColor(engine::Color3B(97, 190, 198));
        label->setWidth(600);
        label->setPositionNormalized(at);
        inner->addChild(label);
    };
    // AddScore takes the life with the first points, so the warning about losing one appears only
    // above a score of 0. The question then moves down from 0.63 to 0.55 to make room for it.
    const bool scored = gameState && gameState->GetScore() > 0;
    message("Are you sure you want to quit?", scored ? engine::Vec2(0.5f, 0.55f) : engine::Vec2(0.5f, 0.63f));
    if (scored) message("You will lose a life.", engine::Vec2(0.5f, 0.7f));

    engine::ui::Button* quit = UIUtils::generateButton(ButtonConfig("  Quit  ", 80, 3, 100));
    quit->setName("Quit");
    quit->setPositionNormalized(engine::Vec2(0.737f, 0.25f));
    quit->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    quit->addClickEventListener([this, outer](engine::Ref* sender) { exitButtonPressed(sender, outer); });
    inner->addChild(quit);
    engine::ui::Button* playOn = UIUtils::generateButton("Play On!");
    playOn->setName("Play On!");
    playOn->setPositionNormalized(engine::Vec2(0.337f, 0.25f));
    playOn->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    playOn->addClickEventListener([this, outer](engine::Ref* sender) { cancelExitButtonPressed(sender, outer); });
    inner->addChild(playOn);

    UIUtils::addGenericOverlay(outer, inner, "", 0, 0, false, "", 70, true, true, "overlays/generic/corner_deco.png");
    return outer;
}

// Opens the quit dialog, while exitButtonPressed is the answer that really quits. Both
// quitDialogOpen and quitDialog must be set, as the quit button and the back key check the two
// together.
void SceneGame::exitButtonPresses(engine::Ref*) {
    disableGameGridAndBottomButtons();
    quitDialogOpen = true;
    engine::Layer* dialog = buildQuitDialog();
    showBoardAndPanel(false);
    UIUtils::addSlidingChild(this, dialog, true, engine::Vec2(0, 0));
    quitDialog = dialog;
}

void SceneGame::exitButtonPressed(engine::Ref*, engine::Layer* dialog) {
    // Clearing both on the first tap makes a second tap during the slide-out return here, so the
    // exit is recorded and the map created once.
    if (!quitDialog || !quitDialogOpen) return;
    quitDialog = nullptr;
    quitDialogOpen = false;
    SoundManager::playEffects(EFFECT_BUTTON_CLICK);
    Player* p = thePlayer();
    // The player is persisted and the exit reported at once, before the delayed steps, which are
    // lost if the scene is cleaned up first.
    p->persistData(false);
    p->onLevelExit(level, gameState ? gameState->GetMovesLeft() : 0);
    Utilities::setMapIndexForSceneMap();
    Utilities::removeGameStartAssets();
    // Held by the step itself: a scene cleaned up before the step runs lets
    // the map go with it.
    const engine::RefPtr<engine::Scene> map(SceneMap::create());
    // The dialog gets 1 s to slide away before the fade to the map begins.
    runAction(engine::Sequence::create(
        engine::CallFunc::create([dialog]() { UIUtils::removeSlidingChild(dialog, true, nullptr); }),
        engine::DelayTime::create(1.f), engine::CallFunc::create([this, map]() {
            if (board) board->onExit();
            SceneChange::fadeTo(map.get());
        }),
        nullptr));
}

// Board and gates come back after 0.55 s and the back key after 1.1 s, so a back press cannot open
// another quit dialog while this one is sliding out.
void SceneGame::cancelExitButtonPressed(engine::Ref*, engine::Layer* dialog) {
    if (!dialog) return;
    SoundManager::playEffects(EFFECT_BUTTON_CLICK);
    runAction(engine::Sequence::create(
        engine::CallFunc::create([this, dialog]() {
            CoreLibrary::isBackButtonDisabled = true;
            UIUtils::removeSlidingChild(dialog, true, nullptr);
            quitDialogOpen = false;
            quitDialog = nullptr;
        }),
        engine::DelayTime::create(0.55f), engine::CallFunc::create([this]() { enableGameGridAndBottomButtons(); }),
        engine::DelayTime::create(0.55f), engine::CallFunc::create([]() { CoreLibrary::isBackButtonDisabled = false; }),
        nullptr));
}

// Goes from the most specific case to the most general: a tutorial is skipped, an open quit dialog
// is cancelled, a level with no overlay asks about quitting, and otherwise the topmost pop-up
// closes. The quit dialog has to be tested before the overlay stack, because cancelling it also
// reopens the gates.
void SceneGame::onBackKey() {
    if (CoreLibrary::isBackButtonDisabled) return;
    if (board && board->ftueShowing) {
        board->skipFtue();
    } else if (quitDialogOpen && quitDialog) {
        cancelExitButtonPressed(nullptr, quitDialog);
    } else if (CoreLibrary::slideOverlayStack.empty()) {
        exitButtonPresses(nullptr);
    } else if (engine::Node* popup = UIUtils::topSlidingChild(this)) {
        // A stale stack entry with no pop-up open leaves the scene alone.
        UIUtils::handleChildLayerRemoval(popup);
    }
}

// Leaves for the map directly, without a dialog or a wait. The new map is passed on within the
// same call, so it needs no extra reference, unlike in exitButtonPressed.
void SceneGame::buttonPressed(engine::Ref*) {
    thePlayer()->onLevelExit(level, gameState ? gameState->GetMovesLeft() : 0);
    engine::Scene* map = SceneMap::create();
    if (board) board->onExit();
    SceneChange::fadeTo(map);
}

// ---- tutorials ------------------------------------------------------------

void SceneGame::showAnimatedFtue() {
    // Copied, because the delayed step uses it seconds later, when the shared value may belong to
    // another level.
    const AnimatedFtue ftue = CoreLibrary::animatedFtue;
    // With no animation file the board shows its own tutorial at once, and the gates are left as
    // they are.
    if (ftue.filePath.empty()) {
        if (board) board->showFtue(true);
        return;
    }
    // Level 1 under progression type 1 waits a fixed 12 s; otherwise the tutorial's own delay
    // counts. The gates are closed for the whole wait.
    const float wait = CoreLibrary::LevelProgressionType == 1 && level == 1 ? 12.f : ftue.delayBeforeShowing;
    closeGates();
    runAction(engine::Sequence::create(
        engine::DelayTime::create(wait), engine::CallFunc::create([this, ftue]() {
            showBoardAndPanel(false);
            if (board) board->setFtueStartTime();
            engine::Layer* outer = engine::Layer::create();
            outer->setName("AnimatedFtue");
            outer->setContentSize(engine::Size(UIUtils::kDesignWidth, UIUtils::kDesignHeight));
            outer->setGlobalZOrder(140);
            engine::Layer* inner = engine::Layer::create();
            inner->setContentSize(engine::Size(900, 1400));
            auto* anim = engine::SkeletonAnimation::createWithJsonFile(ftue.filePath + ".json",
                                                                       ftue.filePath + ".atlas", ftue.scale);
            // If the animation cannot be made the panel still appears with its Play button, so the
            // player has a way out.
            if (anim) {
                anim->setAnimation(0, ftue.animation, true);
                anim->setPositionNormalized(engine::Vec2(ftue.normalizedPosition[0], ftue.normalizedPosition[1]));
                inner->addChild(anim);
            }
            engine::ui::Button* play = UIUtils::generateButton(ButtonConfig("Play", 80, 0, 100));
            play->setName("Play");
            play->setPositionNormalized(engine::Vec2(0.5f, 0.125f));
            play->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            // Hidden and disabled until runTime has passed, so the tutorial cannot be dismissed
            // before then.
            play->setVisible(false);
            play->setEnabled(false);
            play->addClickEventListener([this, outer](engine::Ref* sender) { removeAnimatedFtue(sender, outer); });
            Utilities::runAfterDelay(play, engine::CallFunc::create([play]() {
                                         play->setVisible(true);
                                         play->setEnabled(true);
                                     }),
                                     ftue.runTime);
            inner->addChild(play);
            UIUtils::addGenericOverlay(outer, inner, "", 0, 0, false, "How To Play", 70, true, true,
                                       "overlays/generic/corner_deco.png");
            UIUtils::addSlidingChild(this, outer, true, engine::Vec2(0, -50));
        }),
        nullptr));
}

// Stops the time started when the tutorial appeared and gives the panel 1.25 s to slide away.
// showFtue comes after the gates open, so that opening them cannot undo what it sets on the board.
void SceneGame::removeAnimatedFtue(engine::Ref*, engine::Layer* tutorial) {
    runAction(engine::Sequence::create(engine::CallFunc::create([this, tutorial]() {
                                           if (board) board->setFtueStopTime();
                                           UIUtils::removeSlidingChild(tutorial, true, nullptr);
                                       }),
                                       engine::DelayTime::create(1.25f), engine::CallFunc::create([this]() {
                                           enableGameGridAndBottomButtons();
                                           if (board) board->showFtue(false);
                                       }),
                                       nullptr));
}

// ---- level 1 to 2, retry --------------------------------------------------

bool SceneGame::continueToLevelTwo() {
    if (CoreLibrary::currentLevel != 1) return false;
    // Levels counts from 0, so level 2 is entry 1. A missing entry gives kind 0, which the range
    // test rejects.
    const int kind = CoreLibrary::Levels.size() >= 2 ? CoreLibrary::Levels[1].ObjectiveType : 0;
    if (kind < 1 || kind > 5) {
        engine::log("SceneGame: level 2 cannot follow (objective kind %d)", kind);
        Utilities::failLevelLoad(2, "objective kind outside 1 to 5", 1);
        return false;
    }
    // Loading is tried before anything is torn down. If it throws, currentLevel goes back to 1 and
    // the finished level is still intact for the caller.
    try {
        CoreLibrary::currentLevel = 2;
        Level::loadLevel(2);
    } catch (const std::exception& e) {
        CoreLibrary::currentLevel = 1;
        Utilities::failLevelLoad(2, e.what(), 1);
        return false;
    }
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The board's touch listener is taken out while the board still exists to name it.
    if (board && board->touchListener) dispatcher->removeEventListener(board->touchListener);
    if (board) board->touchListener = nullptr;
    // Waiting steps of this scene may hold pointers to the dialogs and layers that dropChildren is
    // about to remove.
    stopAllActions();
    dropChildren();
    // The listeners themselves are removed below by target. With the pointers cleared,
    // registerListeners does not try to remove them a second time.
    keyListener = nullptr;
    coinResultListener = nullptr;
    statusContinueListener = nullptr;
    // These lists pointed at nodes of the bar that has just been dropped.
    premiumButtons.clear();
    glowSprites.clear();
    selectParticles.clear();
    iconSprites.clear();
    premiumSelected = {};
    premiumMode = false;
    levelWon = false;

    // The old objective goes before the play state it points into.
    objective.reset();
    fill = nullptr;
    startPlayState(2);
    // Follows startPlayState because the objective works on the new play state. The kind was
    // already checked to be 1 to 5, so this cannot fail for its kind.
    buildObjective(kind);

    // The entry sequence may have been stopped between disabling the back key and enabling it
    // again.
    CoreLibrary::isBackButtonDisabled = false;
    thePlayer()->onLevelStart(2);
    SoundManager::playEffects(EFFECT_BUTTON_CLICK);
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    // The scene keeps running: what init adds enters at once, and the
    // entry sequence plays again.
    init();
    startLevelInScene();
    return true;
}

void SceneGame::retryLevel() {
    CoreLibrary::isLeaderboardAlive = false;
    SoundManager::playEffects(EFFECT_BUTTON_CLICK);
    SceneGame* next = Utilities::loadGameSceneWithLevel(CoreLibrary::currentLevel);
    // If no scene could be made, this one stays and no fade is started.
    if (!next) return;
    // The new level is built now, while this scene is still shown, and fades in 1 s later.
    next->init();
    // Held by the step itself, as the map of the quit above.
    const engine::RefPtr<SceneGame> held(next);
    Utilities::runAfterDelay(this, engine::CallFunc::create([held]() { SceneChange::fadeTo(held.get()); }), 1.f);
}

// ---- diagnostics ----------------------------------------------------------

void SceneGame::showDynamicTuningProb(std::vector<int> values) {
    removeChildByTag(kDiagnosticTag);
    std::string text;
    for (int v : values) text += std::to_string(v) + " ";
    engine::Label* label = UIUtils::createLabel(text, Constants::UIFont, 80);
    label->setAlignment(engine::TextHAlignment::CENTER);
    label->setColor(engine::Color3B(0, 0, 0));
    label->setTag(kDiagnosticTag);
    label->setPositionNormalized(engine::Vec2(0.5f, 0.15f));
    label->setGlobalZOrder(2000);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    if (container) container->addChild(label);
}

// Placed at 0.2 of the height, above the tuning values at 0.15, so both can be read at once.
void SceneGame::showLevelTryCounts(int a, int b, int c) {
    engine::Label* label = UIUtils::createLabel(std::to_string(a) + "  " + std::to_string(b) + "  " + std::to_string(c),
                                                Constants::UIFont, 80);
    label->setAlignment(engine::TextHAlignment::CENTER);
    label->setColor(engine::Color3B(0, 0, 0));
    label->setPositionNormalized(engine::Vec2(0.5f, 0.2f));
    label->setGlobalZOrder(2000);
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    if (container) container->addChild(label);
}

// ---- host faces -----------------------------------------------------------

ObjectiveBoard* SceneGame::getObjectiveBoard() { return board; }

// -1 means that the current objective is not a swirlet fill.
int SceneGame::getItemsToAdd() { return fill ? fill->getItemsToAdd() : -1; }

void SceneGame::markAddedItem(int kind) {
    if (fill) fill->markAddedItem(kind);
}

// False for other objectives, so callers need not check the kind first.
bool SceneGame::hasItemReachedDestination(int cell) { return fill && fill->hasItemReachedDestination(cell); }

// The cast gives null without a panel or with the panel of another objective, and the call then
// does nothing. setLowZOrder is its counterpart.
void SceneGame::raisePathPanel() {
    if (auto* path = dynamic_cast<LayerObjectiveColorFlow*>(objectivePanel)) path->setHighZOrder();
}

void SceneGame::setLowZOrder() {
    if (auto* path = dynamic_cast<LayerObjectiveColorFlow*>(objectivePanel)) path->setLowZOrder();
}
