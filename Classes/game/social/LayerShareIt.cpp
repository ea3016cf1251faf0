/*
 * Builds the pop-up that invites the player to share the app and carries out the choice made
 * there. init() lays out two buttons whose action tags buttonPressed() reads: tag 0 goes on to
 * shareApp(), which asks Java to start the sharing, and the other tag just closes the pop-up.
 * After a successful start the map opens its pin detection screen once this layer has had time to
 * slide away. The static title and frame helpers also serve the other share-it screens. The map's
 * scrolling is switched back on when the layer leaves the scene.
 */
#include "game/social/LayerShareIt.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/standins/JniBridge.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/model/Player.h"
#include "game/scenes/SceneMap.h"
#include "game/utils/ESceneTags.h"
#include "game/utils/UIUtils.h"
#include "game/utils/Utilities.h"
#include "services/JavaQuery.h"
#include "services/StatsManager.h"

namespace {

// Used for both the existence test and the call in shareApp(), so the two look at the same Java
// class.
constexpr const char kShareClass[] = "com/quorvex/swirlet/ShareApp";

// Without a player the count is 0, so init() draws no earned marks and the statistics carry 0.
int rewardCount() {
    Player* player = GameManager::getInstance()->getPlayer();
    return player != nullptr ? player->getShareItRewardCount() : 0;
}

// Places text by fractions of the parent's content size: {0.5, 0.75} in a 900 x 1200 parent gives
// (450, 900). The parent must have its size before this is called.
engine::Label* label(engine::Node* parent, const std::string& text, int size, engine::Vec2 norm,
                     engine::Color3B colour) {
    engine::Label* l = UIUtils::createLabel(text, Constants::UIFont, size);
    engine::Size s = parent->getContentSize();
    l->setPosition(engine::Vec2(s.width * norm.x, s.height * norm.y));
    l->setColor(colour);
    parent->addChild(l);
    return l;
}

// Gives null when the node is in no scene or in one that isn't the map, so it has to be asked
// while the node is still attached.
SceneMap* mapOf(engine::Node* node) {
    engine::Scene* scene = node->getScene();
    if (scene == nullptr || scene->getTag() != ESceneTags::MAP) return nullptr;
    return dynamic_cast<SceneMap*>(scene);
}

}  // namespace

// The view is counted here and not in init(), so it is counted once per created layer. The layer
// is autoreleased: the opener has to add it to a parent to keep it.
LayerShareIt* LayerShareIt::create() {
    StatsManager::count("share_app", "view", "", "", "", "", 1, "", "", 1);
    auto* layer = new LayerShareIt();
    layer->autorelease();
    return layer;
}

// Reads the size of the content for its position, so that size must be set first. At 98% of the
// height the bar sits across the top edge. The title is a child of the bar, placed in the bar's
// own unscaled coordinates, and so grows with its 1.2 scale.
void LayerShareIt::addCommonTitle(engine::Node* content) {
    engine::Sprite* bar = engine::Sprite::create("buttons/common/title_bar.png");
    engine::Size s = content->getContentSize();
    bar->setPosition(engine::Vec2(s.width * 0.5f, s.height * 0.98f));
    bar->setScale(1.2f);
    engine::Label* title = UIUtils::createLabel("Share The Game", Constants::UIFont, 80);
    title->setPosition(engine::Vec2(bar->getContentSize().width / 2, bar->getContentSize().height / 2));
    bar->addChild(title);
    content->addChild(bar);
}

// The size is set before the overlay call, which receives both owner and content. Callers fill the
// returned layer but do not add it to a parent themselves.
engine::Layer* LayerShareIt::addFramedContent(engine::Layer* owner, float width, float height) {
    engine::Layer* content = engine::Layer::create();
    content->setContentSize(engine::Size(width, height));
    UIUtils::addGenericOverlay(owner, content, "", 0, 0, false, "", 0, true, true, "overlays/generic/corner_deco.png");
    return content;
}

