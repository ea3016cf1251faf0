/*
 * Shows the start screen and leads from it to the map, by way of a video when level 1 has never
 * been tried. init() sets up the still pictures and the listeners; onEnter() builds the menu, and
 * onExit() takes everything down. Play hides the menu and calls goToSceneMap(), which creates the
 * map and either switches to it or lays the video over the screen. The time limit, the end of the
 * video and a double tap all lead to mapStep(), where m_mapShown lets only the first through. The
 * back key picks its step from the package version and the update settings.
 */
#include "game/scenes/SceneStart.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/VideoPlayer.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/layers/LayerProgressWaiting.h"
#include "game/model/Player.h"
#include "game/scenes/SceneHandOver.h"
#include "game/scenes/SceneMap.h"
#include "game/utils/UIUtils.h"
#include "game/utils/Utilities.h"
#include "services/AuthManager.h"
#include "services/PerformanceCounters.h"
#include "services/QXPManager.h"
#include "services/QadeManager.h"
#include "services/StatsManager.h"

const char* const SceneStart::kSoftUpdateTimestampKey = "SOFT_UPDATE_DIALOG_TIMESTAMP";
const char* const SceneStart::kLoginResultEvent = "fb_login_result";
const char* const SceneStart::kVideoFile = "narrative/narrative.mp4";

namespace {

const char* const kAccountKitSwitch = "ACCOUNTKIT_CONNECT";
const char* const kFbLoginSwitch = "FBLOGIN_CONNECT";
const char* const kRightsLine = "(c) Quorvex. All rights reserved.";
const engine::Color3B kLinkBlue(73, 149, 252);
constexpr float kLabelScale = 1.4f;
constexpr float kMapDelay = 0.001f;
constexpr float kMapFade = 0.1f;
constexpr float kVideoMapFade = 0.2f;
constexpr float kMapFadeIn = 0.5f;

struct StartImage {
    const char* file;
    float x, y, scale;
};
// Positions are fractions of the container: 0.5 and 0.64 mean halfway across and 64 percent of the
// way up.
const StartImage kStartImages[] = {
    {"startScreen/mirel.png", 0.3f, 0.905f, 0.8f},
    {"startScreen/swirletMirelText.png", 0.5f, 0.64f, 0.77f},
    {"startScreen/colorMatchText.png", 0.5f, 0.57f, 0.77f},
    {"startScreen/maharaja.png", 0.8f, 0.105f, 0.8f},
};

Player* player() { return GameManager::getInstance()->getPlayer(); }
bool experimentOn(const char* name) { return QXPManager::getInstance()->getExperimentVariableBool(name); }

engine::CallFunc* call(std::function<void()> f) { return engine::CallFunc::create(std::move(f)); }
engine::DelayTime* wait(float seconds) { return engine::DelayTime::create(seconds); }

// A button without a label under this tag is left as it is.
void scaleButtonLabel(engine::ui::Button* button) {
    if (engine::Node* label = button->getChildByTag(UIUtils::kButtonLabelTag)) label->setScale(kLabelScale);
}

// The label is already in the menu when it is returned; the caller needs it only to change it
// further, such as its colour.
engine::Label* legalText(engine::Node* menu, const std::string& text, int size, float x, float y) {
    engine::Label* label = UIUtils::createLabel(text, Constants::UIFont, size);
    label->setPositionNormalized(engine::Vec2(x, y));
    menu->addChild(label, 1);
    return label;
}

}  // namespace

SceneStart::SceneStart() { setContentSize(engine::Director::getInstance()->getWinSize()); }

// Runs init() itself, so the caller does not have to. The scene is autoreleased, so it lasts only
// if something retains it, such as the director that shows it.
SceneStart* SceneStart::build() {
    auto* scene = new SceneStart();
    scene->autorelease();
    scene->init();
    return scene;
}

