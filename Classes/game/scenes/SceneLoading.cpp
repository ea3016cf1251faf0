/*
 * Shows a splash and, while it is up, works out which scene the player sees next. onEnter() draws
 * the splash, reads the player's state into flags and calls one of the goTo methods or
 * StartNewGame(); those schedule a step with runAfter(), and the step builds the next scene and
 * passes it to SceneHandOver. The flags are read later by the steps, so they are set before a
 * destination is chosen. The level list is loaded at most once per scene, by whichever path needs
 * it first.
 */
#include "game/scenes/SceneLoading.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/LocalNotifManager.h"
#include "game/core/SoundManager.h"
#include "game/model/Player.h"
#include "game/layers/LayerOutOfLives.h"
#include "game/scenes/SceneCoppa.h"
#include "game/scenes/SceneGame.h"
#include "game/scenes/SceneHandOver.h"
#include "game/scenes/SceneMap.h"
#include "game/scenes/SceneStart.h"
#include "game/utils/UIUtils.h"
#include "game/utils/Utilities.h"
#include "services/PerformanceCounters.h"
#include "services/QXPManager.h"

namespace {

const engine::Color4B kSplashBlue(38, 188, 252, 255);
const char* const kLogo = "splash_screen/quorvex_logo.png";
constexpr float kLevelOrMapDelay = 0.001f;
constexpr float kTitleOrBlockedDelay = 1.f;
constexpr float kQuickFade = 0.01f;
constexpr float kGameDelay = 1.f;
constexpr float kGameFade = 0.5f;

Player* player() { return GameManager::getInstance()->getPlayer(); }

}  // namespace

SceneLoading::SceneLoading() { setContentSize(engine::Director::getInstance()->getWinSize()); }

SceneLoading* SceneLoading::build() {
    auto* scene = new SceneLoading();
    scene->autorelease();
    return scene;
}

bool SceneLoading::init() {
    if (!engine::Scene::init()) return false;
    setTag(ESceneTags::LOADING);
    UIUtils::preloadFrameAssets(ESceneTags::LOADING);
    UIUtils::preloadShaders(ESceneTags::LOADING);
    return true;
}

void SceneLoading::onEnter() {
    engine::Scene::onEnter();
    Player* p = player();
    if (CoreLibrary::LevelProgressionType == 1 && p->getCurrentLevel() == 1)
        PerformanceCounters::stopCounter("launch_to_start_loading");
    Utilities::prefetchMapAssets();
    SceneHandOver::forgetPrevious();

    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    engine::LayerColor* splash = engine::LayerColor::create(kSplashBlue, visible.width * 1.5f, visible.height * 2.f);
    splash->setPosition(0.f, 0.f);
    addChild(splash, 1);
    m_container = UIUtils::getContainerNode();
    addChild(m_container, 2);
    engine::Sprite* logo = engine::Sprite::create(kLogo);
    const engine::Size area = m_container->getContentSize();
    logo->setPosition(area.width / 2.f, area.height / 2.f);
    addChild(logo, 4);

    // Besides returning the mode, getDemoMode() sets m_newPlayer, which titleStep() passes on to
    // the title scene.
    m_demoMode = getDemoMode(p);
    m_accountBlocked = p->isCoppaBlocked();
    if (p->getCurrentLevel() <= 1) Utilities::initCheckInstallIncentivizer();

    const long lastSession = p->getLastSessionTS();
    if (lastSession > 0 && p->getSessionCount() > 1 &&
        QXPManager::getInstance()->getExperimentVariableBool(LocalNotifManager::LN_REWARD_QXP)) {
        const double away = Utilities::timeSince(lastSession);
        // Three days away (259200 s) passes the 2-day limit: a player over the optimal tries gets
        // the level reward, anyone else gets nothing yet. At seven days (604800 s) the second
        // player gets the map reward, while the first still gets the level one.
        if (away > kLapsedSeconds) {
            loadLevelsOnce();
            if (p->hasExceededOptimalLevelTries())
                m_lapsedRewardLevel = true;
            else if (away > kLongLapsedSeconds)
                m_lapsedRewardMap = true;
        }
    }

    // The block is tested first, so it wins even if a lapsed flag was set above; the data is reset
    // before the blocked scene is scheduled.
    if (m_accountBlocked) {
        p->resetData();
        goToSceneCoppa();
    } else if (m_lapsedRewardLevel) {
        StartNewGame(p->getCurrentLevel());
    } else if (m_lapsedRewardMap) {
        Utilities::setMapIndexForSceneMap();
        Utilities::removeGameStartAssets();
        goToSceneMap();
    } else {
        goToSceneStart();
    }
    // With updates on, update() loads the level list during the wait before the title step if no
    // path above has done so.
    scheduleUpdate();
}