bool LayerShareIt::init() {
    if (!engine::Layer::init()) return false;
    engine::Layer* content = addFramedContent(this, 900, 1200);
    addCommonTitle(content);
    label(content, "Share the game with\nyour nearby friends,\nand get great rewards!\nAnd you don't need Internet!", 60,
          {0.5f, 0.75f}, engine::Color3B(97, 190, 198));
    const struct {
        const char* text;
        int tag;
        int colour;
        float x;
    } kButtons[] = {{"Share Now", 0, 0, 0.28f}, {"Share Later", 2, 1, 0.72f}};
    // The tag decides what a tap does in buttonPressed(), the colour selects the button style, and
    // x is a fraction of the 900 width: 0.28 gives 252 and 0.72 gives 648.
    for (const auto& b : kButtons) {
        engine::ui::Button* button = UIUtils::generateButton(ButtonConfig(b.text, 70, b.colour, 100));
        button->setActionTag(b.tag);
        button->setName(b.text);
        button->setPosition(engine::Vec2(900 * b.x, 1200 * 0.52f));
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { buttonPressed(sender, type); });
        content->addChild(button);
    }
    label(content, "Rewards", 65, {0.5f, 0.35f}, engine::Color3B(194, 159, 91));
    const char* kChests[] = {"Bronze", "Silver", "Gold"};
    const float kXs[] = {0.2f, 0.5f, 0.8f};
    for (int i = 0; i < 3; ++i) {
        label(content, std::to_string(i + 1) + " Friend", 50, {kXs[i], 0.25f}, engine::Color3B(97, 190, 198));
        engine::Sprite* chest =
            engine::Sprite::create(std::string("Animations/sharing_garden/Chest_") + kChests[i] + ".png");
        chest->setPosition(engine::Vec2(900 * kXs[i], 1200 * 0.15f));
        chest->setScale(3);
        content->addChild(chest);
        // The marks fill from the left: a count of 2 marks i = 0 and i = 1 and leaves the gold
        // chest bare. The third mark sits off its chest's centre, at (765, 216) against (720,
        // 180).
        if (rewardCount() > i) {
            engine::Sprite* mark = engine::Sprite::create("overlays/shareit/GreenMark.png");
            mark->setName("earned");
            mark->setPosition(engine::Vec2(900 * (i == 2 ? 0.85f : kXs[i]), 1200 * (i == 2 ? 0.18f : 0.15f)));
            content->addChild(mark);
        }
    }
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        // The disabled flag is read when the key is released, not when the listener is made, so it
        // can change while the pop-up is open.
        if (code != engine::EventKeyboard::KeyCode::KEY_BACK || CoreLibrary::isBackButtonDisabled) return;
        UIUtils::handleChildLayerRemoval(this);
        // Keeps the same Back press from also reaching listeners behind the pop-up.
        event->stopPropagation();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void LayerShareIt::buttonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    // Only the end of a touch counts, and m_pressed lets one through per layer, so a second tap
    // during the slide-out can neither share again nor count twice.
    if (type != engine::ui::Widget::TouchEventType::ENDED || m_pressed) return;
    m_pressed = true;
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (button != nullptr && button->getActionTag() == 0) {
        shareApp();
        return;
    }
    StatsManager::count("dialog", "shareit", "intro_popup", "send_later", "NA", "", rewardCount(), "", "", 1);
    UIUtils::removeSlidingChild(this, true, nullptr);
}

// The incentive file is updated before Java is asked to share. If the Java method does not exist,
// ok stays false, no "send_now" is counted and the pop-up simply closes.
void LayerShareIt::shareApp() {
    Utilities::updateShareItIncentiveFile();
    bool ok = false;
    if (java_query::exists(kShareClass, "startSharingApp", "()Z")) {
        ok = engine::JniBridge::callStaticBooleanMethod(kShareClass, "startSharingApp", "()Z");
        StatsManager::count("dialog", "shareit", "intro_popup", "send_now", ok ? "true" : "false", "", rewardCount(),
                            "", "", 1);
    }
    // Looked up before the removal starts, because mapOf() needs this layer to be in its scene.
    SceneMap* map = mapOf(this);
    UIUtils::removeSlidingChild(this, true, nullptr);
    if (ok && map != nullptr) {
        // The map runs the wait, not this layer, whose own actions would end with it. The 0.55 s
        // leave time for the slide-out before the next screen opens.
        map->runAction(engine::Sequence::create(engine::DelayTime::create(0.55f),
                                                engine::CallFunc::create([map]() { map->addPinDetectionScreen(); }),
                                                nullptr));
    }
}

void LayerShareIt::onExit() {
    // Done before the base class call, while getScene() can still lead to the map.
    if (SceneMap* map = mapOf(this)) map->enableMapScroll(true);
    engine::Layer::onExit();
}
