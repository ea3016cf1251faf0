// The sharing garden's pictures and animations: the frame, the waiting dots,
// the radar, the slots popping in, the gift flying on a send, the receive
// animation and the acknowledgement's slide.
#include <algorithm>
#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/core/ItemManager.h"
#include "game/layers/LayerInventoryFull.h"
#include "game/social/LayerSharingGarden.h"
#include "game/social/SharingGardenParts.h"
#include "game/utils/UIUtils.h"
#include "game/utils/Utilities.h"
#include "services/StatsManager.h"

namespace garden_parts {

// Fractions of the parent's size, in two columns and two rows. Slot 3 on a layer of 1000 by 2000
// points lands at (800, 520).
const engine::Vec2 kSlotPos[4] = {{0.2f, 0.65f}, {0.8f, 0.65f}, {0.2f, 0.26f}, {0.8f, 0.26f}};

// Works from the parent's content size at the moment of the call: set the size first, since a
// parent of zero size puts everything at its origin, and a later resize moves nothing.
engine::Vec2 at(const engine::Node* parent, engine::Vec2 norm) {
    const engine::Size& s = parent->getContentSize();
    return engine::Vec2(s.width * norm.x, s.height * norm.y);
}

// Adds the label at the default depth; a caller that needs it above its siblings has to reorder
// it, as showConnecting() does.
engine::Label* addLabel(engine::Node* parent, const std::string& text, int size, engine::Vec2 norm) {
    engine::Label* label = UIUtils::createLabel(text, Constants::UIFont, size);
    label->setPosition(at(parent, norm));
    parent->addChild(label);
    return label;
}

// Each scale is absolute and takes one kPopStep, so five values last five steps and the last value
// is the size the node keeps. showReceiveGiftAnimation() counts on that length for its timing.
engine::FiniteTimeAction* pop(std::initializer_list<float> scales) {
    Utilities::ActionArray steps;
    for (float s : scales) steps.push_back(engine::ScaleTo::create(kPopStep, s));
    return Utilities::makeSequence(&steps);
}

engine::ActionInterval* curveTo(float secs, engine::Vec2 from, engine::Vec2 control, engine::Vec2 to) {
    // The quadratic curve as the cubic the engine follows.
    engine::BezierConfig config;
    // Each cubic control point lies two thirds of the way from its end towards the single control
    // point. With heights 0, 300 and 0 both become 200, and the middle of the curve is 0.75 * 200
    // = 150, the same as 0.5 * 300 on the quadratic.
    config.controlPoint_1 = from + (control - from) * (2.f / 3.f);
    config.controlPoint_2 = to + (control - to) * (2.f / 3.f);
    config.endPosition = to;
    return engine::BezierTo::create(secs, config);
}

void startPulse(engine::Node* button) {
    // Ends a running pulse first; two loops on one button would fight over its scale.
    button->stopActionByTag(kPulseTag);
    // The beat ends at 1.5 and rests there for a second. That is also where the pop of a ready
    // slot ends outside a send, so the pulse takes over without a jump.
    engine::Action* pulse = engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(kPopStep, 2.0f), engine::ScaleTo::create(kPopStep, 1.3f),
        engine::ScaleTo::create(kPopStep, 1.6f), engine::ScaleTo::create(kPopStep, 1.5f),
        engine::DelayTime::create(1.f), nullptr));
    pulse->setTag(kPulseTag);
    button->runAction(pulse);
}

// Leaves the button at whatever scale the beat had reached, so the caller has to set the resting
// size itself.
void stopPulse(engine::Node* button) { button->stopActionByTag(kPulseTag); }

// Tutorial events differ just in these four texts; the remaining arguments are the same for each.
void countFtue(const std::string& counter, const std::string& kingdom, const std::string& phylum,
               const std::string& clazz) {
    StatsManager::count(counter, kingdom, phylum, clazz, "", "", 1, "", "", 1);
}

}  // namespace garden_parts

using namespace garden_parts;

