/*
 * Builds the map scene's story, chest, gift help, feedback page, send-gift tutorial and friend
 * pointers in code. The popups follow one pattern: a container layer holds a smaller content
 * layer, UIUtils dresses the pair and slides the container in, and a handler later slides it out.
 * Where another screen comes next, a sequence run on the scene itself waits and then opens it, so
 * the wait does not depend on the layer being removed. The screens share scene state such as
 * busy_, map scrolling and stored container pointers, so a change to how one opens has to be
 * checked against how it closes.
 */
#include <algorithm>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/standins/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameConfig.h"
#include "game/economy/CoinReward.h"
#include "game/economy/LifeReward.h"
#include "game/economy/LootTableManager.h"
#include "game/economy/Reward.h"
#include "game/layers/LayerIntro.h"
#include "game/layers/LayerMapNode.h"
#include "game/model/MapInfo.h"
#include "game/model/Player.h"
#include "game/scenes/LevelFrames.h"
#include "game/scenes/SceneMap.h"
#include "game/social/FriendPicture.h"
#include "game/utils/UIUtils.h"
#include "game/utils/GameIntroOutroUIUtils.h"
#include "services/Leaderboard.h"

namespace {

// One draw of the chest's loot table, as the chest shows and grants it; none
// for an unknown table.
std::vector<Reward*> chestRewards(const std::string& table) {
    LootTableManager* loot = LootTableManager::getInstance();
    if (!loot->isValidLootTable(table)) {
        engine::log("SceneMap: no loot table %s", table.c_str());
        return {};
    }
    return loot->rewardItem(table, true);
}

void openURL(const std::string& link) {
    if (engine::Application* app = engine::Application::getInstance()) app->openURL(link);
}

// One page of the story. next holds a step number, not an index: steps count from 1, so step 2 is
// kStory[1]. The 4 in the last row has no row of its own; moveToNextInteraction() takes it as the
// end of the story. size is the font size, smaller for the longer texts.
struct StoryStep {
    const char* mascot;
    const char* text;
    int size;
    int next;
};

const StoryStep kStory[] = {
    {"mirel/Mirel_dialog1.png", "Oh no! The Maharaja has removed\nall the colors from the world!", 55, 2},
    {"mirel/Mirel_dialog2.png", "What should I do now?", 75, 3},
    {"mirel/Mirel_dialog3.png", "Hmmm...I've got an idea!\nHelp me recolor the world\nwith the power of Swirlets!", 55, 4},
};

const engine::Color3B kTeal(97, 190, 198);

// The feedback page's address; a setting of the game, kept with the others.
const char* const kFeedbackAddress = "support@velmora.example";

engine::Label* ttfLabel(const std::string& text, int size) {
    return engine::Label::createWithTTF(text, Constants::DefaultFont, static_cast<float>(size));
}

// Sets the size explicitly because children are mostly placed by normalized positions, which are
// fractions of the parent's content size. A different size here moves everything inside the layer.
engine::Layer* designLayer(const engine::Size& size) {
    engine::Layer* layer = engine::Layer::create();
    layer->setContentSize(size);
    return layer;
}

}  // namespace

// ---- first-run story -------------------------------------------------------