bool SceneStart::init() {
    m_container = UIUtils::getContainerNode();
    addChild(m_container);
    PerformanceCounters::stopCounter("launch_to_start_loading");
    if (!engine::Scene::init()) return false;

    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    engine::Sprite* background = engine::Sprite::create("startScreen/bg.jpg");
    const engine::Size image = background->getContentSize();
    // Each axis gets its own scale, so the picture fills the visible area even if its proportions
    // change: 1080 over an image 720 wide gives 1.5. An image without size keeps scale 1 instead
    // of dividing by zero.
    background->setScale(image.width > 0.f ? visible.width / image.width : 1.f,
                         image.height > 0.f ? visible.height / image.height : 1.f);
    background->setPosition(origin.x + visible.width / 2.f, origin.y + visible.height / 2.f);
    addChild(background, -1);
    for (const StartImage& entry : kStartImages) {
        engine::Sprite* sprite = engine::Sprite::create(entry.file);
        sprite->setPositionNormalized(engine::Vec2(entry.x, entry.y));
        sprite->setScale(entry.scale);
        m_container->addChild(sprite);
    }

    setTag(ESceneTags::START);
    UIUtils::preloadFrameAssets(ESceneTags::START);
    UIUtils::preloadShaders(ESceneTags::START);

    auto* keys = engine::EventListenerKeyboard::create();
    // isBackButtonDisabled is set by playStep() and cleared by stopStep(), so the back key does
    // nothing while the video plays. Propagation is stopped for every key, not just for this one.
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        if (code == engine::EventKeyboard::KeyCode::KEY_BACK && !CoreLibrary::isBackButtonDisabled)
            backButtonPressed();
        event->stopPropagation();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    // Bound to the scene: it goes with the scene.
    auto* loginResult = engine::EventListenerCustom::create(kLoginResultEvent, [this](engine::EventCustom* event) {
        // The sender has to pass two readable bytes, each taken as true when it is not zero. They
        // are read during the event and not kept.
        const auto* result = static_cast<const unsigned char*>(event->getUserData());
        if (result == nullptr) {
            engine::log("fb_login_result without its result");
            return;
        }
        addFbLoginResultScreen(result[0] != 0, result[1] != 0);
    });
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(loginResult, this);
    return true;
}

void SceneStart::onEnter() {
    engine::Scene::onEnter();
    QadeManager::getInstance()->hideBannerAd();

    m_menuNode = engine::Node::create();
    m_menuNode->setCascadeOpacityEnabled(true);
    m_menuNode->setContentSize(engine::Size(UIUtils::kDesignWidth, UIUtils::kDesignHeight));
    m_container->addChild(m_menuNode, 1);

    // One handler serves all the menu's buttons. It tells them apart by their action tags, so a
    // new button needs a tag of its own and a case in buttonPressed().
    auto onClick = [this](engine::Ref* sender) { buttonPressed(sender); };
    m_playButton = UIUtils::generateButton(ButtonConfig("    Play    ", 80, 0, 100));
    scaleButtonLabel(m_playButton);
    m_playButton->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_playButton->setActionTag(kPlayTag);
    m_playButton->setCascadeOpacityEnabled(true);
    m_playButton->addClickEventListener(onClick);
    UIUtils::addBounceToObject(m_playButton, true);
    m_playButton->ignoreContentAdaptWithSize(false);
    m_menuNode->addChild(m_playButton, 1);

    m_loginButton = UIUtils::generateButton(ButtonConfig("    Login   ", 80, 4, 100));
    scaleButtonLabel(m_loginButton);
    m_loginButton->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_loginButton->setPositionNormalized(engine::Vec2(0.3f, 0.45f));
    m_loginButton->setActionTag(kLoginTag);
    m_loginButton->setCascadeOpacityEnabled(true);
    m_loginButton->addClickEventListener(onClick);
    m_loginButton->ignoreContentAdaptWithSize(false);
    // Starts hidden and disabled; only the check of the switches and the player's connections
    // further down turns it on.
    m_loginButton->setVisible(false);
    m_loginButton->setEnabled(false);
    m_menuNode->addChild(m_loginButton, 1);
    if (engine::Sprite* coins = engine::Sprite::createWithSpriteFrameName("icon_coin_stack")) {
        coins->setPositionNormalized(engine::Vec2(0.96f, 0.2f));
        coins->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        coins->setScale(0.9f);
        m_loginButton->addChild(coins);
    }
    // If both switches are on, the first one decides the icon. A missing sprite frame for the
    // second leaves the button without an icon.
    const bool accountKit = experimentOn(kAccountKitSwitch);
    const bool fbLogin = experimentOn(kFbLoginSwitch);
    engine::Sprite* icon = nullptr;
    if (accountKit) {
        icon = engine::Sprite::create("overlays/settings/LoginIcon.png");
        icon->setPositionNormalized(engine::Vec2(0.15f, 0.57f));
    } else if (fbLogin) {
        icon = engine::Sprite::createWithSpriteFrameName("fb_white_icon");
        if (icon != nullptr) {
            icon->setPositionNormalized(engine::Vec2(0.25f, 0.5f));
            icon->setScale(1.5f);
        }
    }
    if (icon != nullptr) {
        icon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        m_loginButton->addChild(icon, 10);
    }

    Player* p = player();
    // Login is offered when at least one switch is on and the player is connected in neither way.
    // Play then moves right to 0.7, beside Login at 0.3; otherwise it stands alone in the middle.
    if ((accountKit || fbLogin) && !p->isAccountKitConnected() && !p->isFbLoginConnected()) {
        m_loginButton->setEnabled(true);
        m_loginButton->setVisible(true);
        m_playButton->setPositionNormalized(engine::Vec2(0.7f, 0.45f));
    } else {
        m_playButton->setPositionNormalized(engine::Vec2(0.5f, 0.45f));
    }

    m_loadingLabel = UIUtils::createLabel("Loading...", Constants::UIFont, 85);
    m_loadingLabel->setPositionNormalized(engine::Vec2(0.5f, 0.45f));
    m_loadingLabel->setVisible(false);
    // Added to the container and not to the menu, at the height of the Play button, so
    // showLoadingLbl() can hide the whole menu and leave this label in its place.
    m_container->addChild(m_loadingLabel, 1);

    legalText(m_menuNode, kRightsLine, 40, 0.5f, 0.04f);
    legalText(m_menuNode, "By proceeding, you agree to Quorvex's", 40, 0.5f, 0.38f);
    legalText(m_menuNode, "Terms of Service         Privacy Policy", 50, 0.5f, 0.35f)->setColor(kLinkBlue);
    // A label of its own, so that the word keeps its colour between the two blue links. The spaces
    // place it in the gap of the line above.
    legalText(m_menuNode, "                  and               ", 50, 0.5f, 0.35f);
    // Both links are drawn by one label, so two separate buttons are laid over its halves to take
    // the taps.
    const struct {
        int tag;
        float x;
    } links[] = {{kTermsTag, 0.33f}, {kPrivacyTag, 0.66f}};
    for (const auto& link : links) {
        auto* button = engine::ui::Button::create("button_blank.png", "button_blank.png", "button_blank.png",
                                                  engine::ui::TextureResType::PLIST);
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize(engine::Size(255.f, 55.f));
        button->setColor(engine::Color3B::YELLOW);
        button->setActionTag(link.tag);
        button->addClickEventListener(onClick);
        button->setPositionNormalized(engine::Vec2(link.x, 0.35f));
        m_menuNode->addChild(button, 1);
    }

    if (CoreLibrary::newBlobDetected) addSelectScreen();
    scheduleUpdate();
}