namespace {

// A child with this tag is taken off before a sprite gets another picture, so an extra drawn for
// the old gift type does not stay on the new one.
constexpr int kIconChildTag = 1;
constexpr const char* kExtraLife = "Animations/sharing_garden/extra_life.png";
// Indexed by the TreasureChest value and used inside the file name, so SILVER gives
// Chest_Silver.png. The order must follow the enum.
constexpr const char* kChestTierNames[] = {"Bronze", "Silver", "Gold"};

// The scale a gift icon takes while it flies during a send.
float flyingScale(int type) {
    switch (type) {
        case 1: return 0.35f;
        case 2: return 1.0f;
        case 3: return 1.75f;
        default: return type > 100 ? 0.65f : 1.0f;
    }
}

// Goes through the whole subtree, the node itself included, because buttons may sit at any depth
// among other kinds of nodes.
void disableButtonsUnder(engine::Node* node) {
    if (auto* button = dynamic_cast<engine::ui::Button*>(node)) button->setEnabled(false);
    for (engine::Node* child : node->getChildren()) disableButtonsUnder(child);
}

}  // namespace

// ---- gift pictures and the waiting dots --------------------------------------

void LayerSharingGarden::getGiftIconFile(engine::Sprite* sprite, int type) {
    if (sprite == nullptr) return;
    if (engine::Node* old = sprite->getChildByTag(kIconChildTag)) old->removeFromParent();
    if (type == 1) {
        sprite->setTexture(kExtraLife);
        // Types 1 and 2 and items with a picture set their own scale here, so a caller that wants
        // another size must call setScale() after this method, as both the send and the receive
        // icon do.
        sprite->setScale(0.6f);
    } else if (type == 2) {
        sprite->setSpriteFrame("icon_heart.png");
        sprite->setScale(1.2f);
    } else if (type == 3) {
        LayerSharingGarden* garden = openGarden();
        // With no garden open the tier falls back to 0, the bronze chest.
        const int tier = garden != nullptr ? static_cast<int>(garden->getChestTier()) : 0;
        sprite->setTexture(std::string("Animations/sharing_garden/Chest_") + kChestTierNames[tier] + ".png");
    } else if (type > 100) {
        // Item gifts carry the id plus 100: type 105 looks up item 5. An unknown item, or one
        // without a picture path, gets the extra life picture instead.
        Item* item = ItemManager::getInstance()->getItem(type - 100);
        if (item != nullptr && !item->imgPath.empty()) {
            sprite->setTexture(item->imgPath);
            sprite->setScale(1.25f);
        } else {
            sprite->setTexture(kExtraLife);
        }
    }
}

engine::Node* LayerSharingGarden::getPulsingDots(const std::string& font, float size) {
    // The dots are moved inside their container and not the container itself, so the caller can
    // still place the returned node freely.
    engine::Node* dots = UIUtils::getPulsingDots(font, size);
    // The garden's dots sit 10 points further right than the toolkit's.
    for (engine::Node* dot : dots->getChildren()) dot->setPositionX(dot->getPositionX() + 10.f);
    return dots;
}

// ---- frame, labels, radar and the own flower ----------------------------------

void LayerSharingGarden::buildFrame(const engine::Size&) {
    frame_ = UIUtils::addGenericOverlay(this, content_, "bg/sharing_garden/bg.png", 0, 0, false,
                                        "             Gifts              ", 75, true, true,
                                        "overlays/generic/corner_deco.png");
    // The overlay helper's result is checked before use, so frame_ may stay null and readers of
    // getFrame() should expect that.
    if (frame_ != nullptr) frame_->setName("gardenFrame");
}

void LayerSharingGarden::buildJavaLabels() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Makes one hidden label at a fixed spot. The three made below share that spot and would
    // overlap, so no more than one should be visible at a time.
    auto make = [this, &visible](const char* name, engine::Color3B colour) {
        engine::Label* label = UIUtils::createLabel("", Constants::UIFont, 60);
        label->setName(name);
        label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        // Fixes the width and leaves the height at 0, which lets long text wrap and the label grow
        // downwards and upwards as needed.
        label->setDimensions(850.f, 0.f);
        label->setColor(colour);
        label->setPosition(engine::Vec2(visible.width * 0.5f, visible.height * 0.855f));
        label->setVisible(false);
        addChild(label, 12);
        return label;
    };
    errorLabel_ = make("gardenError", engine::Color3B(198, 71, 73));
    introLabel_ = make("gardenIntro", engine::Color3B::WHITE);
    itemsTapLabel_ = make("gardenItemsTap", engine::Color3B::WHITE);
}