void SceneMap::addNarrativeInteraction(int step) {
    // Keeps kStory[step - 1] within its three rows; a step of 0 or 4 shows nothing.
    if (step < 1 || step > 3) return;
    const StoryStep& story = kStory[step - 1];
    const engine::Size size = containerNode_->getContentSize();
    engine::Layer* layer = designLayer(size);
    layer->setPosition(engine::Vec2(0, 0));
    layer->setName("story");
    auto* touch = engine::EventListenerTouchOneByOne::create();
    // Returning true claims the touch, without which onTouchEnded would not be called. Together
    // with swallowing, this keeps taps from reaching the map under the story.
    touch->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    touch->onTouchEnded = [this, layer, story](engine::Touch*, engine::Event*) {
        moveToNextInteraction(nullptr, story.next, layer);
    };
    touch->setSwallowTouches(true);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, layer);

    engine::ui::Button* bubble = engine::ui::Button::create("narrative/dialogue_bubble.png", "narrative/dialogue_bubble.png",
                                                            "narrative/dialogue_bubble.png");
    bubble->setPosition(engine::Vec2(size.width * 0.5f, size.height / 1.9f));
    bubble->setScale(0.9f);
    bubble->setSwallowTouches(true);
    // The handler does not look at the touch event type, so a press on the bubble is enough to
    // advance, while a tap elsewhere on the layer advances on release.
    bubble->addTouchEventListener([this, layer, story](engine::Ref* sender, engine::ui::Widget::TouchEventType) {
        moveToNextInteraction(sender, story.next, layer);
    });
    layer->addChild(bubble);
    engine::Label* text = ttfLabel(story.text, story.size);
    text->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    text->setAlignment(engine::TextHAlignment::CENTER);
    text->setColor(kTeal);
    bubble->addChild(text);
    text->setPositionNormalized(engine::Vec2(0.5f, 0.6f));
    engine::Label* hint = UIUtils::createLabel("Tap anywhere to continue...", Constants::UIFont, 45);
    hint->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    layer->addChild(hint);
    hint->setPositionNormalized(engine::Vec2(0.5f, 0.1f));
    engine::Sprite* mascot = engine::Sprite::create(story.mascot);
    mascot->setScale(1.1f);
    layer->addChild(mascot);
    mascot->setPositionNormalized(engine::Vec2(0.75f, 0.3f));
    addChild(layer);
    // Only the first step slides in: it starts one full width to the right, overshoots to x = -100
    // in 0.2 s and settles at 0 in another 0.1 s. Later steps appear in place, so the story reads
    // as one screen whose contents change.
    if (step == 1) {
        layer->setPosition(engine::Vec2(size.width, 0));
        layer->runAction(engine::Sequence::create(engine::MoveTo::create(0.2f, engine::Vec2(-100, 0)),
                                                  engine::MoveTo::create(0.1f, engine::Vec2(0, 0)), nullptr));
    }
}

// Takes down one story step and opens what follows. Steps 2 and 3 go back to
// addNarrativeInteraction(); 4 pops up the level nodes of the first mapInfoArray entry one by one
// and then calls callNextLevelIntro(). The sender is not used.
void SceneMap::moveToNextInteraction(engine::Ref*, int next, engine::Node* layer) {
    // The bubble's events and the layer's touch end can both arrive for one
    // tap; only the first one for a step advances.
    if (layer == nullptr || layer->getParent() == nullptr) return;
    layer->removeFromParentAndCleanup(true);
    if (next != 4) {
        addNarrativeInteraction(next);
        return;
    }
    // With no map data or no node menu there is nothing to reveal, so the intro comes at once. The
    // check also protects the front() calls below, which are undefined on an empty container.
    if (CoreLibrary::mapInfoArray.empty() || nodeMenu_ == nullptr) {
        callNextLevelIntro();
        return;
    }
    const int first = CoreLibrary::mapInfoArray.front().lvl_start;
    const int last = CoreLibrary::mapInfoArray.front().lvl_end;
    nodeMenu_->setVisible(true);
    // Nodes are hidden and also shrunk to zero, so that each one grows from nothing when its turn
    // comes. A level for which getNode() gives null is passed over.
    for (int level = first; level <= last; ++level) {
        if (LayerMapNode* node = getNode(level)) {
            node->setVisible(false);
            node->setScale(0);
        }
    }
    Utilities::ActionArray steps;
    steps.push_back(engine::DelayTime::create(0.1f));
    // Runs from the last level down, so the reveal ends on the first one. The 0.21 s wait is just
    // longer than a node's own 0.12 + 0.08 s pop, so one node settles before the next starts. For
    // levels 1 to 10 the whole sequence lasts 0.1 + 10 x 0.21 + 0.4 = 2.6 s.
    for (int level = last; level >= first; --level) {
        steps.push_back(engine::CallFunc::create([this, level]() {
            // The node is looked up again when its turn comes instead of being captured earlier.
            // If getNode() no longer finds it, its turn passes without effect and the sequence
            // goes on.
            LayerMapNode* node = getNode(level);
            if (node == nullptr) return;
            node->showColored(true);
            node->setVisible(true);
            node->runAction(engine::Sequence::create(engine::ScaleTo::create(0.12f, 1.2f),
                                                     engine::ScaleTo::create(0.08f, 1.f), nullptr));
        }));
        steps.push_back(engine::DelayTime::create(0.21f));
    }
    steps.push_back(engine::DelayTime::create(0.4f));
    steps.push_back(engine::CallFunc::create([this]() { callNextLevelIntro(); }));
    runAction(Utilities::makeSequence(&steps));
}

