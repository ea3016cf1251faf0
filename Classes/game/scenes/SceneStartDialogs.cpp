// SceneStart: its update and sunset notices, the exit confirmation, the
// login results, the wait screen and the save chooser.
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/layers/LayerProgressWaiting.h"
#include "game/layers/LayerSelectBlob.h"
#include "game/model/Player.h"
#include "game/scenes/SceneStart.h"
#include "game/utils/UIUtils.h"
#include "game/utils/Utilities.h"
#include "game/core/ProgressManager.h"
#include "services/AuthManager.h"
#include "services/DeviceInfo.h"
#include "services/StatsManager.h"
#include "services/QXPManager.h"

namespace {

const char* const kCornerDecoration = "overlays/generic/corner_deco.png";
const char* const kTitleBar = "buttons/common/title_bar.png";
const engine::Color3B kBodyColour(97, 190, 198);
// Marks the time-out action that addWaitScreen starts, so that a later call can find and stop it.
constexpr int kWaitTimeoutTag = 0x5714;
constexpr int kSecondsInADayLess1 = 86399;
constexpr float kNoticeDelay = 0.1f;

engine::CallFunc* call(std::function<void()> f) { return engine::CallFunc::create(std::move(f)); }
engine::DelayTime* wait(float seconds) { return engine::DelayTime::create(seconds); }

QXPManager* experiments() { return QXPManager::getInstance(); }
std::string sunsetText() { return experiments()->getExperimentVariableString("SUNSET_MESSAGE"); }
// Both settings must agree: the switch is on and the text is something other than "NA", which
// stands for no message.
bool sunsetOn() { return experiments()->getExperimentVariableBool("SHOW_SUNSET_MESSAGE") && sunsetText() != "NA"; }

// The first argument names the dialog, such as "forced_update", and the second what happened to
// it, such as "view" or "click_close".
void countDialog(const std::string& kingdom, const std::string& klass) {
    StatsManager::count("dialog", kingdom, DeviceInfo::getBuildVersion(), klass, "", "", 1, "", "",
                                      1);
}

// The position is a fraction of the panel's size, not pixels. With the default width of 0 no wrap
// width is set, so such callers put their own line breaks in the text.
engine::Label* addBody(engine::Node* panel, const std::string& text, float x, float y, float width = 0.f) {
    engine::Label* body = UIUtils::createLabel(text, Constants::UIFont, 60);
    body->setAlignment(engine::TextHAlignment::CENTER);
    body->setColor(kBodyColour);
    if (width > 0.f) body->setWidth(width);
    body->setPositionNormalized(engine::Vec2(x, y));
    panel->addChild(body);
    return body;
}

}  // namespace

// Bottom of every pop-up here: a layer as large as m_container. The caller fills a panel from
// makePanel and then joins the two, in most cases through frameAndSlide.
engine::Layer* SceneStart::makeOuterLayer() {
    engine::Layer* outer = engine::Layer::create();
    outer->setContentSize(m_container->getContentSize());
    outer->addChild(UIUtils::getContainerNode());
    return outer;
}

// Returns a panel that holds only its title bar. The bar is added before anything else, and
// callers rely on that when they take the panel's first child to scale it.
engine::Layer* SceneStart::makePanel(float width, float height, const std::string& title, bool outlined) {
    engine::Layer* panel = engine::Layer::create();
    panel->setContentSize(engine::Size(width, height));
    engine::Sprite* bar = engine::Sprite::create(kTitleBar);
    bar->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    bar->setPositionNormalized(engine::Vec2(0.5f, 0.98f));
    panel->addChild(bar);
    engine::Label* label = UIUtils::createLabel(title, Constants::UIFont, 100);
    label->setAlignment(engine::TextHAlignment::CENTER);
    label->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
    if (outlined) label->enableOutline(engine::Color4B::BLACK, 1);
    // The title is a child of the bar, so its 0.5, 0.5 position centres it there and it shrinks
    // along with the bar when a caller scales that.
    bar->addChild(label);
    return panel;
}