void SceneLoading::onExit() {
    removeAllChildren();
    m_container = nullptr;
    engine::Scene::onExit();
}

void SceneLoading::update(float) { loadLevelsOnce(); }

void SceneLoading::loadLevelsOnce() {
    if (m_levelsLoaded) return;
    Utilities::loadLevels();
    m_levelsLoaded = true;
}

int SceneLoading::getDemoMode(Player* p) {
    if (p->isNewPlayer()) {
        p->setInstallTimeFlag(1);
        p->setFirstRunTime();
        m_newPlayer = true;
        return 0;
    }
    // isWithinDemoTime() returns true, so an existing player gets 1, and 2 remains only the
    // field's starting value.
    return isWithinDemoTime() ? 1 : 2;
}

// Runs step once after the delay as an action of this scene, which is why the steps can capture
// this. The nullptr ends the argument list of Sequence::create().
void SceneLoading::runAfter(float seconds, std::function<void()> step) {
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                       engine::CallFunc::create(std::move(step)), nullptr));
}

bool SceneLoading::StartNewGame(int level) {
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(Constants::AssetTileMasterPlist);
    frames->addSpriteFramesWithFile("spritesheets/UI_SS_GameBoardElements.plist");
    frames->addSpriteFramesWithFile("Tiles/butterfly.plist");
    // The level step compares with the list's length: it must be read first.
    loadLevelsOnce();
    runAfter(kLevelOrMapDelay, [this, level]() { levelStartStep(level); });
    // The result means only that the step was scheduled; a level that cannot be built shows up
    // later, in levelStartStep().
    return true;
}

void SceneLoading::goToSceneMap() {
    if (player()->getCurrentLevel() <= 1) {
        StartNewGame(1);
        return;
    }
    runAfter(kLevelOrMapDelay, [this]() { mapStep(); });
}

void SceneLoading::goToSceneStart() {
    if (CoreLibrary::LevelProgressionType == 1 && player()->getCurrentLevel() == 1) {
        // This counter runs on past this scene: SceneMap::init() stops it.
        PerformanceCounters::startCounter("start_to_map_loading", "ftue_level_set_scores");
        StartNewGame(1);
        return;
    }
    runAfter(kTitleOrBlockedDelay, [this]() { titleStep(); });
}

void SceneLoading::goToSceneCoppa() {
    runAfter(kTitleOrBlockedDelay, [this]() { coppaStep(); });
}

void SceneLoading::titleStep() {
    if (m_titleRequested) return;
    m_titleRequested = true;
    SceneStart* title = SceneStart::build();
    title->setFirstTimeUser(m_newPlayer);
    SceneHandOver::replace(title, kQuickFade);
}

void SceneLoading::mapStep() {
    SceneMap* map = SceneMap::create();
    map->chestRewardMark = m_lapsedRewardMap;
    SceneHandOver::replace(map, kQuickFade);
}

void SceneLoading::coppaStep() {
    SceneHandOver::replace(SceneCoppa::create(), kQuickFade);
}

void SceneLoading::levelStartStep(int level) {
    if (level > CoreLibrary::maxLevels) return;
    SceneGame* game = Utilities::loadGameSceneWithLevel(level);
    if (game == nullptr) {
        // A level that failed to load has already gone back to a launch
        // scene; only a missing life asks for lives.
        if (player()->hasLife()) return;
        LayerOutOfLives* popup = LayerOutOfLives::create();
        popup->init();
        popup->setName("LayerOutOfLives");
        UIUtils::addSlidingChild(this, popup, true, engine::Vec2::ZERO);
        return;
    }
    // Set here because init() runs only when the delayed step fires, so the mark is already in
    // place by then.
    game->extraMovesRewardPending = m_lapsedRewardLevel;
    if (m_gameRequested) return;
    SoundManager::playEffects(EFFECT_BUTTON_CLICK);
    m_gameRequested = true;
    // The game scene is not in the scene tree during the delay, so the reference captured by the
    // lambda keeps it alive until the hand-over.
    engine::RefPtr<SceneGame> kept(game);
    runAfter(kGameDelay, [kept]() {
        kept->init();
        SceneHandOver::replace(kept.get(), kGameFade);
    });
}