// ---- chest reward ----------------------------------------------------------

void SceneMap::showLNChestRewardLayer() {
    engine::Layer* container = designLayer(containerNode_->getContentSize());
    container->setName("chest");
    engine::Node* inner = UIUtils::getContainerNode();
    container->addChild(inner);
    engine::Layer* content = designLayer(containerNode_->getContentSize() * 0.8f);
    engine::ui::Button* collect = UIUtils::generateButton("  Collect  ");
    collect->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    content->addChild(collect);
    collect->setPositionNormalized(engine::Vec2(0.5f, 0.1f));
    // One draw serves both the display and the grant: the same list is shown by
    // _addLootboxReward() and copied into the Collect handler. A second draw on the click could
    // hand out something other than what the player saw.
    const std::vector<Reward*> rewards = chestRewards("LN_Treasure_Chest");
    _addLootboxReward(rewards, content);
    collect->addClickEventListener([this, collect, container, rewards](engine::Ref*) {
        grantChestRewards(collect, container, rewards);
    });
    engine::Label* title = ttfLabel("You got free gifts!", 80);
    title->setColor(kTeal);
    content->addChild(title);
    title->setPositionNormalized(engine::Vec2(0.5f, 0.25f));
    engine::Sprite* glow = engine::Sprite::create("overlays/shareit/chest_glow.png");
    glow->setScale(1.6f);
    // The order of -1 puts the glow behind the chest, although both are centred on the same point.
    content->addChild(glow, -1);
    glow->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
    engine::Sprite* chest = engine::Sprite::create("overlays/shareit/share_it_bronze_v1_chest_opened.png");
    chest->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    chest->setScale(2.5f);
    content->addChild(chest);
    chest->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
    UIUtils::addGenericOverlay(container, content, "", 0, 0, false, "      Gifts      ", 70, true, true,
                               "overlays/generic/corner_deco.png");
    UIUtils::addSlidingChild(this, container, true, engine::Vec2(0, 0));
}

// Spreads the rewards evenly over the layer's width: reward k of n sits at k / (n + 1), so a
// single one is centred and three land at 0.25, 0.5 and 0.75. The cast to float matters, since
// integer division would put them all at 0. An empty list adds nothing.
void _addLootboxReward(const std::vector<Reward*>& rewards, engine::Node* layer) {
    const int n = static_cast<int>(rewards.size());
    for (int k = 1; k <= n; ++k) {
        Reward* reward = rewards[static_cast<size_t>(k - 1)];
        const bool life = dynamic_cast<LifeReward*>(reward) != nullptr;
        const float x = static_cast<float>(k) / (n + 1);
        // A reward without a picture (an item not loaded) still shows its count.
        if (engine::Sprite* icon = reward->getIconSprite()) {
            icon->setScale(life ? 0.7f : 1.5f);
            icon->setName("reward_icon");
            layer->addChild(icon);
            icon->setPositionNormalized(engine::Vec2(x, 0.85f));
        }
        // A life reward is shown as +1 whatever its getQty() returns; the others show their own
        // quantity.
        engine::Label* qty = ttfLabel("+" + std::to_string(life ? 1 : reward->getQty()), 80);
        qty->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        qty->setColor(engine::Color3B(216, 65, 65));
        layer->addChild(qty);
        qty->setPositionNormalized(engine::Vec2(x, 0.75f));
    }
}

void SceneMap::grantChestRewards(engine::Ref*, engine::Node* layer,
                                 const std::vector<Reward*>& rewards) {
    // The flag is set before anything is granted, so a second click on Collect while the layer is
    // still sliding out returns here and no reward is paid twice. The same early return also skips
    // a second removal of the layer.
    if (chestGranted_) return;
    chestGranted_ = true;
    busy_ = false;
    enableMapScroll(true);
    for (Reward* reward : rewards) {
        reward->grantReward();
        // The coin refresh follows the grant so that it can pick up the new amount. It runs once
        // for each coin reward and not at all for a chest without coins.
        if (dynamic_cast<CoinReward*>(reward) != nullptr) forceUpdateCoins();
    }
    UIUtils::removeSlidingChild(layer, true, nullptr);
}