void SceneStart::frameAndSlide(engine::Layer* outer, engine::Layer* panel, engine::Node* slideParent) {
    // The frame goes into the child tagged kContainerTag; if the outer layer has no such child,
    // the outer layer takes the frame itself.
    engine::Node* frameParent = outer->getChildByTag(UIUtils::kContainerTag);
    UIUtils::addGenericOverlay(frameParent != nullptr ? frameParent : outer, panel, "", 0.f, 0.f, false, "", 70,
                               true, true, kCornerDecoration);
    UIUtils::addSlidingChild(slideParent, outer, true, engine::Vec2::ZERO);
}

// x and y are fractions of the panel: on the 950 wide notice panel, 0.7 puts the button's centre
// at 665. The button is handed back so the caller can add effects such as the bounce.
engine::ui::Button* SceneStart::addButton(engine::Node* panel, const std::string& text, int fontSize, int colour,
                                          float x, float y, std::function<void(engine::Ref*)> onClick) {
    engine::ui::Button* button = UIUtils::generateButton(ButtonConfig(text, fontSize, colour, 100));
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    button->setPositionNormalized(engine::Vec2(x, y));
    button->addClickEventListener(std::move(onClick));
    panel->addChild(button);
    return button;
}

// ---------------------------------------------------------------- notices

void SceneStart::checkAndShowUpdateNotif(int mode) {
    // The pending flag covers the 0.1 s between the request and the build, when the shown flag is
    // still false. Returning here also keeps a repeated check from counting another view.
    if (m_updateLayerShown || m_updateLayerPending) return;
    const int version = Utilities::getCurrentPackageVersion();
    const int hard = experiments()->getExperimentVariableInt("HARD_MIN_VERSION");
    const int soft = experiments()->getExperimentVariableInt("SOFT_MIN_VERSION");
    if (readsForcedUpdate(version, hard)) {
        addUpdateLayer(kForcedUpdate);
        countDialog("forced_update", "view");
        return;
    }
    if (readsForcedUpdate(version, soft) && mode == 0) {
        engine::SettingsStore* settings = engine::SettingsStore::getInstance();
        const int shownAt = settings->getIntegerForKey(kSoftUpdateTimestampKey, 0);
        // Wall time is needed because the value is stored and compared in later runs of the app,
        // where a monotonic reading could have started again.
        const int now = static_cast<int>(engine::Clock::wallSeconds());
        // A stored 0 means never shown. Otherwise a full day must pass: a gap of 86399 seconds
        // still returns, 86400 shows the notice again. This return also ends the check before the
        // sunset notice is considered.
        if (shownAt != 0 && now - shownAt <= kSecondsInADayLess1) return;
        addUpdateLayer(kOptionalUpdate);
        countDialog("optional_update", "view");
        settings->setIntegerForKey(kSoftUpdateTimestampKey, now);
        return;
    }
    if (sunsetOn() && !CoreLibrary::sunsetMessageShown) {
        addUpdateLayer(kSunset);
        // The flag lives outside the scene, so a newly built title screen does not repeat the
        // message.
        CoreLibrary::sunsetMessageShown = true;
    }
}

void SceneStart::addUpdateLayer(int kind) {
    if (kind == kSunset && sunsetText() == "NA") return;
    // One notice at a time, also while the first is on its way.
    if (m_updateLayerPending || m_updateLayerShown) return;
    // Set at once rather than in the delayed call, so that a second request within the delay is
    // turned away.
    m_updateLayerPending = true;
    // The kind is captured by value because the call runs after this function has returned.
    runAction(engine::Sequence::create(wait(kNoticeDelay), call([this, kind]() { buildUpdateLayer(kind); }),
                                       nullptr));
}