void LayerSharingGarden::addRadarLines() {
    radar_ = engine::Node::create();
    radar_->setName("radar");
    radar_->setPosition(at(content_, {0.5f, 0.45f}));
    radar_->setVisible(false);
    content_->addChild(radar_, 5);
    // Four circles, each 1.5 s after the previous, grow and fade for ever.
    for (int i = 0; i < 4; ++i) {
        engine::Sprite* circle = engine::Sprite::create("bg/sharing_garden/radarCircle.png");
        circle->setName("radarCircle");
        circle->setScale(0.01f);
        radar_->addChild(circle);
        // The action belongs to the circle: it cannot outlive it.
        circle->runAction(engine::Sequence::create(
            engine::DelayTime::create(1.5f * i), engine::CallFunc::create([circle]() {
                // An endless action cannot be a step of a sequence, as it never finishes, so the
                // callback starts it once the delay is over. The zero-length steps at its end make
                // the circle tiny and opaque again for the next round.
                circle->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    engine::Spawn::create(engine::ScaleTo::create(3.f, 4.f), engine::FadeOut::create(3.f), nullptr),
                    engine::DelayTime::create(3.f), engine::ScaleTo::create(0.f, 0.01f),
                    engine::FadeIn::create(0.f), nullptr)));
            }),
            nullptr));
    }
}

void LayerSharingGarden::showRadarLines(bool show) {
    if (radar_ != nullptr) radar_->setVisible(show);
}

void LayerSharingGarden::startFlowLook(bool receive) {
    ownFlower_->setVisible(true);
    // Drops a pop left from an earlier flow, which would otherwise pull the scale against the new
    // one.
    ownFlower_->stopAllActions();
    ownFlower_->runAction(engine::Spawn::create(
        receive ? pop({2.5f, 1.6f, 2.1f, 1.95f, 2.0f}) : pop({1.5f, 0.6f, 1.1f, 1.05f, 1.1f}),
        engine::FadeIn::create(0.25f), nullptr));
    statusLabel_->setVisible(true);
    setStatus(receive ? "Waiting for sender" : "Waiting for receiver", true);
    showRadarLines(true);
    // A receive flow needs its own layer, made once; a second receive flow finds it and adds
    // nothing.
    if (receive && receiveLayer_ == nullptr) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        receiveLayer_ = engine::Layer::create();
        receiveLayer_->setName("gardenReceiveLayer");
        receiveLayer_->setContentSize(engine::Size(visible.width * 0.9f, visible.height * 0.9f));
        content_->addChild(receiveLayer_, 11);
    }
}

void LayerSharingGarden::ensurePeersLayer() {
    if (peersLayer_ != nullptr) return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    peersLayer_ = engine::Layer::create();
    peersLayer_->setName("gardenPeers");
    // slotPointInContent() repeats this 0.9 for the time before the layer exists; change both
    // together.
    peersLayer_->setContentSize(engine::Size(visible.width * 0.9f, visible.height * 0.9f));
    content_->addChild(peersLayer_, 11);
}

// ---- slots and the send -------------------------------------------------------

void LayerSharingGarden::popSlotIn(int slot, bool ready) {
    engine::ui::Button* button = slotButton_[slot];
    engine::Label* name = slotName_[slot];
    // Ends a running pulse as well, so a slot can be popped in again at any moment.
    button->stopAllActions();
    // The last value is the resting size: 1.25 for a slot that is not ready, 1.0 for a ready one
    // during a send and 1.5 for a ready one otherwise.
    engine::FiniteTimeAction* in = !ready      ? pop({2.2f, 1.0f, 1.75f, 1.35f, 1.25f})
                                   : sending_ ? pop({1.5f, 1.0f})
                                              : pop({1.7f, 1.3f, 1.5f});
    // The name appears when the pop is over. The callback reads sending_ and the button's state
    // afresh, since a send may have begun or the button may have been disabled during the pop.
    button->runAction(engine::Sequence::create(in, engine::CallFunc::create([this, button, name, ready]() {
                                                   name->setVisible(true);
                                                   // During a send the slot waits for the send's end to pulse.
                                                   if (ready && !sending_ && button->isEnabled()) startPulse(button);
                                               }),
                                               nullptr));
}