// ---- sharing-garden help ---------------------------------------------------

namespace {

// The illustration beside the garden help: a power-up pot with its "+", and
// the gift icon twice.
void addGardenHelpPictures(engine::Sprite* picture) {
    // frame picks the loader: true looks the name up among the loaded sprite frames, false loads
    // an image file by path. position is measured from the lower left corner of the picture, so
    // the negative values put the two gift icons below its bottom edge and a little to the left.
    struct Piece {
        const char* name;
        const char* file;
        bool frame;
        engine::Vec2 anchor;
        engine::Vec2 position;
        float scale;
    };
    const Piece pieces[] = {
        {"helpFlowerpot", "buttons/powerups/HUD_FlowerpotWBorder.png", false, {0.5f, 0.5f}, {70.f, 70.f}, 0.9f},
        {"helpAdd", "buttons/common/add_button.png", false, {0.5f, 0.5f}, {130.f, 125.f}, 1.1f},
        {"helpGift", "button_gift.png", true, {0.f, 1.f}, {-25.f, -20.f}, 1.f},
        {"helpGift", "button_gift.png", true, {0.f, 1.f}, {-25.f, -250.f}, 1.f},
    };
    for (const Piece& piece : pieces) {
        engine::Sprite* sprite =
            piece.frame ? engine::Sprite::createWithSpriteFrameName(piece.file) : engine::Sprite::create(piece.file);
        // A piece whose image cannot be created is left out, and the others still appear.
        if (sprite == nullptr) continue;
        sprite->setName(piece.name);
        sprite->setAnchorPoint(piece.anchor);
        sprite->setPosition(piece.position);
        sprite->setScale(piece.scale);
        picture->addChild(sprite);
    }
}

}  // namespace

void SceneMap::showGardenHelpOverlay() {
    // The help flag, the scroll lock, busy_ and the stored container are all undone by
    // gardenHelpClose(). Any further state set while opening needs its counterpart there, or the
    // map stays blocked after the help is gone.
    gardenHelp_ = true;
    enableMapScroll(false);
    busy_ = true;
    engine::Layer* container = designLayer(visible_);
    gardenHelpContainer_ = container;
    engine::Layer* content = designLayer(engine::Size(0.9f * visible_.width, 0.75f * visible_.height));
    engine::Sprite* bar = engine::Sprite::create("buttons/common/title_bar.png");
    bar->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    content->addChild(bar);
    bar->setPositionNormalized(engine::Vec2(0.5f, 0.98f));
    engine::Label* title = UIUtils::createLabel("Gifts", Constants::UIFont, 100);
    title->enableOutline(engine::Color4B::BLACK, 1);
    bar->addChild(title);
    title->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
    engine::Label* heading = UIUtils::createLabel("How to get gifts", Constants::UIFont, 70);
    content->addChild(heading);
    heading->setPositionNormalized(engine::Vec2(0.5f, 0.88f));
    engine::Label* steps = UIUtils::createLabel(
        "1. Powerups: Tap on your Powerup icon\n    (note: your powerup count must be 0)\n\n    Treasure Chest: Tap on "
        "your Gift icon\n    then tap on the Receive button on the\n    next screen\n\n2. Once you are in the Gifting "
        "screen, ask\n    a friend to tap on the gifting button\n    (Note: your friend must be close by,\n    within "
        "10 metres)\n\n3. In your friend's gifting screen, your icon\n    will appear, ask them to tap on it to send\n    "
        "you the gift\n\n4. Once your devices connect, you will see the gift\n    appear and travel into your avatar "
        "icon\n\n5. That's it!",
        Constants::UIFont, 40);
    steps->setAlignment(engine::TextHAlignment::LEFT);
    steps->setAnchorPoint(engine::Vec2(0, 1));
    content->addChild(steps);
    steps->setPositionNormalized(engine::Vec2(0.1f, 0.83f));
    engine::Sprite* picture = engine::Sprite::create("buttons/prem_powerups/Img_PremiumSelectLightContainer.png");
    picture->setName("gardenHelpPicture");
    picture->setScale(0.9f);
    content->addChild(picture);
    picture->setPositionNormalized(engine::Vec2(0.86f, 0.79f));
    addGardenHelpPictures(picture);
    engine::ui::Button* close = makeButton("button_close.png", "button_close_pressed.png", -1, true);
    // Clears any touch listener that makeButton() may have set, so that a tap on the close button
    // runs just the click handler given next.
    close->addTouchEventListener(nullptr);
    close->addClickEventListener([this](engine::Ref* sender) { gardenHelpClose(sender); });
    close->setPosition(engine::Vec2(content->getContentSize().width, content->getContentSize().height));
    content->addChild(close);
    UIUtils::addGenericOverlay(container, content, "bg/sharing_garden/bg.png", 0, 0, false, "", 70, true, true,
                               "overlays/generic/corner_deco.png");
    UIUtils::addSlidingChild(this, container, true, engine::Vec2(0, 0));
    // Locks scrolling a second time after 0.4 s, so that the lock holds even if something lifted
    // it while the overlay was sliding in.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.4f),
                                       engine::CallFunc::create([this]() { enableMapScroll(false); }), nullptr));
}