void SceneStart::buildUpdateLayer(int kind) {
    // The request turns from pending to shown in one go, so the guards in the check and in
    // addUpdateLayer see one of the two flags set throughout.
    m_updateLayerPending = false;
    m_updateLayerShown = true;
    m_updateLayer = makeOuterLayer();
    m_updateLayer->setTag(kOverlayTag);
    engine::Layer* panel = makePanel(950.f, sunsetOn() ? 850.f : 550.f, "Notifications", true);
    // At this point the title bar is the panel's only child; this must stay ahead of the additions
    // below.
    if (engine::Node* bar = panel->getChildren().empty() ? nullptr : panel->getChildren().front()) bar->setScale(0.9f);

    std::string text;
    if (kind == kForcedUpdate)
        text = "Please download the latest version\nof the game to continue playing.";
    else if (kind == kOptionalUpdate)
        text = "Please download the latest version\nof the game to enjoy new features!";
    else
        text = sunsetText();  // shown as it came, never read as markup
    engine::ui::RichText* body = engine::ui::RichText::create();
    // Sizing to content is turned off first so that the fixed box set on the next line is kept.
    body->ignoreContentAdaptWithSize(false);
    body->setContentSize(engine::Size(800.f, 1200.f));
    body->pushBackElement(engine::ui::RichElementText::create(1, kBodyColour, 255, text, Constants::UIFont, 60));
    body->setPosition(520.f, 120.f);
    panel->addChild(body);

    if (kind == kSunset) {
        addButton(panel, " Okay ", 80, 1, 0.5f, 0.25f, [this](engine::Ref*) { closeUpdateLayer(); });
    } else {
        // A forced update has this button alone, so it is centred at 0.5. An optional one moves it
        // to 0.7 to leave room for Later at 0.3.
        engine::ui::Button* update = addButton(panel, "Update", 85, 0, kind == kForcedUpdate ? 0.5f : 0.7f, 0.25f,
                                               [this, kind](engine::Ref* sender) { openPlayStore(sender, kind); });
        UIUtils::addBounceToObject(update, true);
        if (kind == kOptionalUpdate)
            addButton(panel, " Later ", 80, 1, 0.3f, 0.25f, [this](engine::Ref*) { updateLaterCall(); });
    }
    frameAndSlide(m_updateLayer, panel, m_container);
}

// The notice stays up after the store link is opened and m_updateLayerShown stays true, so a
// player who comes back without updating still faces it.
void SceneStart::openPlayStore(engine::Ref*, int kind) {
    countDialog(kind == kForcedUpdate ? "forced_update" : "optional_update", "click_update");
    engine::Application::getInstance()->openURL(GameConfig::RATE_US_LINK);
}

void SceneStart::updateLaterCall() {
    const int version = Utilities::getCurrentPackageVersion();
    const int hard = experiments()->getExperimentVariableInt("HARD_MIN_VERSION");
    m_updateLayerShown = false;
    // The button does not pass its kind, so the dialog's name for the count is worked out again
    // from the version settings.
    countDialog(readsForcedUpdate(version, hard) ? "forced_update" : "optional_update", "click_close");
    UIUtils::removeSlidingChild(m_updateLayer, true, nullptr);
    m_updateLayer = nullptr;
}

// Used by the sunset notice's Okay button. It closes like updateLaterCall but counts nothing.
void SceneStart::closeUpdateLayer() {
    m_updateLayerShown = false;
    UIUtils::removeSlidingChild(m_updateLayer, true, nullptr);
    m_updateLayer = nullptr;
}

// ---------------------------------------------------------------- exit

