/*
 * Builds the map's tabs and buttons, keeps the life countdown running and turns taps, purchase
 * events and ad rewards into pop-ups or scene changes. Buttons from makeButton report to
 * buttonPressed, which picks an action by action tag; the pop-up openers other than the daily
 * wheel end in openPopup, whose node tag then blocks further taps through popupOpen. Opening a
 * store from its plus button leaves a code in pendingReturnCode_, which
 * handlePurchaseStatusContinue reads when the PurchaseStatusContinue event arrives. The build
 * methods need hudLayer_, player_, origin_ and visible_ set first. onEnter chooses between the
 * first-run story and the normal map, and onExit takes the overlays down.
 */
#include <cmath>
#include <cstdio>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/director/TransitionFade.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/EconomyManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/model/Player.h"
#include "game/layers/LayerDailySpinWheel.h"
#include "game/layers/LayerIntro.h"
#include "game/layers/LayerFeedbackQuestion.h"
#include "game/layers/LayerInventory.h"
#include "game/layers/LayerPurchaseCoin.h"
#include "game/layers/LayerPurchaseLife.h"
#include "game/layers/LayerPurchasePowerup.h"
#include "game/layers/LayerPurchaseStatus.h"
#include "game/layers/LayerRewardedAdsIntro.h"
#include "game/layers/LayerRewardedAdsReward.h"
#include "game/layers/LayerStarterPack.h"
#include "game/layers/LayerSettings.h"
#include "game/scenes/MetaScreenOpeners.h"
#include "game/scenes/SceneAdmin.h"
#include "game/social/LayerMessageBox.h"
#include "game/scenes/SceneMap.h"
#include "game/core/GlobalRefrences.h"
#include "game/social/LayerShareIt.h"
#include "game/social/LayerShareItPinDetection.h"
#include "game/social/LayerSharingGarden.h"
#include "game/social/SceneNeighbors.h"
#include "game/scenes/SceneStart.h"
#include "game/utils/GameIntroOutroUIUtils.h"
#include "game/utils/UIUtils.h"
#include "services/AuthManager.h"
#include "services/DeviceInfo.h"
#include "services/LeaderboardUtils.h"
#include "services/QadeManager.h"
#include "services/QXPManager.h"
#include "services/StatsManager.h"
#include "services/UnityAdsJNI.h"

namespace {

// A pop-up built, ready to slide in.
template <typename T>
T* built(T* popup) {
    // Fits only pop-ups whose init takes no argument; the others, such as the reward and status
    // screens, are initialised by their openers.
    popup->init();
    return popup;
}

// The countdown's last shown second, shared by every map scene.
int s_lastShownSecond = -1;

// Bundle id under which the player's purchase is looked up; owning it keeps the starter pack
// button off the HUD.
const char* const kStarterPack = "holi_starter_pack";

// Asks the experiment service at each call and keeps nothing, so a value that must stay the same
// through a method is read once into a local there.
bool experiment(const char* name) { return QXPManager::getInstance()->getExperimentVariableBool(name); }

// A frame name that is not found gives an empty sprite named after it instead of null, so callers
// can place it and add children without a check.
engine::Sprite* framePicture(const std::string& name) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
    if (sprite == nullptr) {
        sprite = engine::Sprite::create();
        sprite->setName(name);
    }
    return sprite;
}

engine::Vec2 frameOffset(engine::Sprite* sprite) {
    return sprite->getSpriteFrame() != nullptr ? sprite->getSpriteFrame()->getOffset() : engine::Vec2();
}

// Pads the minutes and seconds of the countdown texts: 7 gives "07" and 42 gives "42". Expects a
// number that is not negative.
std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

// Shortcut for counters that need no sixth text. countDeviceMemory fills that one, so it calls
// StatsManager directly.
void SceneMap::count(const std::string& counter, const std::string& kingdom, const std::string& phylum,
                     const std::string& klass, const std::string& family, int value) {
    StatsManager::count(counter, kingdom, phylum, klass, family, "", value, "", "", 1);
}

// The stored second outlives each map. Setting it to -1 makes the next tick that reads second 0 or
// later write its text again, even if that second was the last one shown.
void SceneMap::resetCountdown() { s_lastShownSecond = -1; }

// Minutes are not wrapped into hours: 125 gives "2:05" and 3700 gives "61:40".
std::string SceneMap::lifeCountdownText(int seconds) {
    const int minutes = static_cast<int>(seconds / 60.0);
    const int rest = seconds % 60;
    return std::to_string(minutes) + ":" + twoDigits(rest);
}