void SceneMap::gardenHelpClose(engine::Ref*) {
    // The container moves to a local and the member is cleared at once, before the sequence runs.
    // A further close then finds null and does not remove the same layer again.
    engine::Node* container = gardenHelpContainer_;
    gardenHelpContainer_ = nullptr;
    runAction(engine::Sequence::create(engine::CallFunc::create([this, container]() {
                                           if (container != nullptr) UIUtils::removeSlidingChild(container, true, nullptr);
                                           // The scene is released only after the container has
                                           // been told to leave. openWifiDirect(0) then waits
                                           // another 0.5 s, which gives the slide-out time before
                                           // the next screen comes up.
                                           busy_ = false;
                                           enableMapScroll(true);
                                           gardenHelp_ = false;
                                       }),
                                       engine::DelayTime::create(0.5f),
                                       engine::CallFunc::create([this]() { openWifiDirect(0); }), nullptr));
}

// ---- feedback e-mail page --------------------------------------------------

void SceneMap::showEmailOverlay() {
    // The settings layer is read now and captured, so a later change to settingsLayer_ does not
    // alter which layer is removed. If it is null the removal is skipped, but the feedback page
    // still opens after the 0.6 s pause.
    engine::Node* layer = settingsLayer_;
    runAction(engine::Sequence::create(engine::CallFunc::create([layer]() {
                                           if (layer != nullptr) UIUtils::removeSlidingChild(layer, true, nullptr);
                                       }),
                                       engine::DelayTime::create(0.6f),
                                       engine::CallFunc::create([this]() { emailOverlay(); }), nullptr));
}

// Builds the feedback page that showEmailOverlay() opens once the settings layer has been sent
// away. Its close button goes through removeEmailOverlay(), which brings the settings back; the
// mail button calls sendEmail() and leaves the page up.
void SceneMap::emailOverlay() {
    const engine::Size size = containerNode_->getContentSize();
    engine::Layer* container = designLayer(size);
    emailContainer_ = container;
    container->addChild(UIUtils::getContainerNode(), 900);
    engine::Layer* content = designLayer(engine::Size(0.8f * size.width, 0.28f * size.height));
    engine::Sprite* bar = engine::Sprite::create("buttons/common/title_bar.png");
    bar->setScaleX(1.2f);
    content->addChild(bar);
    bar->setPositionNormalized(engine::Vec2(0.5f, 0.98f));
    engine::Label* title = UIUtils::createLabel("Feedback", Constants::UIFont, 80);
    title->enableOutline(engine::Color4B(87, 175, 123, 255), 5);
    bar->addChild(title);
    title->setPositionNormalized(engine::Vec2(0.5f, 0.5f));
    const char* lines[] = {"If you have any questions or", "feedback please write to us"};
    const float ys[] = {0.7f, 0.57f};
    for (int i = 0; i < 2; ++i) {
        engine::Label* line = UIUtils::createLabel(lines[i], Constants::UIFont, 55);
        line->setColor(kTeal);
        line->setAlignment(engine::TextHAlignment::CENTER);
        content->addChild(line);
        line->setPositionNormalized(engine::Vec2(0.5f, ys[i]));
    }
    engine::ui::Button* close = makeButton("button_close.png", "button_close_pressed.png", -1, true);
    close->addTouchEventListener(nullptr);
    close->addClickEventListener([this](engine::Ref*) { removeEmailOverlay(); });
    close->setPosition(engine::Vec2(content->getContentSize().width, content->getContentSize().height));
    content->addChild(close);
    engine::ui::Button* mail = UIUtils::generateButton("     E-Mail");
    mail->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    mail->addClickEventListener([this](engine::Ref*) { sendEmail(); });
    content->addChild(mail);
    mail->setPositionNormalized(engine::Vec2(0.5f, 0.25f));
    // The icon is optional: when the sprite frame is not loaded, the button keeps its text alone.
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("icon_feedback.png")) {
        mail->addChild(icon, 10);
        icon->setPositionNormalized(engine::Vec2(0.2f, 0.5f));
    }
    UIUtils::addGenericOverlay(container, content, "", 0, 0, false, "", 70, true, true,
                               "overlays/generic/corner_deco.png");
    UIUtils::addSlidingChild(this, container, true, engine::Vec2(0, 0));
    enableMapScroll(false);
    container->setTag(kPopupTag);
    overlayOpen_ = true;
    auto* keys = engine::EventListenerKeyboard::create();
    // Reacts when the back key is released, and ignores it while isBackButtonDisabled is set.
    // Stopping the event keeps the same key release from also reaching listeners that come after
    // this one, which could act on the screen beneath.
    keys->onKeyReleased = [container](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        if (code != engine::EventKeyboard::KeyCode::KEY_BACK || CoreLibrary::isBackButtonDisabled) return;
        UIUtils::handleChildLayerRemoval(container);
        if (event != nullptr) event->stopPropagation();
    };
    // Scene graph priority ties the listener to the container, so it goes away with that layer.
    // The handler captures the bare container pointer and relies on this.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, container);
}