// The removed nodes may be gone after this, so the pointers are set to null. The null checks in
// the other methods rely on that.
void SceneStart::onExit() {
    removeAllChildren();
    m_menuNode = nullptr;
    m_playButton = nullptr;
    m_loginButton = nullptr;
    m_loadingLabel = nullptr;
    m_updateLayer = nullptr;
    m_resultOverlay = nullptr;
    m_videoPlayer = nullptr;
    engine::Scene::onExit();
}

// Called once per frame after scheduleUpdate(), but each block runs only once. Loading the levels
// here and not in onEnter() lets the menu be built first.
void SceneStart::update(float) {
    if (!m_updateCheckDone) {
        m_updateCheckDone = true;
        checkAndShowUpdateNotif(0);
    }
    if (!m_levelsLoaded) {
        Utilities::loadLevels();
        m_levelsLoaded = true;
    }
}

void SceneStart::buttonPressed(engine::Ref* sender) {
    if (m_updateLayer == nullptr) engine::log("app update layer null");
    // The sender arrives as a plain Ref. Anything that turns out not to be a widget has no action
    // tag and is ignored.
    auto* widget = dynamic_cast<engine::ui::Widget*>(static_cast<engine::Node*>(sender));
    if (widget == nullptr) return;
    const int tag = widget->getActionTag();
    // An overlay or a running login blocks every button, Play and the links included, while
    // m_loginEnabled holds back only Login.
    if ((tag == kLoginTag && !m_loginEnabled) || getChildByTag(kOverlayTag) != nullptr || m_loginBusy) return;
    switch (tag) {
        case kTermsTag:
            tosCall();
            engine::log("tos");
            break;
        case kPrivacyTag:
            ppCall();
            engine::log("privacy");
            break;
        case kPlayTag:
            playButton();
            engine::log("play");
            break;
        case kLoginTag:
            loginButtonCall();
            engine::log("login");
            break;
        default:
            break;
    }
}

