/*
 * Builds one panel in two shapes, a small "Quit" panel inside a level and a tall "Settings" panel
 * on the map, chosen by inLevel_, which must be set before init(). Buttons report to
 * buttonPressed(), which dispatches on the action tag, and sliders report to sliderEvent(). The
 * sound state lives in the Player: toggle() and sliderEvent() write it, and applySoundState()
 * copies it to the widgets and the SoundManager. Leaving the stage runs onExit(), which hands
 * control back to the board or the map unless a level quit is under way.
 */
#include "game/layers/LayerSettings.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/platform/Application.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/layers/LayerContactUs.h"
#include "game/layers/MetaPictures.h"
#include "game/model/Player.h"
#include "game/scenes/SceneGame.h"
#include "game/scenes/SceneMap.h"
#include "game/utils/ButtonConfig.h"
#include "game/utils/ESceneTags.h"
#include "game/utils/UIUtils.h"
#include "game/utils/Utilities.h"
#include "services/AuthManager.h"
#include "services/QXPManager.h"
#include "services/StatsManager.h"


namespace {

const engine::Color3B kTextColour(194, 159, 91);

bool experiment(const char* name) { return QXPManager::getInstance()->getExperimentVariableBool(name); }

engine::ui::Slider* makeSlider(int tag) {
    engine::ui::Slider* slider = engine::ui::Slider::create();
    // PLIST means the names below are sprite frames in the frame cache, not image files on disk.
    const auto type = engine::ui::TextureResType::PLIST;
    slider->loadBarTexture("slider_bar_base.png", type);
    slider->loadSlidBallTextures("tracker.png", "tracker.png", "tracker.png", type);
    slider->loadProgressBarTexture("slider_bar_progress.png", type);
    // sliderEvent() tells the effects slider from the music slider by this tag alone.
    slider->setActionTag(tag);
    return slider;
}

engine::Label* textLabel(const std::string& text, int size) {
    engine::Label* label = UIUtils::createLabel(text, Constants::UIFont, size);
    label->setColor(kTextColour);
    return label;
}

}  // namespace

// Hands back an autoreleased layer that is still unbuilt. The opener has to call init(), and has
// to add or retain the layer before the autorelease pool lets it go.
LayerSettings* LayerSettings::create() {
    auto* layer = new LayerSettings();
    layer->autorelease();
    layer->setName("LayerSettings");
    return layer;
}

LayerSettings::~LayerSettings() = default;

void LayerSettings::onEnter() { engine::Layer::onEnter(); }

// Makes a text button, wires it to buttonPressed() and adds it to panel_, so panel_ must exist
// first. textScale resizes the label alone, while a caller's setScale() resizes the whole button,
// and the two multiply: Login uses 1.4 and 0.9, so its text is drawn at 1.26 times its font size.
engine::ui::Button* LayerSettings::textButton(const std::string& text, int fontSize, int colour, float textScale,
                                              int actionTag) {
    ButtonConfig config(text, fontSize, colour, 100, [this](engine::Ref* sender, engine::ui::Widget::TouchEventType t) {
        // The callback is told of several touch phases; acting on ENDED alone makes one tap one
        // press.
        if (t == engine::ui::Widget::TouchEventType::ENDED) buttonPressed(sender);
    });
    engine::ui::Button* button = UIUtils::generateButton(config);
    button->setActionTag(actionTag);
    if (engine::Node* label = button->getChildByTag(UIUtils::kButtonLabelTag)) label->setScale(textScale);
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    button->setCascadeOpacityEnabled(true);
    panel_->addChild(button);
    return button;
}