void SceneMap::removeEmailOverlay() {
    // As in gardenHelpClose(), the member is emptied before the sequence starts, and the captured
    // copy is what gets removed. The settings come back 0.5 s later, so the two layers do not
    // slide over each other from the start.
    engine::Node* container = emailContainer_;
    emailContainer_ = nullptr;
    runAction(engine::Sequence::create(engine::CallFunc::create([container]() {
                                           if (container != nullptr) UIUtils::removeSlidingChild(container, true, nullptr);
                                       }),
                                       engine::DelayTime::create(0.5f),
                                       engine::CallFunc::create([this]() { settings(); }), nullptr));
}

void SceneMap::sendEmail() {
    // Puts the player's id and version code in the subject, so that a message can be matched to an
    // account and a build. An id of Q12 with version code 34 gives "Swirlet Mirel: Feedback (Q12-
    // V34)". Without an application instance, openURL() does nothing.
    openURL(std::string("mailto:") + kFeedbackAddress + "?subject=Swirlet Mirel: Feedback (" +
                                player_->getQid() + "- V" + std::to_string(player_->getVersionCode()) + ")");
}

// ---- send-gift tutorial ----------------------------------------------------

void SceneMap::showSendGiftFtue() {
    // Plays in three beats: the map centres on level 13; 0.5 s later the scene is marked busy and
    // the level pointer moves; 1 s after that the dark sheet and the hand appear. busy_ is not yet
    // set during the first half second.
    runAction(engine::Sequence::create(
        engine::CallFunc::create([this]() { centreOn(getLevelPos(13).y); }), engine::DelayTime::create(0.5f),
        engine::CallFunc::create([this]() {
            busy_ = true;
            pointerMove_ = true;
            moveLevelPointer(true);
        }),
        engine::DelayTime::create(1.f), engine::CallFunc::create([this]() {
            engine::Sprite* dark = engine::Sprite::create("bg/blackOverlay.png");
            dark->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            dark->setPosition(origin_ + engine::Vec2(visible_.width / 2, visible_.height / 2));
            const engine::Size size = dark->getContentSize();
            // Stretches each axis by itself to cover the visible area: a 100 x 100 image on a 1080
            // x 1920 view is scaled by 10.8 and 19.2. An image without a size keeps its scale,
            // which avoids a division by zero.
            if (size.width > 0 && size.height > 0)
                dark->setScale(visible_.width / size.width, visible_.height / size.height);
            hudLayer_->addChild(dark, 5);
            // The sheet and the hand are both kept in tutorialNodes_, because the locals end with
            // this callback and later code needs a way to reach them.
            tutorialNodes_.push_back(dark);
            // The orders build on each other: sheet 5, settings button 12, hand 1250. They compare
            // only among children of one parent, so the button stands out from the sheet only as
            // long as it shares hudLayer_ with it.
            if (settingsButton_ != nullptr) settingsButton_->setLocalZOrder(12);
            auto* hand = engine::SkeletonAnimation::createWithJsonFile("Animations/Hand_FTUE/Hand_Swap.json",
                                                                       "Animations/Hand_FTUE/Hand_Swap.atlas", 0.5f);
            hand->setAnimation(0, "animation", true);
            hand->setTimeScale(1.f);
            hand->setScale(1.3f);
            hand->setRotation(110);
            hudLayer_->addChild(hand, 1250);
            hand->setPositionNormalized(engine::Vec2(0.9f, 0.05f));
            tutorialNodes_.push_back(hand);
        }),
        nullptr));
}