void SceneStart::tosCall() { engine::Application::getInstance()->openURL(GameConfig::TERMS_OF_SERVICE_LINK); }

void SceneStart::ppCall() { engine::Application::getInstance()->openURL(GameConfig::PRIVACY_POLICY_LINK); }

void SceneStart::playButton() {
    // The counter's label depends on the kind of level progression, so the loading times of the
    // two kinds are kept apart.
    PerformanceCounters::startCounter("start_to_map_loading", CoreLibrary::LevelProgressionType != 0
                                                          ? "ftue_level_set_scores"
                                                          : "ftue_level_set_FTR");
    if (m_playButton != nullptr) m_playButton->runAction(engine::FadeOut::create(0.3f));
    showLoadingLbl();
    StatsManager::count("play_game", "", "", "", "", "", 1, "", "", 1);
    goToSceneMap();
}

void SceneStart::showLoadingLbl() {
    if (m_menuNode != nullptr) m_menuNode->setVisible(false);
    if (m_loadingLabel != nullptr) m_loadingLabel->setVisible(true);
}

void SceneStart::loginButtonCall() {
    // Both flags are set before login() is called, so buttonPressed() already refuses a second tap
    // while the login is under way.
    m_loginEnabled = false;
    m_loginBusy = true;
    AuthManager::getInstance()->login();
    if (m_waitScreenClosed) addWaitScreen(true);
}

void SceneStart::goToSceneMap() {
    if (m_mapRequested) return;  // already on its way
    m_mapRequested = true;
    // The short delay moves the costly work out of the click handler and into a later step of the
    // scene's actions.
    runAction(engine::Sequence::create(wait(kMapDelay), call([this]() {
        Utilities::setMapIndexForSceneMap();
        Utilities::removeGameStartAssets();
        // Held in a member because on the video path it is needed again much later, by mapStep().
        m_map = SceneMap::create();
        if (!m_map) return;
        Player* p = player();
        // The video is only for a player on level 1 with no tries at it; one try is enough to go
        // straight to the map. m_mapShown is set here because this path does not pass through
        // mapStep().
        if (p->getCurrentLevel() != 1 || p->getLevelTries(1) > 0) {
            m_mapShown = true;
            SceneHandOver::replace(m_map.get(), kMapFade);
            return;
        }
        if (!engine::FileUtils::getInstance()->isFileExist(kVideoFile)) {
            engine::log("SceneStart: no narrative video %s; straight to the map", kVideoFile);
            mapStep();
            return;
        }
        engine::Director* director = engine::Director::getInstance();
        const engine::Size visible = director->getVisibleSize();
        const engine::Vec2 origin = director->getVisibleOrigin();
        engine::Layer* overlay = engine::Layer::create();
        overlay->setContentSize(visible);
        engine::LayerColor* black =
            engine::LayerColor::create(engine::Color4B::BLACK, visible.width, visible.height);
        black->setPosition(origin);
        overlay->addChild(black, 100);
        m_videoPlayer = engine::ui::VideoPlayer::create();
        m_videoPlayer->setPosition(origin.x + visible.width / 2.f, origin.y + visible.height / 2.f);
        m_videoPlayer->setContentSize(visible);
        m_videoPlayer->setFileName(kVideoFile);
        m_videoPlayer->addEventListener(
            [this](engine::Ref*, engine::ui::VideoPlayer::EventType type) { onVideoEvent(static_cast<int>(type)); });
        overlay->addChild(m_videoPlayer);
        addChild(overlay, 100);
        // The timeline that applies if nothing ends the video sooner: play after 0.1 seconds, stop
        // at the limit, show the map 0.1 seconds later. It is not cancelled when the video ends
        // early; its mapStep() then finds m_mapShown set and returns.
        runAction(engine::Sequence::create(wait(0.1f), call([this]() { playStep(); }), wait(kVideoLimitSeconds),
                                           call([this]() { stopStep(); }), wait(0.1f),
                                           call([this]() { mapStep(); }), nullptr));
    }),
                                       nullptr));
}

// Starts the video and also resumes it after a single pause, so it can run several times.
// m_videoPlaying is what makes onVideoEvent() take notice of pauses.
void SceneStart::playStep() {
    CoreLibrary::isBackButtonDisabled = true;
    m_videoPlaying = true;
    if (m_videoPlayer != nullptr) m_videoPlayer->play();
}