bool LayerSettings::init() {
    // Built once: an opener that initialises a pop-up its factory already
    // built must not lay a second panel over the first.
    if (container_ != nullptr) return true;
    if (!engine::Layer::init()) return false;
    container_ = UIUtils::getContainerNode();
    addChild(container_);
    // The sheet goes into the frame cache before any widget is made, since the sliders look their
    // pictures up by frame name.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("spritesheets/Setting_Screen.plist");
    player_ = GameManager::getInstance()->getPlayer();
    setSwallowsTouches(true);

    panel_ = engine::Layer::create();
    // The mode is read here and again for the title, the rows and the positions. Changing inLevel_
    // after init() would leave the old layout in place while the quit and exit paths follow the
    // new value.
    panel_->setContentSize(inLevel_ ? engine::Size(800.f, 800.f) : engine::Size(950.f, 1600.f));
    engine::Sprite* header = MetaPictures::sprite("setting_header.png");
    header->setPositionNormalized(engine::Vec2(0.5f, 1.f));
    panel_->addChild(header);
    engine::Label* title = UIUtils::createLabel(inLevel_ ? "Quit" : "Settings", Constants::UIFont, 100);
    title->setPositionNormalized(engine::Vec2(0.5f, 0.55f));
    title->setAlignment(engine::TextHAlignment::CENTER);
    title->enableOutline(engine::Color4B(87, 175, 123, 255), 5);
    header->addChild(title);

    if (inLevel_) {
        quit_ = textButton("   Quit Level  ", 80, 3, 1.f, kQuitOrContact);
        quit_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        quit_->setPositionNormalized(engine::Vec2(0.22f, 0.175f));
    }
    addSoundControls();
    if (!inLevel_) addMapRows();
    // Brings effects (true) and then music (false) in line with the player's stored settings. It
    // must follow addSoundControls(), because applySoundState() uses the sliders, buttons and
    // crosses without null checks.
    applySoundState(true);
    applySoundState(false);

    UIUtils::addGenericOverlay(container_, panel_, "", 0.f, 0.f, true, "", 75, true, true,
                               "overlays/generic/corner_deco.png");
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event*) {
        if (code != engine::EventKeyboard::KeyCode::KEY_BACK || CoreLibrary::isBackButtonDisabled) return;
        UIUtils::handleChildLayerRemoval(this);
    };
    // Tying the listener to this node lets the dispatcher drop it together with the node, so the
    // captured this is not called after the layer is destroyed.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

// Creates the music and effects widgets the same way for both modes and then places them. The
// in-level branch returns early; the map goes on to shrink them and to add a separator above its
// extra rows.
void LayerSettings::addSoundControls() {
    music_ = MetaPictures::button("sound.png", "sound.png");
    music_->setActionTag(kMusic);
    musicOff_ = MetaPictures::sprite("soundOff.png");
    effects_ = MetaPictures::button("effects.png", "effects.png");
    effects_->setActionTag(kEffects);
    effectsOff_ = MetaPictures::sprite("soundOff.png");
    for (engine::ui::Button* button : {music_, effects_}) {
        button->addClickEventListener([this](engine::Ref* sender) { buttonPressed(sender); });
        panel_->addChild(button);
    }
    // Order 1 keeps the crosses above their buttons, which sit at the default order 0.
    panel_->addChild(musicOff_, 1);
    panel_->addChild(effectsOff_, 1);
    effectsSlider_ = makeSlider(kEffects);
    // A channel's slider carries the same action tag as its button. They do not clash, because the
    // two report to different handlers.
    musicSlider_ = makeSlider(kMusic);
    for (engine::ui::Slider* slider : {effectsSlider_, musicSlider_}) {
        slider->setScale(0.9f);
        slider->addEventListener(
            [this](engine::Ref* sender, engine::ui::Slider::EventType type) { sliderEvent(sender, type); });
        panel_->addChild(slider);
    }
    if (inLevel_) {
        music_->setPositionNormalized(engine::Vec2(0.18f, 0.75f));
        musicOff_->setPositionNormalized(engine::Vec2(0.18f, 0.75f));
        effects_->setPositionNormalized(engine::Vec2(0.18f, 0.59f));
        effectsOff_->setPositionNormalized(engine::Vec2(0.18f, 0.6f));
        effectsSlider_->setPositionNormalized(engine::Vec2(0.6f, 0.6f));
        musicSlider_->setPositionNormalized(engine::Vec2(0.6f, 0.75f));
        return;
    }
    music_->setPositionNormalized(engine::Vec2(0.22f, 0.9f));
    musicOff_->setPositionNormalized(engine::Vec2(0.22f, 0.9f));
    effects_->setPositionNormalized(engine::Vec2(0.22f, 0.84f));
    effectsOff_->setPositionNormalized(engine::Vec2(0.22f, 0.84f));
    // The casts give the list one element type; a mix of button and sprite pointers could not be
    // deduced.
    for (engine::Node* node : {static_cast<engine::Node*>(music_), static_cast<engine::Node*>(musicOff_),
                               static_cast<engine::Node*>(effects_), static_cast<engine::Node*>(effectsOff_)})
        node->setScale(0.7f);
    effectsSlider_->setPositionNormalized(engine::Vec2(0.6f, 0.84f));
    musicSlider_->setPositionNormalized(engine::Vec2(0.6f, 0.9f));
    // setScale() replaces the earlier value and does not multiply it, so the map sliders end at
    // 0.8 while the in-level ones keep the 0.9 from the loop.
    effectsSlider_->setScale(0.8f);
    musicSlider_->setScale(0.8f);
    engine::Sprite* separator = engine::Sprite::create("overlays/settings/SettingsScreen_Separator1.png");
    separator->setScale(0.8f);
    separator->setPositionNormalized(engine::Vec2(0.5f, 0.8f));
    panel_->addChild(separator);
}