// Hours grow without limit and are not padded, while minutes and seconds have two digits: 3725
// gives "1:02:05" and 90000 gives "25:00:00".
std::string SceneMap::infiniteCountdownText(int seconds) {
    const int hours = static_cast<int>(seconds / 3600.0);
    const int minutes = static_cast<int>((seconds % 3600) / 60.0);
    return std::to_string(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(seconds % 60);
}

// ---- upper tabs ----------------------------------------------------------

void SceneMap::createUpperInfoTabs() {
    // Decides whether the two plus buttons can appear at all. Both are created hidden, and
    // updateTimer later switches the lives one under the same flag.
    const bool economy = experiment("IAP_AND_ECONOMY_FIXED");
    livesBanner_ = framePicture("banner_life.png");
    livesBanner_->setAnchorPoint(engine::Vec2(0, 1));
    livesBanner_->setCascadeOpacityEnabled(true);
    const engine::Vec2 lf = frameOffset(livesBanner_);
    // Anchored at its top left corner, the banner starts a twentieth of the width in and ends one
    // percent above the visible top. For a 1000 by 2000 area at origin 0 and no trim offset that
    // is (50, 2020).
    livesBanner_->setPosition(origin_.x + visible_.width / 20 - lf.x, origin_.y + lf.y + visible_.height * 1.01f);
    hudLayer_->addChild(livesBanner_, 1, kLivesBannerTag);
    // The action tag 13 leads buttonPressed to the life store; the node tag set below is a
    // separate number used only for finding the node.
    livesPlus_ = makeButton("button_add.png", "button_add_pressed.png", 13, true);
    livesPlus_->setPosition(engine::Vec2(180, 45));
    livesPlus_->setTag(kLivesPlusTag);
    livesPlus_->setVisible(false);
    livesBanner_->addChild(livesPlus_, 1);

    coinsBanner_ = framePicture("banner_right.png");
    coinsBanner_->setAnchorPoint(engine::Vec2(0, 1));
    coinsBanner_->setCascadeOpacityEnabled(true);
    const engine::Vec2 cf = frameOffset(coinsBanner_);
    coinsBanner_->setPosition(origin_.x + visible_.width * 12 / 20 - cf.x, origin_.y + cf.y + visible_.height * 1.01f);
    hudLayer_->addChild(coinsBanner_, 1);
    coinsPlus_ = makeButton("button_add.png", "button_add_pressed.png", 12, true);
    coinsPlus_->setPosition(engine::Vec2(110, -18));
    coinsPlus_->setVisible(false);
    coinsBanner_->addChild(coinsPlus_, 2);

    countdownLabel_ = UIUtils::createLabel("", Constants::UIFont, 45);
    countdownLabel_->setAnchorPoint(engine::Vec2(0, 0));
    livesBanner_->addChild(countdownLabel_, 2);
    // One of three states is built: infinite life, full lives or a running countdown. Only
    // infinite life gets the sign, and only the other two get livesLabel_, so updateTimer must
    // cope with either being null. The raw seconds written here are a placeholder until
    // updateTimer formats them.
    if (player_->hasInfiniteLife()) {
        countdownLabel_->setString(" " + std::to_string(player_->getInfiniteLifeTimeLeft()));
        countdownLabel_->setPosition(engine::Vec2(7, 20));
        createInfiniteSprite();
    } else if (player_->getLivesLeft() >= player_->getMaxLife()) {
        countdownLabel_->setString(" Full");
        countdownLabel_->setPosition(engine::Vec2(7, 20));
        createLifeDataLevel(" " + std::to_string(player_->getLivesLeft()));
    } else {
        createLifeDataLevel(" " + std::to_string(player_->getLivesLeft()));
        countdownLabel_->setPosition(engine::Vec2(10, 20));
        timeValue_ = static_cast<float>(player_->timeTillNextLife());
        engine::log("Start Time Left : %ld", static_cast<long>(timeValue_));
        // The lives plus is offered only while lives are missing; the coins plus below depends on
        // the experiment alone.
        livesPlus_->setVisible(economy);
    }
    coinsLabel_ = UIUtils::createLabel(" " + std::to_string(player_->getCoins()), Constants::UIFont, 45);
    coinsLabel_->setAnchorPoint(engine::Vec2(0, 0));
    coinsLabel_->setPosition(engine::Vec2(-70, -40));
    coinsBanner_->addChild(coinsLabel_, 1);
    coinsPlus_->setVisible(economy);
}

// Call only while livesLabel_ is null: the pointer is overwritten, so an earlier label would stay
// on the banner with nobody updating it. livesBanner_ must already exist.
void SceneMap::createLifeDataLevel(const std::string& text) {
    livesLabel_ = UIUtils::createLabel(text, Constants::UIFont, 40);
    livesLabel_->setAnchorPoint(engine::Vec2(0, 0));
    livesLabel_->setPosition(engine::Vec2(-70, 20));
    livesBanner_->addChild(livesLabel_, 2);
}

// Called once per map at most; afterwards updateTimer shows and hides the same sprite. It takes
// the place of the lives number on the banner.
void SceneMap::createInfiniteSprite() {
    infiniteSign_ = engine::Sprite::create("overlays/shareit/Infinite_sign.png");
    infiniteSign_->setName("infinite_sign");
    infiniteSign_->setAnchorPoint(engine::Vec2(0, 0));
    infiniteSign_->setPosition(engine::Vec2(-75, 30));
    livesBanner_->addChild(infiniteSign_, 2);
}

// ---- life timer ----------------------------------------------------------

void SceneMap::updateTimer(float) {
    const bool economy = experiment("IAP_AND_ECONOMY_FIXED");
    // Every tick reads the remaining time from the player instead of subtracting the frame time,
    // so skipped or late ticks cause no drift.
    timeValue_ = static_cast<float>(player_->getInfiniteLifeTimeLeft());
    // The offer can come and go while the map is open, so its condition is asked again on each
    // tick.
    if (rewardedAdButton_ != nullptr) rewardedAdButton_->setVisible(Utilities::showRewardedAdsTrigger());
    if (player_->hasInfiniteLife()) {
        const int t = static_cast<int>(timeValue_);
        // Ticks may come several times within one second; the text is rebuilt only when the whole
        // second changes.
        if (t != s_lastShownSecond) {
            s_lastShownSecond = t;
            countdownLabel_->setString(infiniteCountdownText(t));
            // A sign left hidden by an earlier infinite period is reused. Otherwise the map was
            // built with a lives number, which is blanked because the new sign covers its place.
            if (infiniteSign_ != nullptr) {
                infiniteSign_->setVisible(true);
            } else {
                createInfiniteSprite();
                if (livesLabel_ != nullptr) livesLabel_->setString("");
            }
        }
        if (livesPlus_->isVisible() && economy) livesPlus_->setVisible(false);
        // Ordinary lives are not counted while infinite life runs, so nothing below may touch the
        // label.
        return;
    }
    if (infiniteSign_ != nullptr) infiniteSign_->setVisible(false);
    // A map built during infinite life has no lives label yet; it must exist before the setString
    // calls below.
    if (livesLabel_ == nullptr) createLifeDataLevel("");
    // From here timeValue_ means seconds to the next life, no longer seconds of infinite life.
    timeValue_ = static_cast<float>(player_->timeTillNextLife());
    const int lives = player_->getLivesLeft();
    const int maxLives = player_->getMaxLife();
    // Nothing to count at full lives, and nothing new to show within the same second. The search
    // for "Full" lets the switch from countdown to full happen once instead of on every tick.
    if (lives >= maxLives || static_cast<int>(timeValue_) == s_lastShownSecond) {
        // Lives above the maximum (the admin scene adds them) read full too.
        if (lives >= maxLives && countdownLabel_->getString().find("Full") == std::string::npos) {
            countdownLabel_->setString(" Full");
            livesLabel_->setString(" " + std::to_string(lives));
            if (livesPlus_->isVisible() && economy) livesPlus_->setVisible(false);
        }
        return;
    }
    // Stored before the regeneration below changes timeValue_, so it holds the second that
    // triggered it and not the new countdown's first one.
    s_lastShownSecond = static_cast<int>(timeValue_);
    // A life is regenerated only once the time has gone below zero, so "0:00" can still be shown.
    // The time is then read again, because the text below must show the wait for the following
    // life: with 1799 seconds left it reads "29:59".
    if (timeValue_ < 0) {
        player_->checkAndRegenLife();
        timeValue_ = static_cast<float>(player_->timeTillNextLife());
        livesLabel_->setString(" " + std::to_string(player_->getLivesLeft()));
    }
    countdownLabel_->setString(lifeCountdownText(static_cast<int>(timeValue_)));
    // Reached only with lives missing, which is when buying some makes sense.
    if (!livesPlus_->isVisible() && economy) livesPlus_->setVisible(true);
}

// Reads the amount from the player, so call it after the coins have changed. Does nothing before
// the tabs are built.
void SceneMap::forceUpdateCoins() {
    if (coinsLabel_ != nullptr) coinsLabel_->setString(" " + std::to_string(player_->getCoins()));
}

// The badge exists only after createSideButtons; earlier calls have no effect and are not
// remembered.
void SceneMap::showMsgAlert(bool shown) {
    if (messageBadge_ != nullptr) messageBadge_->setVisible(shown);
}

void SceneMap::toggleHideMapButtons(bool shown) {
    // These are node tags on the HUD layer: book, inventory, message box, rewarded ad and
    // settings. Buttons that were never added are skipped; the tabs and the invite, starter pack
    // and daily spin buttons keep their state.
    for (int tag : {18, 9, 11, 16, 8}) {
        if (engine::Node* child = hudLayer_->getChildByTag(tag)) child->setVisible(shown);
    }
}

// ---- side buttons, settings, banner bar ----------------------------------

engine::ui::Button* SceneMap::makeButton(const std::string& normal, const std::string& pressed, int actionTag,
                                         bool frames, bool withDisabled) {
    // Frame names come from a loaded sprite sheet, the other names are picture files; the wrong
    // type means the picture is not found.
    const auto type = frames ? engine::ui::TextureResType::PLIST : engine::ui::TextureResType::LOCAL;
    engine::ui::Button* button = engine::ui::Button::create(normal, pressed, withDisabled ? pressed : "", type);
    // buttonPressed switches on this number. It does not set the node tag, so a button that has to
    // be found with getChildByTag needs setTag as well.
    button->setActionTag(actionTag);
    // The callback holds a plain pointer to the map, so the button must not be moved to a parent
    // that outlives the scene.
    button->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType touch) {
        buttonPressed(sender, touch);
    });
    return button;
}