void SceneStart::addExitOverlay() {
    if (m_exitOverlayOpen) return;
    // Keeps repeated requests from stacking dialogs. Both buttons clear it, Play On! only when its
    // queued action runs.
    m_exitOverlayOpen = true;
    engine::Layer* outer = makeOuterLayer();
    outer->setTag(kOverlayTag);
    const engine::Size area = m_container->getContentSize();
    // The panel follows the container's size: a container 1000 wide and 2000 high gives a panel of
    // 800 by 700.
    engine::Layer* panel = makePanel(area.width * 0.8f, area.height * 0.35f, "Quit Game", false);
    panel->getChildren().front()->setScale(0.9f);
    addBody(panel, "Are you sure you want to quit?", 0.5f, 0.6f, 600.f);
    addButton(panel, "Quit", 100, 3, 0.737f, 0.25f,
              [this, outer](engine::Ref* sender) { exitButtonPressed(sender, outer); });
    addButton(panel, "Play On!", 100, 0, 0.337f, 0.25f,
              [this, outer](engine::Ref* sender) { cancelExitButtonPressed(sender, outer); });
    // frameAndSlide is not used here: the frame goes on the outer layer itself, and the dialog
    // slides into the scene rather than into m_container.
    UIUtils::addGenericOverlay(outer, panel, "", 0.f, 0.f, false, "", 70, true, true, kCornerDecoration);
    UIUtils::addSlidingChild(this, outer, true, engine::Vec2::ZERO);
}

void SceneStart::exitButtonPressed(engine::Ref*, engine::Layer*) {
    m_exitOverlayOpen = false;
    Utilities::ExitGame();
}

void SceneStart::cancelExitButtonPressed(engine::Ref*, engine::Layer* overlay) {
    // The queued action holds this reference, so the overlay stays alive until it has been taken
    // away, whatever else releases it meanwhile.
    engine::RefPtr<engine::Layer> kept(overlay);
    runAction(engine::Sequence::create(call([this, kept]() {
                                           m_exitOverlayOpen = false;
                                           UIUtils::removeSlidingChild(kept.get(), true, nullptr);
                                       }),
                                       wait(0.5f), call([this]() { checkAndShowUpdateNotif(1); }), nullptr));
}

// ---------------------------------------------------------------- login results

void SceneStart::addFbLoginResultScreen(bool success, bool firstLogin) {
    AuthManager::triggerLoginFlow = false;
    if (success) {
        AuthManager::getInstance()->getInvitableFriendsList();
        if (m_loginButton != nullptr) {
            m_loginButton->setVisible(false);
            m_loginButton->removeFromParent();
            // The parent may have held the last reference, so the pointer is cleared; a second
            // success then skips this block.
            m_loginButton = nullptr;
        }
        // With Login gone, Play moves to the middle of the container.
        if (m_playButton != nullptr) m_playButton->setPositionX(m_container->getContentSize().width / 2.f);
        runAction(engine::Sequence::create(wait(0.5f), call([this]() { removeWaitScreen(); }), wait(0.5f),
                                           call([this, firstLogin]() { showFbLoginSuccessOverlay(firstLogin); }),
                                           nullptr));
    } else {
        runAction(engine::Sequence::create(wait(0.5f), call([this]() { removeWaitScreen(); }), wait(0.5f),
                                           call([this]() { showFbLoginFailureOverlay(); }), nullptr));
    }
}

void SceneStart::showFbLoginSuccessOverlay(bool firstLogin) {
    if (!firstLogin) {
        // removeWaitScreen clears this flag only if it had a screen to remove. Clearing it here
        // covers a login that had none, as no overlay will follow to do it.
        m_loginBusy = false;
        return;
    }
    // Paid before the overlay is built, so the coins do not depend on Continue being pressed. The
    // amount is repeated as text in the "X 300" label below; change both together.
    GameManager::getInstance()->getPlayer()->addCoins(300, false);
    m_resultOverlay = makeOuterLayer();
    const engine::Size area = m_container->getContentSize();
    engine::Layer* panel = makePanel(area.width * 0.9f, area.height * 0.45f, "Hooray!!", true);
    addBody(panel, "You got free coins. Use them\nto buy lives and powerups!", 0.5f, 0.7f);
    // A missing sprite frame only drops the picture; the text and the amount are still shown.
    if (engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("icon_coin_3")) {
        coin->setPositionNormalized(engine::Vec2(0.35f, 0.5f));
        coin->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        coin->setScale(1.3f);
        panel->addChild(coin);
    }
    engine::Label* amount = UIUtils::createLabel("X 300", Constants::UIFont, 80);
    amount->setColor(kBodyColour);
    amount->setPositionNormalized(engine::Vec2(0.55f, 0.5f));
    panel->addChild(amount);
    addButton(panel, "Continue", 80, 0, 0.5f, 0.2f, [this](engine::Ref*) { removeFbLoginResultOverlay(); });
    frameAndSlide(m_resultOverlay, panel, m_container);
}