void LayerSettings::addMapRows() {
    const bool accountKit = experiment("ACCOUNTKIT_CONNECT");
    const bool fbLogin = experiment("FBLOGIN_CONNECT");
    const bool withFeedback = experiment("COLLECT_PLAYER_FEEDBACK");
    // Login is offered when at least one of the two login experiments is on and neither kind of
    // account is connected. A player connected through one kind is not offered the other, even if
    // that other experiment is on.
    const bool withLogin =
        (accountKit || fbLogin) && !player_->isAccountKitConnected() && !player_->isFbLoginConnected();
    if (withLogin) {
        login_ = textButton("     Login   ", 70, 4, 1.4f, kLogin);
        login_->setScale(0.9f);
        engine::Sprite* coins = MetaPictures::sprite("icon_coin_stack");
        coins->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        coins->setScale(0.8f);
        coins->setPositionNormalized(engine::Vec2(0.96f, 0.2f));
        login_->addChild(coins);
        // With both experiments on, the account-kit icon is the one shown.
        if (accountKit) {
            engine::Sprite* icon = engine::Sprite::create("overlays/settings/LoginIcon.png");
            icon->setPositionNormalized(engine::Vec2(0.15f, 0.57f));
            icon->setColor(engine::Color3B(210, 179, 130));
            login_->addChild(icon);
        } else {
            engine::Sprite* icon = MetaPictures::sprite("fb_white_icon");
            icon->setPositionNormalized(engine::Vec2(0.25f, 0.46f));
            icon->setScale(1.5f);
            login_->addChild(icon);
        }
    }
    support_ = textButton("  Player Support  ", 70, 1, 1.2f, kSupport);
    support_->setScale(0.9f);
    const std::string id = player_->getPlayerId();
    playerIdTitle_ = textLabel("Player ID: ", 40);
    // An id of fewer than three characters counts as no id: "42" is shown as NA, while "123" is
    // shown as it is.
    playerId_ = textLabel(id.size() < 3 ? "   NA" : id, 40);
    panel_->addChild(playerIdTitle_);
    panel_->addChild(playerId_);
    if (withFeedback) {
        feedback_ = textButton("  Feedback  ", 80, 1, 1.2f, kFeedback);
        feedback_->setScale(0.9f);
    }
    // placeRows() uses the optional buttons on the strength of these two flags, so they must match
    // what was created above.
    placeRows(withLogin, withFeedback);
    if (id.size() < 3) playerIdTitle_->setPositionNormalized(engine::Vec2(0.5f, 0.47f));

    engine::Sprite* separator = engine::Sprite::create("overlays/settings/SettingsScreen_Separator2.png");
    separator->setScale(0.8f);
    separator->setPositionNormalized(engine::Vec2(0.5f, 0.44f));
    panel_->addChild(separator);
    engine::Label* legal = textLabel("Legal", 70);
    legal->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
    separator->addChild(legal);
    // getButton() fixes the slots: 0 is terms, 1 is privacy and 2 is rating, whatever order the
    // buttons are made in.
    links_[1] = textButton("  Privacy Policy  ", 70, 1, 1.2f, kPrivacy);
    links_[1]->setPositionNormalized(engine::Vec2(0.5f, 0.35f));
    links_[0] = textButton("Terms of Service", 70, 1, 1.2f, kTerms);
    links_[0]->setPositionNormalized(engine::Vec2(0.5f, 0.24f));
    engine::Label* version = textLabel("Version: " + engine::Application::getInstance()->getVersion(), 40);
    version->setPositionNormalized(engine::Vec2(0.5f, 0.18f));
    panel_->addChild(version);
    engine::Label* info = textLabel("Velmora by Quorvex. All rights reserved.", 40);
    info->setPositionNormalized(engine::Vec2(0.5f, 0.145f));
    panel_->addChild(info);
    links_[2] = textButton(" Rate Us  ", 60, 0, 1.2f, kRateUs);
    links_[2]->setPositionNormalized(engine::Vec2(0.5f, 0.07f));
}