// Lays out two groups from the same starting height, each button that takes a row pushing the next
// one down. With a visible height of 1000 at origin 0 the rows start at 800 and are 100 apart:
// feedback 800, book 700, inventory 600, message box 500, rewarded ad 400. Without feedback and
// book, inventory moves up to 800 and the rest follow.
void SceneMap::createSideButtons() {
    const float s = UIUtils::getScaleFactor();
    const float width = visible_.width;
    const float step = 0.1f * visible_.height;
    const float y0 = origin_.y + 0.8f * visible_.height;
    float y = y0;
    if (experiment("COLLECT_PLAYER_FEEDBACK")) {
        messageButtonA_ = makeButton("button_feedback.png", "button_feedback_pressed.png", 11, true);
        messageButtonA_->setPosition(engine::Vec2(origin_.x + visible_.width - width / 3, y));
        messageButtonA_->setScale(s);
        // Added to the scene and not to the HUD layer, so hiding that layer or calling
        // toggleHideMapButtons leaves it alone.
        addChild(messageButtonA_, 2, 2);
        y -= step;
    }
    engine::ui::Button* book = makeButton("book_button.png", "book_button_pressed.png", 18, true);
    book->setTag(18);
    book->setScale(s);
    book->setCascadeOpacityEnabled(true);
    book->setPosition(engine::Vec2(origin_.x + visible_.width - width / 1.45f, y));
    // From level 6 on. Below that the book is not added and takes no row, so the inventory button
    // moves up into its place.
    if (player_->getCurrentLevel() > 5) {
        hudLayer_->addChild(book, 2);
        y -= step;
    }
    engine::ui::Button* inventory = makeButton("button_inventory.png", "button_inventory_pressed.png", 9, true);
    inventory->setTag(9);
    inventory->setScale(s);
    inventory->setPosition(engine::Vec2(origin_.x + visible_.width - width / 3, y));
    hudLayer_->addChild(inventory, 2);
    // The message box keeps this row even when its button is not added, since the badge and the
    // rewarded ad button are placed relative to it.
    const float y2 = y - step;
    messageButtonB_ = makeButton("button_feedback.png", "button_feedback_pressed.png", 11, true);
    messageButtonB_->setTag(11);
    messageButtonB_->setScale(s);
    messageButtonB_->setPosition(engine::Vec2(origin_.x + visible_.width - width / 3, y2));
    const bool facebook = player_->isFbLoginConnected();
    if (experiment("FBLOGIN_CONNECT") || facebook) hudLayer_->addChild(messageButtonB_, 2);
    messageBadge_ = framePicture("icon_error");
    messageBadge_->setName("message_badge");
    messageBadge_->setPosition(engine::Vec2(messageButtonB_->getPositionX() + 30, y2 + 90));
    messageBadge_->setScale(s * 0.5f);
    // Stays hidden until showMsgAlert is told there is something to see.
    messageBadge_->setVisible(false);
    hudLayer_->addChild(messageBadge_, 3);
    rewardedAdButton_ = makeButton("button_rewarded_ads.png", "button_rewarded_ads_pressed.png", 16, true);
    rewardedAdButton_->setTag(16);
    rewardedAdButton_->setScale(s);
    rewardedAdButton_->setPosition(engine::Vec2(origin_.x + visible_.width - width / 2.3f, y2 - step));
    rewardedAdButton_->setVisible(Utilities::showRewardedAdsTrigger());
    hudLayer_->addChild(rewardedAdButton_, 2);

    // The second group starts again at the top in its own column. With a height of 1000, invite
    // stands at 800, starter pack at 680 and daily spin at 580; without the invite button the last
    // two are at 800 and 700.
    const float x = origin_.x + width / 1.8f;
    y = y0;
    if (experiment("FBLOGIN_CONNECT") && facebook) {
        inviteButton_ = makeButton("map/invite_icon.png", "map/invite_icon.png", 17, false);
        inviteButton_->setTag(17);
        inviteButton_->setScale(s * 1.2f);
        inviteButton_->setPosition(engine::Vec2(x, y));
        hudLayer_->addChild(inviteButton_, 2);
        y -= step + 20;
    }
    // Offered from level 12 on, and only to a player who does not own the bundle.
    if (experiment("STARTER_PACK") && !player_->hasPurchasedBundlePack(kStarterPack) &&
        player_->getCurrentLevel() > 11) {
        starterPackButton_ = makeButton("buttons/startpack_hud.png", "buttons/startpack_hud_selected.png", 19, false);
        starterPackButton_->setTag(19);
        starterPackButton_->setScale(s * 1.1f);
        starterPackButton_->setPosition(engine::Vec2(x, y));
        hudLayer_->addChild(starterPackButton_, 2);
        y -= step;
    }
    // The wheel unlocks once level 10 has been won at least once, and its button is built only if
    // a spin is due at that moment.
    if (player_->getLevelSuccessCount(10) >= 1 && LayerDailySpinWheel::isSpinDue()) {
        dailySpinButton_ = makeButton("dailySpin/SpinwheelButton.png", "dailySpin/SpinwheelButtonPressed.png", 20,
                                      false, false);
        dailySpinButton_->setTag(20);
        dailySpinButton_->setScale(s * 1.1f);
        dailySpinButton_->setPosition(engine::Vec2(x, y));
        hudLayer_->addChild(dailySpinButton_, 2);
    }
}