void SceneStart::stopStep() {
    if (m_videoPlayer != nullptr) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        m_videoPlayer->stop();
        // The player is not removed but moved out of sight, to twice the visible width, within a
        // hundredth of a second.
        m_videoPlayer->runAction(
            engine::MoveTo::create(0.01f, engine::Vec2(2.f * visible.width, 0.5f * visible.height)));
    }
    CoreLibrary::isBackButtonDisabled = false;
    m_videoPlaying = false;
}

void SceneStart::mapStep() {
    // m_map is empty when the map could not be created; nothing is replaced then.
    if (m_mapShown || !m_map) return;
    m_mapShown = true;
    SceneHandOver::replace(m_map.get(), kVideoMapFade);
    m_map->runAction(engine::FadeIn::create(kMapFadeIn));
}

// Used for a finished video and for a skipped one; only the skipped one is rewound first. The stop
// follows after 0.1 seconds and the map 0.5 seconds later, 0.6 in all.
void SceneStart::afterVideo(bool rewind) {
    if (rewind && m_videoPlayer != nullptr) m_videoPlayer->seekTo(0.f);
    runAction(engine::Sequence::create(wait(0.1f), call([this]() { stopStep(); }), wait(0.5f),
                                       call([this]() { mapStep(); }), nullptr));
}

// Pauses stand for taps here. A single one is answered by playing on, and two close together skip
// the video. With a window of 300, pauses at 1000 and 1200 skip it; at 1000 and 1400 the second
// only resumes, and the next is measured from 1400.
void SceneStart::onVideoEvent(int type) {
    using Event = engine::ui::VideoPlayer::EventType;
    if (type == static_cast<int>(Event::COMPLETED)) {
        afterVideo(false);
        return;
    }
    // Once stopStep() has cleared m_videoPlaying, further pauses are ignored and cannot start the
    // video again.
    if (type != static_cast<int>(Event::PAUSED) || !m_videoPlaying) return;
    m_currentTapTime = engine::Clock::monotonicMillis();
    // The first pause is always a single one, however early it comes.
    const bool first = m_lastTapTime == 0;
    if (first || m_currentTapTime - m_lastTapTime >= m_doubleTapWindow) {
        m_lastTapTime = m_currentTapTime;
        playStep();
        return;
    }
    // m_lastTapTime is left alone and the video is not resumed, since it is about to be stopped.
    afterVideo(true);
}

void SceneStart::pauseVideo() {
    if (m_videoPlayer != nullptr) m_videoPlayer->pause();
}

void SceneStart::playVideo() {
    if (m_videoPlayer != nullptr) m_videoPlayer->play();
}

// Chooses one step for the back key. With no update layer up, it adds the exit overlay; with one
// up, the layer is dealt with according to the version, and the hard minimum is tested before the
// soft one, so a version under both takes the hard path.
void SceneStart::backButtonPressed() {
    const int version = Utilities::getCurrentPackageVersion();
    QXPManager* experiments = QXPManager::getInstance();
    const int hard = experiments->getExperimentVariableInt("HARD_MIN_VERSION");
    const int soft = experiments->getExperimentVariableInt("SOFT_MIN_VERSION");
    // A text of "NA" counts as no message, even with the switch on.
    const bool sunset = experiments->getExperimentVariableBool("SHOW_SUNSET_MESSAGE") &&
                        experiments->getExperimentVariableString("SUNSET_MESSAGE") != "NA";
    engine::FiniteTimeAction* steps = nullptr;
    if (!m_updateLayerShown) {
        steps = call([this]() { addExitOverlay(); });
    } else if (readsForcedUpdate(version, hard)) {
        // The half second separates the two steps, so the exit overlay is added only after
        // updateLaterCall() has run.
        steps = engine::Sequence::create(call([this]() { updateLaterCall(); }), wait(0.5f),
                                         call([this]() { addExitOverlay(); }), nullptr);
    } else if (readsForcedUpdate(version, soft)) {
        steps = call([this]() { updateLaterCall(); });
    } else if (sunset) {
        steps = call([this]() { closeUpdateLayer(); });
    }
    // With an update layer up and none of the conditions met, steps is still null and the key does
    // nothing.
    if (steps != nullptr) runAction(steps);
}

// The minimum itself is included: for version 120 a minimum of 120 gives true and 119 gives false.
// A minimum of -1 gives false for any version. The same test serves the hard and the soft limit.
bool SceneStart::readsForcedUpdate(int version, int minimum) const {
    // An unread version (0) is no reason to stop the player.
    return version > 0 && minimum != -1 && minimum >= version;
}