// Spreads the rows according to which optional ones exist; the y values are shares of the panel's
// height. With both present on the 1600-high map panel, login sits at 0.72 * 1600 = 1152, feedback
// at 996.8 and support at 843.2. A new optional row needs a place in each branch that can contain
// it.
void LayerSettings::placeRows(bool withLogin, bool withFeedback) {
    float idY = 0.47f;
    if (withLogin && withFeedback) {
        feedback_->setPositionNormalized(engine::Vec2(0.5f, 0.623f));
        login_->setPositionNormalized(engine::Vec2(0.5f, 0.72f));
        support_->setPositionNormalized(engine::Vec2(0.5f, 0.527f));
    } else if (withLogin) {
        login_->setPositionNormalized(engine::Vec2(0.5f, 0.7f));
        support_->setPositionNormalized(engine::Vec2(0.5f, 0.59f));
        idY = 0.5f;
    } else if (withFeedback) {
        feedback_->setPositionNormalized(engine::Vec2(0.5f, 0.7f));
        support_->setPositionNormalized(engine::Vec2(0.5f, 0.57f));
        idY = 0.5f;
    } else {
        support_->setPositionNormalized(engine::Vec2(0.5f, 0.63f));
        idY = 0.55f;
    }
    playerIdTitle_->setPositionNormalized(engine::Vec2(0.4f, idY));
    playerId_->setPositionNormalized(engine::Vec2(0.6f, idY));
}

// Pushes one channel's stored state out to the SoundManager and the widgets, and writes nothing to
// the player. A level of 0.5 puts the slider at 50. For a channel that is off the sound is paused
// and the cross shown, but the slider keeps its position and is not disabled here, so dragging it
// can bring the sound back.
void LayerSettings::applySoundState(bool effects) {
    const bool on = effects ? player_->getEffectsSoundOn() : player_->getSoundOn();
    const float level = effects ? player_->getEffectsSoundLevel() : player_->getSoundLevel();
    engine::ui::Slider* slider = effects ? effectsSlider_ : musicSlider_;
    engine::ui::Button* button = effects ? effects_ : music_;
    slider->setPercent(static_cast<int>(level * 100.f));
    if (on) {
        if (effects)
            SoundManager::resumeEffectMusic();
        else
            SoundManager::resumeBackgroundMusic();
    } else if (effects) {
        SoundManager::pauseEffectMusic();
    } else {
        SoundManager::pauseBackgroundMusic();
    }
    // Highlighted stands for off, so the flag is inverted; the cross follows the same rule.
    button->setHighlighted(!on);
    slider->setHighlighted(!on);
    if (on) slider->setEnabled(true);
    (effects ? effectsOff_ : musicOff_)->setVisible(!on);
}

// Flips the on/off flag and leaves the level alone, so switching back on returns to the old
// volume. With music on at 0.5, a press stores off, reports "off" with 50 and pauses the music;
// the next press stores on and resumes it.
void LayerSettings::toggle(bool effects) {
    const bool on = !(effects ? player_->getEffectsSoundOn() : player_->getSoundOn());
    if (effects)
        player_->setEffectsSoundOn(on);
    else
        player_->setSoundOn(on);
    const float level = effects ? player_->getEffectsSoundLevel() : player_->getSoundLevel();
    StatsManager::count("settings", effects ? "sound_effects" : "music", on ? "on" : "off", "", "", "",
                        static_cast<int>(level * 100.f), std::to_string(player_->getSessionCount()), "", 1);
    // This comes after the setters because applySoundState() reads the new flag back from the
    // player.
    applySoundState(effects);
}