void SceneMap::createSettingsButton() {
    const float s = UIUtils::getScaleFactor();
    settingsButton_ = makeButton("button_setting.png", "button_setting_pressed.png", 8, true);
    settingsButton_->setTag(8);
    settingsButton_->setScale(s);
    settingsButton_->setAnchorPoint(engine::Vec2(1, 0));
    // A visible banner lifts the button by 145. At scale 1 and origin 0 that is 75 instead of -70.
    // The banner listeners in addListeners use the same two heights, so change them together.
    const float y = QadeManager::getInstance()->isBannerAdShown() ? origin_.y + 145 - 70 * s : origin_.y - 70 * s;
    settingsButton_->setPosition(engine::Vec2(origin_.x + 155 * s, y));
    hudLayer_->addChild(settingsButton_, 2);
}

void SceneMap::createBannerBar() {
    const float s = UIUtils::getScaleFactor();
    bannerBar_ = engine::Sprite::create("bg/black_1x1.jpg");
    bannerBar_->setVisible(false);
    const engine::Size size = bannerBar_->getContentSize();
    // The picture is stretched to twice the visible width and 300 times the scale factor in
    // height. An empty size, as after a failed load, would divide by zero, so the scale then stays
    // 1.
    bannerBar_->setScaleX(size.width > 0 ? 2 * visible_.width / size.width : 1.f);
    bannerBar_->setScaleY(size.height > 0 ? 300 / size.height * s : 1.f);
    bannerBar_->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Anchored at half its height on the bottom edge, so about half of the bar, 150 at scale 1,
    // reaches into the visible area.
    bannerBar_->setPosition(engine::Vec2(origin_.x - 300, origin_.y + 0.5f));
    // Global order outranks the local order of the scene tree, which puts the bar above nodes left
    // at the default global order.
    bannerBar_->setGlobalZOrder(10000);
    addChild(bannerBar_, hudLayer_->getLocalZOrder() + 1);
}