void SceneStart::showFbLoginFailureOverlay() {
    m_resultOverlay = makeOuterLayer();
    const engine::Size area = m_container->getContentSize();
    engine::Layer* panel = makePanel(area.width * 0.8f, area.height * 0.35f, "Notifications", true);
    addBody(panel, "Connection Failed.\nTry Again Later!", 0.5f, 0.575f);
    addButton(panel, "Continue", 80, 0, 0.5f, 0.2f, [this](engine::Ref*) { removeFbLoginResultOverlay(); });
    frameAndSlide(m_resultOverlay, panel, m_container);
}

void SceneStart::removeFbLoginResultOverlay() {
    m_loginBusy = false;
    // The local reference is taken before the member is cleared, and the action's copy of it keeps
    // the overlay valid until its slide out has begun.
    engine::RefPtr<engine::Layer> overlay(m_resultOverlay);
    m_resultOverlay = nullptr;
    runAction(engine::Sequence::create(call([overlay]() { UIUtils::removeSlidingChild(overlay.get(), true, nullptr); }),
                                       wait(0.8f), call([this]() { m_loginEnabled = true; }), nullptr));
}

// ---------------------------------------------------------------- wait screen and chooser

void SceneStart::dropWaitScreen() {
    if (!m_waitScreen || m_waitScreenClosed) return;
    // The screen may already have been detached elsewhere; then only the reference is let go.
    if (m_waitScreen->getParent() != nullptr) UIUtils::removeSlidingChild(m_waitScreen.get(), true, nullptr);
    m_waitScreen.reset();
}

void SceneStart::addWaitScreen(bool run) {
    // A screen already shown goes first, with its time-out: two would stack,
    // and the old time-out would take the new one away early.
    dropWaitScreen();
    stopActionByTag(kWaitTimeoutTag);
    LayerProgressWaiting* screen = LayerProgressWaiting::create();
    screen->init();
    m_waitScreen = screen;
    UIUtils::addSlidingChild(m_container, screen, true, engine::Vec2::ZERO);
    m_waitScreenClosed = false;
    engine::Action* timeout =
        engine::Sequence::create(wait(kWaitScreenSeconds), call([this]() { removeWaitScreen(); }), nullptr);
    timeout->setTag(kWaitTimeoutTag);
    // Without run no time-out is started, and the screen stays until something calls
    // removeWaitScreen.
    if (run) runAction(timeout);
}

void SceneStart::removeWaitScreen() {
    // Makes repeated calls harmless. After a login result has removed the screen, its 20 s
    // time-out can still fire; it finds no screen and changes nothing.
    if (m_waitScreenClosed || !m_waitScreen) return;
    if (m_waitScreen->getParent() != nullptr) UIUtils::removeSlidingChild(m_waitScreen.get(), true, nullptr);
    m_waitScreen.reset();
    m_waitScreenClosed = true;
    // Also reached through the time-out, so a login that never answers does not leave the scene
    // busy for good.
    m_loginBusy = false;
}

void SceneStart::addSelectScreen() {
    // Only the caller that gets the lock builds a chooser; while it is held, further requests
    // return without creating one.
    if (!ProgressManager::getInstance()->choiceLock().try_lock()) return;
    LayerSelectBlob* chooser = LayerSelectBlob::create();
    // A copy that did not parse has already given its answer.
    if (chooser->isShowingChoice()) UIUtils::addSlidingChild(m_container, chooser, true, engine::Vec2::ZERO);
}