// Uses up one press that is to be ignored and says whether there was one. contackUs() sets the
// count to 1, so the first press on a guarded row afterwards gets true and does nothing, and the
// next one goes through. Asking changes the count, so call it once per press.
bool LayerSettings::swallowed() {
    if (swallowCount_ <= 0) return false;
    --swallowCount_;
    return true;
}

void LayerSettings::openLink(const std::string& link) {
    // An empty setting opens nothing.
    if (link.empty()) {
        engine::log("LayerSettings: no link to open");
        return;
    }
    engine::Application::getInstance()->openURL(link);
}

void LayerSettings::buttonPressed(engine::Ref* sender) {
    // While the contact form is up, presses stop here before swallowed() is asked, so the count is
    // kept for the first guarded press after the form has gone.
    if (getChildByTag(kContactFormTag) != nullptr) return;
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    // dynamic_cast also yields null for a null sender, so such a press carries the tag -1 and
    // nothing is dereferenced.
    const int tag = widget != nullptr ? widget->getActionTag() : -1;
    switch (tag) {
        // The sound buttons do not ask swallowed(), so they respond at once after the form and
        // leave the count untouched.
        case kEffects: toggle(true); return;
        case kMusic: toggle(false); return;
        case kLogin:
            if (swallowed() || login_ == nullptr) return;
            {
                // Taken out on the next step, not inside its own touch handling.
                engine::RefPtr<engine::ui::Button> gone(login_);
                login_->setVisible(false);
                login_->setEnabled(false);
                runAction(engine::CallFunc::create([gone]() { gone->removeFromParent(); }));
                // Cleared so that getButton() reports no login row and a further press returns at
                // the top of this case. The queued callback does not need the member, since it
                // holds its own reference in gone.
                login_ = nullptr;
            }
            // The remaining rows close up to the places placeRows() uses for feedback without
            // login: 0.7, 0.57 and 0.5.
            if (feedback_ != nullptr) feedback_->setPositionNormalized(engine::Vec2(0.5f, 0.7f));
            support_->setPositionNormalized(engine::Vec2(0.5f, 0.57f));
            playerIdTitle_->setPositionNormalized(engine::Vec2(0.4f, 0.5f));
            playerId_->setPositionNormalized(engine::Vec2(0.6f, 0.5f));
            AuthManager::getInstance()->login();
            return;
        case kSupport:
            if (!swallowed()) openLink(Utilities::getPlayerSupportLink(player_));
            return;
        case kTerms:
            if (!swallowed()) termOfServices();
            return;
        case kPrivacy:
            if (!swallowed()) privacyPolicy();
            return;
        case kRateUs:
            if (!swallowed()) openLink(GameConfig::RATE_US_LINK);
            return;
        case kLikeUs:
            if (!swallowed()) openLink(GameConfig::LIKE_US_LINK);
            return;
        case kFeedback:
            if (!feedbackAllowed_) return;
            // Cleared before the overlay opens, so a second tap returns on the line above and
            // cannot open another one.
            feedbackAllowed_ = false;
            if (SceneMap* map = SceneMap::running()) map->showEmailOverlay();
            return;
        case kQuitOrContact:
            SoundManager::playEffects(EFFECT_BUTTON_CLICK);
            contackUs(sender);
            return;
        default:
            // A tag without a case of its own closes the panel.
            SoundManager::playEffects(EFFECT_BUTTON_CLICK);
            handleExitActions();
            return;
    }
}