engine::Vec2 LayerSharingGarden::slotPointInContent(int slot) const {
    // The peers layer sits at the content layer's origin: its points are the content's.
    if (peersLayer_ != nullptr) return at(peersLayer_, kSlotPos[slot]);
    // On a visible area of 1000 by 2000 slot 0 comes out at (180, 1170), just as it would from a
    // layer of 900 by 1800.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    return engine::Vec2(visible.width * 0.9f * kSlotPos[slot].x, visible.height * 0.9f * kSlotPos[slot].y);
}

void LayerSharingGarden::showConnecting(int slot) {
    // Without this a second call would overwrite the pointers and leave the old icons looping on
    // screen.
    clearSendIcons();
    // What flies is what this player gives.
    const engine::Vec2 flower = ownFlower_->getPosition();
    const engine::Size flowerSize = ownFlower_->getContentSize();
    // Half the flower's width at its current scale plus a gap of 40: a flower 200 wide at scale
    // 1.1 puts the icon 150 right of its centre.
    const engine::Vec2 beside = flower + engine::Vec2(flowerSize.width * 0.5f * ownFlower_->getScale() + 40.f, 0.f);
    const float scale = flyingScale(offeredGiftType_);

    sendIcon_ = engine::Sprite::create();
    sendIcon_->setName("sendGiftIcon");
    getGiftIconFile(sendIcon_, offeredGiftType_);
    sendIcon_->setScale(scale);
    sendIcon_->setPosition(beside);
    content_->addChild(sendIcon_, 20);

    flyingIcon_ = engine::Sprite::create();
    flyingIcon_->setName("flyingGiftIcon");
    getGiftIconFile(flyingIcon_, offeredGiftType_);
    flyingIcon_->setScale(scale);
    flyingIcon_->setPosition(beside);
    content_->addChild(flyingIcon_, 20);
    const engine::Vec2 to = slotPointInContent(slot);
    // Lifts the curve's control point 250 above the higher end, halfway across, so the gift flies
    // in an arc whichever row the slot is in.
    const engine::Vec2 pull((beside.x + to.x) / 2.f, std::max(beside.y, to.y) + 250.f);
    // Place brings the icon back to the start of each round; without it the next curve would begin
    // at the slot. EaseIn makes the flight start slowly and speed up.
    flyingIcon_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::Place::create(beside), engine::EaseIn::create(curveTo(0.75f, beside, pull, to), 2.f), nullptr)));

    // The label goes towards the middle of the screen: below the slot in the upper row, above it
    // in the lower one.
    static const engine::Vec2 kNearSlot[kSlots] = {{0.23f, 0.48f}, {0.78f, 0.48f}, {0.21f, 0.43f}, {0.8f, 0.43f}};
    connectingLabel_ = addLabel(peersLayer_, "Connecting,\nplease wait", 60, kNearSlot[slot]);
    connectingLabel_->setName("connectingLabel");
    connectingLabel_->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    connectingLabel_->setColor(engine::Color3B(237, 230, 158));
    peersLayer_->reorderChild(connectingLabel_, 6);
    connectingLabel_->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeIn::create(0.15f), engine::DelayTime::create(0.3f),
                                 engine::FadeOut::create(0.15f), nullptr)));
}

void LayerSharingGarden::clearSendIcons() {
    // Takes the pointer by reference so that the member itself becomes null; auto lets the same
    // code serve sprites and labels. Taking a node off its parent also ends its endless action.
    auto drop = [](auto*& node) {
        if (node == nullptr) return;
        node->removeFromParent();
        node = nullptr;
    };
    drop(sendIcon_);
    drop(flyingIcon_);
    drop(connectingLabel_);
}

// ---- receiving ------------------------------------------------------------------