// ---- listeners -----------------------------------------------------------

void SceneMap::addListeners() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event*) {
        if (code == engine::EventKeyboard::KeyCode::KEY_BACK) onBackKey();
    };
    // Listeners with scene graph priority are tied to this node and go away with it, so they need
    // no bookkeeping.
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);

    auto* renderer = engine::EventListenerCustom::create("event_renderer_recreated", [this](engine::EventCustom*) {
        // The map replaces itself with a newly built one instead of repairing its own nodes. The
        // level is reset first, so create() already runs with -1.
        CoreLibrary::currentLevel = -1;
        replaceWith(SceneMap::create(), true);
    });
    dispatcher->addEventListenerWithSceneGraphPriority(renderer, this);

    const float s = UIUtils::getScaleFactor();
    auto* shown = engine::EventListenerCustom::create("event_banner_ad_shown", [this, s](engine::EventCustom*) {
        if (bannerBar_ != nullptr) bannerBar_->setVisible(true);
        if (settingsButton_ != nullptr) settingsButton_->setPositionY(origin_.y + 145 - 70 * s);
    });
    dispatcher->addEventListenerWithFixedPriority(shown, 1);
    // A fixed priority listener is not tied to a node and captures the map's plain pointer, so it
    // is recorded here and has to be removed from the dispatcher before the map is gone.
    fixedListeners_.push_back(shown);
    auto* hidden = engine::EventListenerCustom::create("event_banner_ad_hidden", [this, s](engine::EventCustom*) {
        if (bannerBar_ != nullptr) bannerBar_->setVisible(false);
        if (settingsButton_ != nullptr) settingsButton_->setPositionY(origin_.y - 70 * s);
    });
    dispatcher->addEventListenerWithFixedPriority(hidden, 1);
    fixedListeners_.push_back(hidden);

    // The event carries a pointer to an int that is read during the dispatch and not kept. An
    // event without data counts as status 0.
    auto status = [](engine::EventCustom* event) {
        return event->getUserData() != nullptr ? *static_cast<int*>(event->getUserData()) : 0;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create("coinPurchaseResult",
                                            [this, status](engine::EventCustom* e) {
                                                // No layer is handed over, so nothing is slid out
                                                // before the status screen comes up.
                                                showPurchaseConfirmation(status(e), nullptr);
                                            }),
        this);
    dispatcher->addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create("packPurchaseResult",
                                            [this, status](engine::EventCustom* e) {
                                                const int value = status(e);
                                                // createSideButtons checks ownership only while
                                                // building, so on status 11 the button is hidden
                                                // here at once instead of at the next map.
                                                if (value == 11 && starterPackButton_ != nullptr)
                                                    starterPackButton_->setVisible(false);
                                                showPurchaseConfirmation(value, nullptr);
                                            }),
        this);
    dispatcher->addEventListenerWithSceneGraphPriority(
        engine::EventListenerCustom::create("PurchaseStatusContinue",
                                            [this, status](engine::EventCustom* e) {
                                                handlePurchaseStatusContinue(status(e));
                                            }),
        this);
}

void SceneMap::countDeviceMemory() {
    const std::vector<int64_t> memory = DeviceInfo::getDeviceMemoryInfo();
    // Values that are absent from a short or empty list count as 0, so the counter is still sent.
    const int64_t m0 = memory.size() > 0 ? memory[0] : 0;
    const int64_t m1 = memory.size() > 1 ? memory[1] : 0;
    const int64_t m2 = memory.size() > 2 ? memory[2] : 0;
    std::string frame = "0x0";
    // Without a view the frame size stays "0x0".
    if (engine::GLView* view = engine::Director::getInstance()->getOpenGLView()) {
        frame = std::to_string(static_cast<int>(view->getFrameSize().width)) + "x" +
                std::to_string(static_cast<int>(view->getFrameSize().height));
    }
    // Shifting by 20 bits divides by 1048576, which turns bytes into whole mebibytes: 536870912
    // becomes 512. The middle value is reported only as zero or not zero.
    StatsManager::count("device_info", std::to_string(m0 >> 20), m1 != 0 ? "true" : "false",
                        std::to_string(m2 >> 20), frame, "map_load", player_->getCurrentLevel(), "", "", 1);
}

void SceneMap::onBackKey() {
    // The lock comes before everything else, so while it is set not even the garden help closes.
    // onEnter clears it.
    if (CoreLibrary::isBackButtonDisabled) return;
    // The first press only closes the help; leaving the map takes another one.
    if (gardenHelp_) {
        gardenHelpClose(nullptr);
        return;
    }
    SoundManager::pauseBackgroundMusic();
    SceneStart* title = SceneStart::build();
    title->setFirstTimeUser(false);
    Constants::_previousScene = this;
    Constants::_currentScene = title;
    // Raised before the director is asked to swap scenes, so wasReplaced already answers true
    // while the change is under way.
    replaced_ = true;
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.01f, title));
}