void LayerSettings::contackUs(engine::Ref*) {
    if (inLevel_) {
        // A second press during the slide-out would queue a second exit. The same flag also tells
        // onExit() not to wake the board.
        if (quitting_) return;
        quitting_ = true;
        // The reference held by the first callback keeps the layer alive while it takes itself off
        // the stage.
        engine::RefPtr<LayerSettings> self(this);
        runAction(engine::Sequence::create(engine::CallFunc::create([self]() {
                                               UIUtils::removeSlidingChild(self.get(), true, nullptr);
                                           }),
                                           engine::DelayTime::create(0.55f), engine::CallFunc::create([]() {
                                               // The code is pushed before exitButtonPresses()
                                               // runs, so it is already on top of the stack during
                                               // that call. It is pushed even when no game scene is
                                               // running.
                                               CoreLibrary::slideOverlayStack.push_back(kQuitReturnCode);
                                               if (SceneGame* game = SceneGame::running())
                                                   game->exitButtonPresses(nullptr);
                                           })));
        return;
    }
    LayerContactUs* form = LayerContactUs::create();
    form->init();
    // buttonPressed() looks for this tag to block the panel under the form, so the form must be
    // added with it.
    addChild(form, 3, kContactFormTag);
    swallowCount_ = 1;
}

void LayerSettings::termOfServices() { openLink(GameConfig::TERMS_OF_SERVICE_LINK); }

void LayerSettings::privacyPolicy() { openLink(GameConfig::PRIVACY_POLICY_LINK); }

// There is nothing to save on the way out, because toggle() and sliderEvent() have already written
// each change to the player.
void LayerSettings::handleExitActions() {
    UIUtils::removeLayer(this);
}

// Finds a button by its action tag, not by its node tag. The result can be null, as it is for
// login once that button has been pressed, so callers must check it.
engine::ui::Button* LayerSettings::getButton(int actionTag) const {
    switch (actionTag) {
        case kQuitOrContact: return quit_;
        case kLogin: return login_;
        case kSupport: return support_;
        case kTerms: return links_[0];
        case kPrivacy: return links_[1];
        case kRateUs: return links_[2];
        case kFeedback: return feedback_;
        case kEffects: return effects_;
        case kMusic: return music_;
        default: return nullptr;
    }
}

// Stores each step of a drag at once but reports to the statistics on release, so a long drag does
// not flood them. A position of 35 gives level 0.35 and stores the channel as on; 0 gives level 0
// and stores it as off, with the cross shown.
void LayerSettings::sliderEvent(engine::Ref* sender, engine::ui::Slider::EventType type) {
    auto* slider = dynamic_cast<engine::ui::Slider*>(sender);
    if (slider == nullptr) return;
    const bool effects = slider->getActionTag() == kEffects;
    const int percent = slider->getPercent();
    if (type == engine::ui::Slider::EventType::ON_PERCENTAGE_CHANGED) {
        const float level = static_cast<float>(percent) / 100.f;
        const bool on = level > 0.f;
        if (effects) {
            // A channel paused by toggle() would stay silent at its new volume, so any level above
            // zero resumes it first. At zero it is not paused here; its volume just becomes 0.
            if (on) SoundManager::resumeEffectMusic();
            player_->setEffectsSoundOn(on);
            player_->setEffectsSoundLevel(level);
            SoundManager::setEffectVolume(level);
            effectsOff_->setVisible(!on);
        } else {
            if (on) SoundManager::resumeBackgroundMusic();
            player_->setSoundOn(on);
            player_->setSoundLevel(level);
            SoundManager::setSoundVolume(level);
            musicOff_->setVisible(!on);
        }
    } else if (type == engine::ui::Slider::EventType::ON_SLIDEBALL_UP) {
        StatsManager::count("settings", effects ? "sound_effects" : "music", "", "adjust_down", "", "", percent,
                            std::to_string(player_->getSessionCount()), "", 1);
    }
}

void LayerSettings::onExit() {
    // Closing the panel in a level gives the board back. During a quit it is left as it is,
    // because the level is about to be exited.
    if (inLevel_ && !quitting_) {
        if (SceneGame* game = SceneGame::running()) game->enableGameGridAndBottomButtons();
    }
    // The inLevel_ test keeps a panel opened in a level from touching the map's scrolling.
    if (SceneMap* map = SceneMap::running(); map != nullptr && !inLevel_) map->enableMapScroll(true);
    unscheduleUpdate();
    engine::Layer::onExit();
}