void LayerSharingGarden::showReceiveGiftAnimation(const std::string& sender, const std::string& title,
                                                  const std::vector<std::map<int, int>>& rewards, int type) {
    if (receiveIcon_ != nullptr) receiveIcon_->removeFromParent();
    receiveIcon_ = engine::Sprite::create();
    receiveIcon_->setName("receiveGiftIcon");
    getGiftIconFile(receiveIcon_, type);
    // Comes after getGiftIconFile(), which may have set a scale of its own, so that the pop grows
    // from almost nothing.
    receiveIcon_->setScale(0.01f);
    receiveIcon_->setPosition(at(content_, {0.5f, 0.65f}));
    content_->addChild(receiveIcon_, 20);
    // Into the own flower from high above, pulled to its right.
    const engine::Vec2 flower = ownFlower_->getPosition();
    engine::BezierConfig path;
    path.controlPoint_1 = engine::Vec2(flower.x + 100.f, 1200.f);
    path.controlPoint_2 = engine::Vec2(flower.x + 100.f, flower.y);
    path.endPosition = flower;
    // These add up to the length of the icon's own sequence, and the garden's sequence waits for
    // the sum. The 5 is the number of scales in the pop below and has to change with it.
    constexpr float kPopIn = 5 * kPopStep, kHold = 1.f, kFly = 0.5f;
    receiveIcon_->runAction(engine::Sequence::create(
        pop({2.5f, 1.6f, 2.1f, 1.95f, 2.0f}), engine::DelayTime::create(kHold),
        engine::Spawn::create(engine::EaseIn::create(engine::BezierTo::create(kFly, path), 2.f),
                              engine::ScaleTo::create(kFly, 0.01f), nullptr),
        nullptr));
    // Runs on the garden and not on the icon, because removing the icon would end the icon's
    // actions before the later steps were done. The texts and rewards are captured by value, as
    // the references are gone by then.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kPopIn + kHold + kFly), engine::CallFunc::create([this]() {
            // The flower swells as if it had caught the gift and settles at 2.0, the size the
            // receive flow gave it.
            ownFlower_->runAction(pop({2.5f, 1.5f, 2.25f, 1.75f, 2.0f}));
            if (receiveIcon_ != nullptr) receiveIcon_->setVisible(false);
            statusLabel_->setVisible(false);
        }),
        engine::DelayTime::create(1.f), engine::CallFunc::create([this, sender, title, rewards, type]() {
            showRadarLines(false);
            addAckOverlay(sender, title, rewards, type, false);
            if (receiveIcon_ != nullptr) {
                receiveIcon_->removeFromParent();
                receiveIcon_ = nullptr;
            }
            // Comes last: by now the acknowledgement is up and receiveIcon_ is null, so a next
            // gift would start with nothing left over.
            popIncomingGiftQueue();
        }),
        nullptr));
}

// ---- the acknowledgement's slide ---------------------------------------------------

void LayerSharingGarden::slideAckIn(engine::Node* ack) {
    const float w = getContentSize().width;
    // Starts one full garden width to the left, out of view, and springs to the origin.
    ack->setPosition(engine::Vec2(-w, 0.f));
    ack->runAction(engine::EaseElasticOut::create(engine::MoveTo::create(0.6f, engine::Vec2(0.f, 0.f)), 0.5f));
}

void LayerSharingGarden::slideAckOut() {
    if (ackOverlay_ == nullptr) return;
    engine::Node* ack = ackOverlay_;
    // Cleared before the slide, so another call during it returns at the check above.
    ackOverlay_ = nullptr;
    // Its buttons are done: a second tap while it slides does nothing.
    disableButtonsUnder(ack);
    const float w = getContentSize().width;
    // The slide in may still be running and would move the node against the slide out.
    ack->stopAllActions();
    // Keeps a counted reference, so the node stays valid after RemoveSelf has detached it and
    // until this pointer is given another node or cleared.
    leavingAck_ = ack;
    ack->runAction(engine::Sequence::create(
        engine::EaseElasticIn::create(engine::MoveTo::create(0.6f, engine::Vec2(-w, 0.f)), 0.8f),
        engine::RemoveSelf::create(), nullptr));
}

void LayerSharingGarden::showExtraRewards() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return;
    LayerInventoryFull* popup = LayerInventoryFull::create();
    popup->init();
    // An empty loot list gives the popup an empty map, since reading element 0 of an empty vector
    // is undefined.
    popup->addElements(lastLoot_.empty() ? std::map<int, int>() : lastLoot_[0]);
    // Added to the running scene and not to the garden, so the popup does not depend on the
    // garden's own nodes.
    UIUtils::addSlidingChild(scene, popup, true, engine::Vec2(0.f, 0.f));
}