// ---- the button router ---------------------------------------------------

bool SceneMap::popupOpen() const {
    // Asks the running scene and not this one. A pop-up counts whether it hangs directly on the
    // scene or inside the sliding container.
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (running == nullptr) return false;
    if (running->getChildByTag(kPopupTag) != nullptr) return true;
    engine::Node* container = running->getChildByTag(UIUtils::kContainerTag);
    return container != nullptr && container->getChildByTag(kPopupTag) != nullptr;
}

void SceneMap::buttonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    // The number to switch on exists only on widgets, so any other sender is dropped.
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    if (widget == nullptr) return;
    const int tag = widget->getActionTag();
    // The send-gift tutorial has its own way in: it ignores busy_, mapInputLock and the touch
    // phase, so the first event of the tap is enough. openWifiDirect clears sendGiftMark, and
    // later events of the same touch take the ordinary path below.
    if (sendGiftMark && tag == 3) {
        if (popupOpen()) return;
        SoundManager::playEffects(EFFECT_BUTTON_CLICK);
        openWifiDirect(3);
        // The nodes remove themselves through an action, not within this touch callback; the list
        // is emptied at once so that no pointer to them is kept.
        for (engine::Node* node : tutorialNodes_) node->runAction(engine::RemoveSelf::create());
        tutorialNodes_.clear();
        return;
    }
    // A touch reports several phases and only its end may act, otherwise one tap would open a
    // screen more than once. Open pop-ups, the running sequence and the input lock swallow the tap
    // altogether.
    if (popupOpen() || busy_ || mapInputLock != 0.f || type != engine::ui::Widget::TouchEventType::ENDED) return;
    switch (tag) {
        case 2: shareApp(); break;
        case 3:
            SoundManager::playEffects(EFFECT_BUTTON_CLICK);
            openWifiDirect(0);
            break;
        // Listed so that it does nothing; without this case the tag would fall to the default,
        // which calls ExitGame.
        case 4: break;
        case 5: showNeighbors(); break;
        case 7: GameManager::getInstance()->getAuthManager()->login(); break;
        case 8:
            SoundManager::playEffects(EFFECT_BUTTON_CLICK);
            settings();
            break;
        case 9:
            SoundManager::playEffects(EFFECT_BUTTON_CLICK);
            showInventory();
            break;
        case 10:
            replaced_ = true;
            SceneAdmin::openFromMap(this);
            break;
        case 11: messageBoxOverlay(); break;
        case 12:
            // Set before the store opens, because the purchase result arrives later as an event
            // and this code is what then decides where to go on.
            pendingReturnCode_ = PendingReturnScene::kMapReturnCoins;
            purchaseCoinOverlay();
            break;
        case 13:
            pendingReturnCode_ = PendingReturnScene::kMapReturnLives;
            purchaseLifeOverlay();
            break;
        case 14: page(true); break;
        case 15: page(false); break;
        case 16: showRewardedAdsIntro(); break;
        case 17:
            // Holds the back key while the invitation is under way; entering the map again
            // releases it.
            CoreLibrary::isBackButtonDisabled = true;
            count("fb_invite", "invite_friend", "main_icon_click");
            AuthManager::getInstance()->initiateFbInviteFriend();
            break;
        case 18:
            count("book_progression", "swirlet_book_click", std::to_string(player_->getCurrentLevel()));
            showSketchbook(false);
            break;
        case 19: showStarterPack(); break;
        case 20:
            count("daily_spin_system", "spin_icon_click");
            showDailySpinWheel(false);
            break;
        // An action tag without a case ends here, so every new button needs a case of its own.
        default: Utilities::ExitGame(); break;
    }
}

// ---- pop-up openers ------------------------------------------------------

void SceneMap::openPopup(engine::Layer* layer, bool scrollOff, bool overlayFlag) {
    // The layer must already be initialised, since it starts sliding in at the end of this method;
    // null is ignored.
    if (layer == nullptr) return;
    // popupOpen looks for this tag to block taps, and onExit uses it to remove pop-ups still on
    // the scene.
    layer->setTag(kPopupTag);
    if (scrollOff) enableMapScroll(false);
    // Not raised for the sharing garden, purchase status and PIN screens; those are noticed only
    // through their tag.
    if (overlayFlag) overlayOpen_ = true;
    UIUtils::addSlidingChild(this, layer, true, engine::Vec2(0, 0));
}

void SceneMap::settings() {
    LayerSettings* layer = LayerSettings::create();
    layer->init();
    layer->setName("LayerSettings");
    settingsLayer_ = layer;
    openPopup(layer, true, true);
}

void SceneMap::showInventory() {
    LayerInventory* inventory = LayerInventory::create();
    inventory->init();
    inventory->setName("LayerInventory");
    openPopup(inventory, true, true);
}

void SceneMap::messageBoxOverlay() {
    LayerMessageBox* inbox = LayerMessageBox::create();
    inbox->init();
    openPopup(inbox, true, true);
}

void SceneMap::showFeedback() {
    LayerFeedbackQuestion* survey = LayerFeedbackQuestion::create();
    survey->init();
    survey->setName("LayerFeedbackQuestion");
    openPopup(survey, true, true);
}