void SceneMap::startAfterSendFtue() {
    // The current level is read when the 0.75 s are over, not when the method is called, so a
    // change made in between decides which level starts.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.75f), engine::CallFunc::create([this]() {
                                           GameIntroOutroUIUtils::startNewGame(player_->getCurrentLevel(), false, false);
                                       }),
                                       nullptr));
}

// ---- friends on the map ----------------------------------------------------

void SceneMap::showLevelLeaderboardData(const std::string& body, const std::string& customData) {
    // When openIntro() gives no layer, the data is dropped and nothing is shown.
    if (LayerIntro* intro = LevelFrames::openIntro(this)) intro->showLeaderboardData(body, customData);
}

void SceneMap::showGlobalLeaderBoard() {
    const std::vector<Leaderboard::GlobalRow> rows = Leaderboard::getInstance()->getGlobalLeaderboardData();
    // An empty board returns before the clean-up below, so pointers already on the map stay until
    // there are rows to replace them.
    if (rows.empty()) return;
    // Sprites leave the scene before the list that names them is cleared. Both per-level counts
    // start over as well; otherwise a refresh would add to the old numbers, pass the limit of two
    // and draw no friends.
    for (engine::Sprite* pointer : friendPointers_) pointer->removeFromParentAndCleanup(true);
    friendPointers_.clear();
    friendsAtLevel_.clear();
    friendStack_.clear();
    for (size_t e = 0; e < rows.size(); ++e) {
        const int level = rows[e].level;
        if (level < CoreLibrary::levelStartIndex || level > lastNode_) continue;
        // Counts every row within the level range, including those that get no pointer. With five
        // friends on level 8 the count ends at 5, but only the first two rows are drawn. The
        // current level and the one before it are counted too, yet never get a pointer.
        const int atLevel = ++friendsAtLevel_[level];
        if (level < 1 || level == CoreLibrary::currentLevel || level == CoreLibrary::currentLevel - 1 || atLevel > 2)
            continue;
        const engine::Vec2 node = getLevelPos(level);
        // A level of the range without a node in its piece gets no friend.
        if (node == engine::Vec2(0, 0)) continue;
        // Counts only the friends drawn, so c is 1 or 2. The first pointer sits at the node plus
        // (125, 125), the second at plus (139, 137), and the second takes the lower order,
        // pieceCount_ + 6 against + 12, so that it peeks out from behind the first.
        const int c = ++friendStack_[level];
        engine::Sprite* pointer = engine::Sprite::create("map/nodes/Friend_Pointer_Leaderboard.png");
        pointer->setPosition(node + engine::Vec2(125.f + 14 * (c - 1), 125.f + 12 * (c - 1)));
        scrollView_->addChild(pointer, c == 2 ? pieceCount_ + 6 : pieceCount_ + 12);
        friendPointers_.push_back(pointer);
        // e is the row's place in the whole board, with skipped rows counted, so the numbers
        // passed here can have gaps.
        engine::Sprite* face = FriendPicture::create(rows[e].snuid, static_cast<int>(e));
        // The picture's name is the only sign that it is the placeholder, which needs its anchor
        // centred and sits slightly lower, at 0.571 instead of 0.573. The order of -1 draws either
        // kind behind the pointer's frame.
        const bool placeholder = face->getName() == "placeholder";
        if (placeholder) face->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        pointer->addChild(face, -1);
        face->setPositionNormalized(engine::Vec2(0.47f, placeholder ? 0.571f : 0.573f));
    }
}
