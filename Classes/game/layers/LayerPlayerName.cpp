/*
 * Shows a nickname panel and stores what the player typed. create() only allocates, so the panel
 * is built by layout() when the layer enters, and the first update() after that loads the game
 * scene's assets. Done reads the edit box, saves the name on the player, removes the layer and, if
 * the title scene is running, sends it on to the map.
 */
#include "game/layers/LayerPlayerName.h"

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "game/scenes/SceneStart.h"
#include "game/utils/UIUtils.h"
#include "game/utils/Utilities.h"

namespace {
const char* const kBoxFrame = "nick_name.png";
const char* const kCornerDecoration = "overlays/generic/corner_deco.png";
const engine::Color3B kTextColour(97, 190, 198);
// The box keeps a usable size when its picture is missing.
const engine::Size kFallbackBoxSize(600.f, 110.f);
}  // namespace

LayerPlayerName* LayerPlayerName::create() {
    auto* layer = new LayerPlayerName();
    layer->autorelease();
    return layer;
}

bool LayerPlayerName::init() { return engine::Layer::init(); }

// May run more than once for the same layer; layout() returns early when the edit box exists, so
// only the update is scheduled again.
void LayerPlayerName::onEnter() {
    engine::Layer::onEnter();
    layout();
    scheduleUpdate();
}

void LayerPlayerName::onExit() {
    unscheduleUpdate();
    engine::Layer::onExit();
}

// The load happens on the first tick, after onEnter() has finished, and once per layer: the flag
// stays set if the layer leaves and enters again.
void LayerPlayerName::update(float) {
    if (m_assetsLoaded) return;
    Utilities::loadSceneGameAssets();
    m_assetsLoaded = true;
}

void LayerPlayerName::layout() {
    if (m_editBox != nullptr) return;  // entered once already
    // The panel is 80% of the visible width, and its height is 80% of that: a visible width of
    // 1000 gives a panel of 800 by 640.
    const float width = engine::Director::getInstance()->getVisibleSize().width * 0.8f;
    engine::Layer* panel = engine::Layer::create();
    panel->setContentSize(engine::Size(width, width * 0.8f));
    auto* frames = engine::SpriteFrameCache::getInstance();
    // The sheet has to be loaded before the box picture is looked up by frame name, both for its
    // size and for the edit box's background.
    frames->addSpriteFramesWithFile("spritesheets/Setting_Screen.plist");

    m_doneButton = UIUtils::generateButton(ButtonConfig("Done!", 70, 0, 100));
    m_doneButton->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_doneButton->setPositionNormalized(engine::Vec2(0.5f, 0.2f));
    // Turned off so that the button keeps the wider size set below instead of going back to the
    // size of its own picture.
    m_doneButton->ignoreContentAdaptWithSize(false);
    UIUtils::addBounceToObject(m_doneButton, true);
    engine::Size doneSize = m_doneButton->getContentSize();
    // Only the width grows: a button 300 wide and 120 high becomes 390 by 120.
    m_doneButton->setContentSize(engine::Size(doneSize.width * 1.3f, doneSize.height));
    m_doneButton->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { buttonPressed(sender, type); });
    panel->addChild(m_doneButton);

    engine::SpriteFrame* boxFrame = frames->getSpriteFrameByName(kBoxFrame);
    const engine::Size boxSize = boxFrame != nullptr ? boxFrame->getOriginalSize() : kFallbackBoxSize;
    m_editBox = engine::ui::EditBox::create(boxSize, engine::ui::Scale9Sprite::createWithSpriteFrameName(kBoxFrame));
    m_editBox->setPositionNormalized(engine::Vec2(0.5f, 0.6f));
    m_editBox->setFontColor(kTextColour);
    m_editBox->setPlaceholderFontColor(kTextColour);
    m_editBox->setFont(Constants::UIFont, 45);
    m_editBox->setPlaceholderFontSize(45);
    m_editBox->setMaxLength(kMaxNameLength);
    // The delegate callbacks are all empty; the text is read from the box when Done is pressed,
    // not while it is typed.
    m_editBox->setDelegate(this);
    m_editBox->setInputMode(engine::ui::EditBox::InputMode::SINGLE_LINE);
    m_editBox->setReturnType(engine::ui::EditBox::KeyboardReturnType::DONE);
    m_editBox->setInputFlag(engine::ui::EditBox::InputFlag::INITIAL_CAPS_WORD);
    // Order 3 draws the box above the prompt and the button, which are added at the default order.
    panel->addChild(m_editBox, 3);

    engine::Label* prompt = UIUtils::createLabel("Enter A Nickname:", Constants::UIFont, 65);
    prompt->setPositionNormalized(engine::Vec2(0.5f, 0.75f));
    prompt->setAlignment(engine::TextHAlignment::CENTER);
    prompt->setColor(kTextColour);
    prompt->setContentSize(m_editBox->getContentSize());
    panel->addChild(prompt);

    UIUtils::addGenericOverlay(this, panel, "", 0.f, 0.f, false, "", 70, true, true, kCornerDecoration);
}

void LayerPlayerName::buttonPressed(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    // The listener is called for each phase of a touch, so only the release counts. m_closed keeps
    // a second release from saving the name and leaving twice.
    if (type != engine::ui::Widget::TouchEventType::ENDED || m_editBox == nullptr || m_closed) return;
    const std::string name = m_editBox->getText();
    // An empty box leaves the panel open with m_closed still false, so the player can type a name
    // and press again.
    if (name.empty()) return;
    m_closed = true;
    GameManager::getInstance()->getPlayer()->setPlayerName(name);
    // The name is already saved by now, and nothing below uses a member, since removal may release
    // this layer.
    UIUtils::removeLayer(this);
    // Over any other scene the cast gives null, and the layer just goes away.
    auto* title = dynamic_cast<SceneStart*>(engine::Director::getInstance()->getRunningScene());
    if (title != nullptr) title->goToSceneMap();
}