void SceneMap::purchaseCoinOverlay() {
    // Neither store switches the map's scrolling off, unlike settings or inventory; both still
    // raise the overlay flag.
    engine::Layer* layer = built(LayerPurchaseCoin::create());
    coinStoreLayer_ = layer;
    openPopup(layer, false, true);
}

void SceneMap::purchaseLifeOverlay() { openPopup(built(LayerPurchaseLife::create()), false, true); }

void SceneMap::showStarterPack() {
    count("starter_pack", "hud", "view");
    LayerStarterPack* pack = LayerStarterPack::create();
    pack->init();
    pack->setName("LayerStarterPack");
    openPopup(pack, true, true);
}

void SceneMap::showRewardedAdsIntro() {
    openPopup(built(LayerRewardedAdsIntro::create()), true, true);
}

void SceneMap::showFinalRewardedAdsScreen(int coins) {
    LayerRewardedAdsReward* reward = LayerRewardedAdsReward::create();
    // The screen needs the coin amount at initialisation, which is why built() cannot be used
    // here.
    reward->init(coins);
    openPopup(reward, true, true);
}

void SceneMap::hideDailySpinButton() {
    // Only hidden, not removed, so the pointer handed out by getDailySpinButton stays usable.
    if (dailySpinButton_ != nullptr) dailySpinButton_->setVisible(false);
}

void SceneMap::showDailySpinWheel(bool autoOpened) {
    // The wheel slides itself in (or, without rewards, goes straight on).
    enableMapScroll(false);
    // The opener returns null when no wheel is left open, and then the flag stays down. For an
    // open wheel, releaseButtonLock lowers it again as the wheel leaves.
    if (LayerDailySpinWheel* wheel = MetaScreenOpeners::showDailySpinWheel(this, autoOpened)) {
        wheel->setName("LayerDailySpinWheel");
        overlayOpen_ = true;
    }
}

void SceneMap::shareApp() {
    StatsManager::count("dialog", "shareit", "main_screen", "click", "NA", "",
                        static_cast<int>(player_->getShareItRewardDevices().size()), "", "", 1);
    LayerShareIt* layer = LayerShareIt::create();
    layer->setName("LayerShareIt");
    layer->init();
    openPopup(layer, true, true);
}

void SceneMap::openWifiDirect(int mode) {
    // Ends the send-gift tutorial's special path in buttonPressed, whichever way the garden was
    // opened.
    sendGiftMark = false;
    Constants::_previousScene = this;
    count("dialog", "sharing_garden", "view", "map");
    engine::log("SceneMap: LayerSharingGarden mode %d", mode);
    LayerSharingGarden::Info info;
    info.giftMode = 2;
    // The caller's mode goes through unchanged: 0 from the ordinary button, 3 from the tutorial
    // tap.
    info.flow = mode;
    info.flag = 1;
    info.itemId = -1;
    LayerSharingGarden* layer = LayerSharingGarden::create(info);
    layer->setName("LayerSharingGarden");
    // Size and origin are set before init so that they are already in place when the layer builds
    // its contents.
    layer->setContentSize(visible_ * 0.9f);
    layer->setOrigin(0);
    layer->init();
    openPopup(layer, true, false);
}

void SceneMap::openPurchasePowerupLayer(Item* item) {
    CoreLibrary::slideOverlayStack.push_back(9);
    LayerPurchasePowerup* store = LayerPurchasePowerup::create();
    store->init(item);
    openPopup(store, false, true);
}

void SceneMap::addPurchaseStatusScreen(int status) {
    CoreLibrary::slideOverlayStack.push_back(9);
    LayerPurchaseStatus* result = LayerPurchaseStatus::create();
    result->init(status);
    openPopup(result, false, false);
}

void SceneMap::addPinDetectionScreen() {
    CoreLibrary::slideOverlayStack.push_back(2);
    LayerShareItPinDetection* layer = LayerShareItPinDetection::create();
    layer->setName("LayerShareItPinDetection");
    layer->init();
    openPopup(layer, false, false);
}

void SceneMap::showNeighbors() {
    engine::Scene* neighbours = SceneNeighbors::create();
    // The map is recorded as the previous scene before the swap, the same bookkeeping onBackKey
    // does for the title.
    Constants::_previousScene = this;
    Constants::_currentScene = neighbours;
    replaced_ = true;
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.5f, neighbours));
}

// ---- purchase results ----------------------------------------------------

void SceneMap::showPurchaseConfirmation(int status, engine::Node* layer) {
    // The coin tab is brought up to date first, so it is right before the status screen appears.
    forceUpdateCoins();
    Utilities::ActionArray steps;
    if (layer != nullptr) {
        // The counted reference keeps the layer alive until the action has run, even if something
        // else removes it from its parent meanwhile.
        engine::RefPtr<engine::Node> kept(layer);
        steps.push_back(engine::CallFunc::create([kept]() { UIUtils::removeSlidingChild(kept.get(), true, nullptr); }));
    }
    // Gives an outgoing layer time to slide away before the status screen enters. Without a layer
    // the wait still applies, so both cases share one timing.
    steps.push_back(engine::DelayTime::create(0.55f));
    steps.push_back(engine::CallFunc::create([this, status]() { addPurchaseStatusScreen(status); }));
    // Runs on the scene itself, so the step that uses the captured map cannot run after the scene
    // is gone.
    runAction(Utilities::makeSequence(&steps));
}

void SceneMap::handlePurchaseStatusContinue(int status) {
    // Any other status ends here and leaves the player on the map.
    if (status != 1 && status != 2) return;
    // The code left by the opener picks the next screen. After a tap on the lives plus it is
    // kMapReturnLives, so status 1 or 2 opens the life store again; after the coins plus the
    // player simply stays on the map.
    switch (pendingReturnCode_) {
        case PendingReturnScene::kMapReturnInventory: showInventory(); break;
        case PendingReturnScene::kReturnLevelIntro:
            GameIntroOutroUIUtils::startNewGame(CoreLibrary::currentLevel, false, false);
            break;
        case PendingReturnScene::kMapReturnLives: purchaseLifeOverlay(); break;
        case PendingReturnScene::kMapReturnCoins: break;
        default:
            // Codes not listed above start the previous level, not the current one, and only after
            // 0.6 seconds.
            runAction(engine::Sequence::create(engine::DelayTime::create(0.6f), engine::CallFunc::create([]() {
                GameIntroOutroUIUtils::startNewGame(CoreLibrary::previousLevel, false, false);
            }),
                                               nullptr));
            break;
    }
}

// ---- ads -----------------------------------------------------------------

void SceneMap::initUnityAdsFunc() { ::UnityAdsInit(GameConfig::UNITY_ADS_ID, false); }

void SceneMap::initAds(float) {
    // Makes the scheduled call a one-shot: it cancels its own timer before showing the banner.
    unschedule("initAds");
    QadeManager::getInstance()->showBannerAd();
}

void SceneMap::showBannerAd() {
    initAds(0);
    QadeManager::getInstance()->showBannerAd();
}

void SceneMap::hideBannerAd() {
    // The pending start must be cancelled too, or the timer would bring the banner back after it
    // was hidden.
    unschedule("initAds");
    QadeManager::getInstance()->hideBannerAd();
}

void SceneMap::rewardPlayer(const std::string& zone) {
    // The power-up reward belongs to the open sharing garden, which doubles its gift; with no such
    // layer there is nothing to double.
    if (zone == Constants::rewardedAdszonePowerup && GlobalRefrences::layerSharingGarden != nullptr) {
        GlobalRefrences::layerSharingGarden->doubleGiftReward();
        return;
    }
    if (zone == Constants::rewardedAdszoneCoin) {
        // The coins are granted before the label below reads the player's new total.
        EconomyManager::rewardPlayer(zone.c_str());
        player_->incrementAdsIncentivizationCount();
        if (coinsLabel_ != nullptr) coinsLabel_->setString(std::to_string(player_->getCoins()));
    }
}

// ---- stage ---------------------------------------------------------------

void SceneMap::onEnter() {
    SoundManager::playMusic(MUSIC_GAME_THEME);
    engine::Scene::onEnter();
    CoreLibrary::isBackButtonDisabled = false;
    // With a connection the global board is requested; without one it is shown straight away with
    // no request.
    if (experiment("LEADERBOARD_FETCH")) {
        if (Utilities::hasInternetConnection()) {
            LeaderboardUtils::getGlobalLeaderboardData();
        } else {
            showGlobalLeaderBoard();
        }
    }
    // First run: still below level 2 and level 1 never tried. HUD, nodes and pointer are hidden,
    // and the story starts after half a second. The early return skips the button release and the
    // daily wheel, which would otherwise get in the story's way.
    if (player_->getCurrentLevel() < 2 && player_->getLevelTries(1) == 0) {
        enableMapScroll(false);
        hudLayer_->setVisible(false);
        toggleHideMapButtons(false);
        if (nodeMenu_ != nullptr) nodeMenu_->setVisible(false);
        if (pointer_ != nullptr) pointer_->setVisible(false);
        runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                           engine::CallFunc::create([this]() { addNarrativeInteraction(1); }),
                                           nullptr));
        return;
    }
    // A player still on level 1 who has already tried it gets neither the story nor the fade.
    if (player_->getCurrentLevel() >= 2) fadeInMap();
    GameIntroOutroUIUtils::levelOpened = false;
    EnableCTAButtons();
    // The ring is made both transparent and invisible, so whoever shows it again has to undo both.
    if (pulse_ != nullptr) {
        pulse_->setOpacity(0);
        pulse_->setVisible(false);
    }
    dailyWheelOrChest();
}

void SceneMap::fadeInMap() {
    for (engine::Node* node : {static_cast<engine::Node*>(hudLayer_), static_cast<engine::Node*>(pointer_),
                               static_cast<engine::Node*>(nodeMenu_)}) {
        // The fade runs from the current opacity to full within a quarter second; parts that were
        // not built are skipped.
        if (node != nullptr) node->runAction(engine::FadeIn::create(0.25f));
    }
}

// Takes down what could outlive the visit: the level intro with its global reference, then the
// pop-ups. Those share one tag and the lookup returns one at a time, hence the loop.
void SceneMap::onExit() {
    if (LayerIntro* intro = GameIntroOutroUIUtils::getLayerIntro()) {
        intro->removeFromParentAndCleanup(true);
        GameIntroOutroUIUtils::removeLayerIntro();
    }
    while (engine::Node* popup = getChildByTag(kPopupTag)) popup->removeFromParentAndCleanup(true);
    enableMapScroll(false);
    // Also cancels a pending banner start, so no banner appears over the next scene because of
    // this map.
    hideBannerAd();
    engine::Scene::onExit();
}
