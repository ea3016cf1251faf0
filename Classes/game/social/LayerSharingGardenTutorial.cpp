// The garden's two scripted tutorials: sending to a fake friend, and a first
// gift from the mascot.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/standins/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "game/core/CoreLibrary.h"
#include "game/social/LayerSharingGarden.h"
#include "game/social/SharingGardenParts.h"
#include "game/utils/UIUtils.h"

using namespace garden_parts;

namespace {

// Shared by both directions of slideMascot, so the way out covers the same distance as the way in.
constexpr float kMascotSlide = 375.f;
constexpr float kPanelScale = 0.75f;
// In the send tutorial a tap counts in the target's box moved this far.
const engine::Vec2 kSendTapOffset(80.f, 110.f);

// The node's bounding box in world points.
engine::Rect worldBox(const engine::Node* node) {
    // getBoundingBox answers in the parent's coordinates, so the corners are converted through the
    // parent and not through the node itself. A node without a parent has nothing to convert
    // through, and its box is returned as it is.
    const engine::Rect box = node->getBoundingBox();
    const engine::Node* parent = node->getParent();
    if (parent == nullptr) return box;
    const engine::Vec2 a = parent->convertToWorldSpace(box.origin);
    const engine::Vec2 b = parent->convertToWorldSpace(box.origin + engine::Vec2(box.size.width, box.size.height));
    // Taking the smaller corner and the absolute difference keeps the size positive when an
    // ancestor is mirrored: corners at x 300 and 100 give an origin of 100 and a width of 200.
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// A node's own flag stays true while an ancestor is hidden, so the whole chain up to the root has
// to be checked.
bool shownInTree(const engine::Node* node) {
    for (; node != nullptr; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

}  // namespace

// ---- the tutorial's pieces ----------------------------------------------------

engine::Sprite* LayerSharingGarden::makeFtuePanel(const engine::Size& size, const std::string& text,
                                                  const std::string& tapLine) {
    // Needs ftueClip_ to exist already, because the finished panel is added to it. The caller gets
    // the panel fully visible and decides itself whether to hide it or fade it in.
    engine::Sprite* panel = UIUtils::getGenericSprite(size, true, true);
    // Without this, fading the panel would leave its two labels at full opacity.
    panel->setCascadeOpacityEnabled(true);
    panel->setAnchorPoint(engine::Vec2(0.f, 1.f));
    panel->setPosition(at(content_, {0.08f, 0.92f}));
    // Scaling happens around the top left anchor, so a 900 by 500 panel takes up 675 by 375, to
    // the right of and below its position.
    panel->setScale(kPanelScale);
    engine::Label* body = addLabel(panel, text, 60, {0.5f, 0.6f});
    // initFtueElements finds the two labels again by these names, so both places must change
    // together.
    body->setName("ftueText");
    body->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    body->setColor(kFtueText);
    engine::Label* tap = addLabel(panel, tapLine, 55, {0.5f, 0.25f});
    tap->setName("ftueTapLine");
    tap->setColor(kFtueTapLine);
    ftueClip_->addChild(panel, 2);
    return panel;
}

// Loops one animation on track 0. The hand starts transparent and fades in, and its order of 60
// puts it above the dark overlay, which sits at 45 in the same parent.
engine::SkeletonAnimation* LayerSharingGarden::makeHand(engine::Vec2 position, float rotation) {
    auto* hand = engine::SkeletonAnimation::createWithJsonFile("Animations/Hand_FTUE/Hand_Swap.json",
                                                               "Animations/Hand_FTUE/Hand_Swap.atlas", 0.5f);
    hand->setName("ftueHand");
    hand->setAnimation(0, "animation", true);
    hand->setScale(1.3f);
    hand->setRotation(rotation);
    hand->setPosition(position);
    hand->setOpacity(0);
    hand->runAction(engine::FadeIn::create(0.3f));
    content_->addChild(hand, 60);
    return hand;
}

// Builds the pieces that the later steps only show, move or hide, so it has to run before any of
// them. The clip node comes first because the panel and the mascot become its children.
void LayerSharingGarden::initFtueElements() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::DrawNode* stencil = engine::DrawNode::create();
    stencil->drawSolidRect(engine::Vec2(0.f, 0.f), engine::Vec2(visible.width * 0.9f - 10.f, visible.height),
                           engine::Color4F::WHITE);
    ftueClip_ = engine::ClippingNode::create(stencil);
    ftueClip_->setName("ftueClip");
    ftueClip_->setInverted(true);
    // The host is chosen once, here: receiveLayer_ must already be set by this point if the panel
    // and mascot are to appear on it.
    engine::Node* host = receiveLayer_ != nullptr ? static_cast<engine::Node*>(receiveLayer_) : content_;
    host->addChild(ftueClip_, 50);

    // One panel serves several steps. It is built empty and hidden, and showFtuePanel fills in the
    // text each time.
    ftuePanel_ = makeFtuePanel(engine::Size(900, 500), "", "");
    ftuePanel_->setName("ftuePanel");
    ftuePanel_->setVisible(false);
    ftueText_ = ftuePanel_->getChildByName<engine::Label*>("ftueText");
    ftueTapLine_ = ftuePanel_->getChildByName<engine::Label*>("ftueTapLine");

    ftueMascot_ = engine::Sprite::create("bg/sharing_garden/MirelSide.png");
    ftueMascot_->setName("ftueMascot");
    ftueMascot_->setPosition(at(content_, {1.2f, 0.7f}));
    ftueMascot_->setScale(0.8f);
    ftueMascot_->setVisible(false);
    ftueClip_->addChild(ftueMascot_, 1);

    // Its clear middle sits on slot 0.
    ftueDark_ = engine::Sprite::create("bg/BlackHole_Overlay.png");
    ftueDark_->setName("ftueDark");
    ftueDark_->setPosition(slotPointInContent(0));
    ftueDark_->setScale(1.4f);
    ftueDark_->setVisible(false);
    content_->addChild(ftueDark_, 45);
}

// Reuses the shared panel for a new step, and always restarts the fade from transparent, whatever
// state the last step left it in.
void LayerSharingGarden::showFtuePanel(const std::string& text, const std::string& tapLine) {
    ftueText_->setString(text);
    ftueTapLine_->setString(tapLine);
    // A fade-out still running would end in Hide and take the new text away with it. That can be
    // close: the next step is scheduled after the same 0.3 s or 0.15 s that the fade-out lasts.
    ftuePanel_->stopAllActions();
    ftuePanel_->setVisible(true);
    ftuePanel_->setOpacity(0);
    ftuePanel_->runAction(engine::FadeIn::create(0.3f));
}

// The closing Hide matters because the tap check looks at visibility and not at opacity. A panel
// that was merely transparent would go on claiming touches.
void LayerSharingGarden::fadeFtuePanel(float secs) {
    ftuePanel_->stopAllActions();
    ftuePanel_->runAction(engine::Sequence::create(engine::FadeOut::create(secs), engine::Hide::create(), nullptr));
}

// Both moves are relative, so sliding out undoes sliding in. The mascot can leave only once: after
// that the pointer is null and further calls in either direction do nothing.
void LayerSharingGarden::slideMascot(bool in) {
    if (ftueMascot_ == nullptr) return;
    if (in) {
        ftueMascot_->setVisible(true);
        ftueMascot_->runAction(engine::MoveBy::create(0.5f, engine::Vec2(-kMascotSlide, 0.f)));
        return;
    }
    ftueMascot_->runAction(engine::Sequence::create(engine::MoveBy::create(0.5f, engine::Vec2(kMascotSlide, 0.f)),
                                                    engine::RemoveSelf::create(), nullptr));
    // Cleared at once, while the node itself is still moving. The scene graph keeps it until
    // RemoveSelf runs at the end of the 0.5 s.
    ftueMascot_ = nullptr;
}

// Calls onTap once, for the first touch that ends inside the target's box moved by offset. The
// target must stay valid for as long as the listener is registered, since the callbacks hold it as
// a plain pointer.
void LayerSharingGarden::onFtueTap(engine::Node* target, engine::Vec2 offset, std::function<void()> onTap) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Position is not tested here, so while the target is shown a touch anywhere is claimed and
    // swallowed, and listeners further down don't get it. When the target or an ancestor is
    // hidden, the touch passes on.
    listener->onTouchBegan = [target](engine::Touch*, engine::Event*) { return shownInTree(target); };
    listener->onTouchEnded = [target, offset, listener, onTap](engine::Touch* touch, engine::Event*) {
        engine::Rect box = worldBox(target);
        // Only the origin moves and the size stays. With kSendTapOffset, a box starting at (100,
        // 200) is tested as if it started at (180, 310).
        box.origin = box.origin + offset;
        // A miss leaves the listener in place, so the player can try again.
        if (!box.containsPoint(touch->getLocation())) return;
        // Removed before onTap runs, so the step can't fire twice and onTap is free to set up the
        // next tap on the same target.
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        onTap();
    };
    // On the target itself: it is drawn over the slots, so it hears the tap first.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, target);
}

// ---- send tutorial ------------------------------------------------------------------

void LayerSharingGarden::firstSendFtue() {
    tutorialSend_ = true;
    ftueStep_ = 1;
    initFtueElements();
    // The ways out are closed together: the back button is flagged off, and the close and help
    // buttons are both hidden and disabled. fifthSendFtue brings the close button back.
    CoreLibrary::isBackButtonDisabled = true;
    closeButton_->setVisible(false);
    closeButton_->setEnabled(false);
    helpButton_->setVisible(false);
    helpButton_->setEnabled(false);
    // Of the two choices only sending stays open, and the bounce and the hand draw the player to
    // it.
    UIUtils::disableButton(receiveButton_);
    UIUtils::addBounceToObject(sendButton_, true);
    // Created once for the whole send tutorial. The later steps use ftueHand_ without a null
    // check, so this step has to come first.
    ftueHand_ = makeHand(at(content_, {0.65f, 0.73f}), -40.f);
}

// Stages a made-up friend on a timeline: the slot is filled at 1.5 s, and the panel and mascot
// follow 0.5 s later, at 2 s, just as the dark overlay starts to fade in.
void LayerSharingGarden::secondSendFtue() {
    ftueStep_ = 2;
    // Held from here until thirdSendFtue clears it, which covers the time when the friend is
    // already on screen but the explanation has not been tapped away.
    tutorialTapLock_ = true;
    removeChooser();
    ftueHand_->setVisible(false);
    flow_ = 3;
    startFlowLook(false);
    ensurePeersLayer();
    wdPlayerInfo fake;
    // The overlay and the hand are both placed at slot 0, so they point at this friend only if
    // peerCounter_ is 0 when this runs.
    fake.slot = peerCounter_++;
    fake.gameName = "Sanveti";
    fake.giftType = 3;
    fake.number = "1234";
    fake.isAvailable = true;
    fake.canGift = true;
    fake.secsToNextGift = 40.f;
    // Stored under the same "1234" that populateSlot is given later, and ahead of that call.
    peers_[fake.number] = fake;
    ftueDark_->setOpacity(0);
    // Show comes after the delay, while opacity is still 0, so the overlay becomes visible without
    // a flash and then fades in.
    ftueDark_->runAction(
        engine::Sequence::create(engine::DelayTime::create(2.f), engine::Show::create(), engine::FadeIn::create(0.3f),
                                 nullptr));
    scheduleOnce(
        [this](float) {
            populateSlot("1234", "Sanveti", 3);
            scheduleOnce(
                [this](float) {
                    showFtuePanel("If you have a friend close by\nthey will appear here like this.",
                                  "Tap here to continue.");
                    slideMascot(true);
                    onFtueTap(ftuePanel_, kSendTapOffset, [this]() {
                        countFtue("ftue", "sharing_garden", "send", "ftue_2");
                        fadeFtuePanel(0.3f);
                        // Waits exactly as long as the fade, so the next text appears once the old
                        // one has gone.
                        scheduleOnce([this](float) { thirdSendFtue(); }, 0.3f, "gardenFtueThird");
                    });
                },
                0.5f, "gardenFtuePanel");
        },
        1.5f, "gardenFtueSlot");
    startTicker();
}

// Unlike the step before, this one sets no tap on the panel and leaves the tap line empty: the
// player goes on by tapping the friend's slot, which sendFtueSlotTapped handles.
void LayerSharingGarden::thirdSendFtue() {
    ftueStep_ = 3;
    tutorialTapLock_ = false;
    showFtuePanel("Tap on your friend's icon\nto send a treasure chest!", "");
    ftueHand_->stopAllActions();
    ftueHand_->setPosition(slotPointInContent(0) + engine::Vec2(50.f, 0.f));
    ftueHand_->setVisible(true);
    ftueHand_->setOpacity(0);
    ftueHand_->runAction(engine::FadeIn::create(0.3f));
}

void LayerSharingGarden::sendFtueSlotTapped() {
    countFtue("ftue", "sharing_garden", "send", "ftue_3");
    ftueHand_->setVisible(false);
    // Stopping the actions first keeps a pending Show or fade from bringing the overlay back after
    // it is hidden.
    ftueDark_->stopAllActions();
    ftueDark_->setVisible(false);
    fadeFtuePanel(0.3f);
    // The fake friend answers 2 s after the panel has gone.
    scheduleOnce([this](float) { sendStatus_ = 0; }, 0.3f + 2.f, "gardenFtueSend");
}

// Uses a panel of its own in another size, so it can simply be removed after the tap. Its fade
// runs from 1.75 s to 2.05 s, but the panel counts as shown from 1.5 s and can be tapped from then
// on.
void LayerSharingGarden::fourthSendFtue() {
    ftueStep_ = 4;
    scheduleOnce(
        [this](float) {
            ftueGreatPanel_ = makeFtuePanel(engine::Size(1000, 450),
                                            "Great! You sent your friend a gift!\nYou can send gift to the same\n"
                                            "friend every 8 hours. Happy Gifting!",
                                            "Tap here to continue.");
            ftueGreatPanel_->setName("ftueGreatPanel");
            ftueGreatPanel_->setOpacity(0);
            ftueGreatPanel_->runAction(
                engine::Sequence::create(engine::DelayTime::create(0.25f), engine::FadeIn::create(0.3f), nullptr));
            onFtueTap(ftueGreatPanel_, kSendTapOffset, [this]() {
                countFtue("ftue", "sharing_garden", "send", "ftue_4");
                ftueGreatPanel_->removeFromParent();
                // Cleared together with the removal, so the member doesn't keep pointing at a node
                // that has left the tree.
                ftueGreatPanel_ = nullptr;
                fifthSendFtue();
            });
        },
        1.5f, "gardenFtueGreat");
}

void LayerSharingGarden::fifthSendFtue() {
    ftueStep_ = 5;
    closeButton_->setVisible(true);
    closeButton_->setEnabled(true);
    // The dark overlay now frames the close control, and the hand points at it.
    const engine::Vec2 close = closeButton_->getPosition();
    // The overlay is reused from the slot step, so its old actions, scale and opacity are all
    // overwritten. It appears at once, and the hand follows 0.6 s later.
    ftueDark_->stopAllActions();
    ftueDark_->setScale(2.6f);
    ftueDark_->setPosition(close + engine::Vec2(100.f, 100.f));
    ftueDark_->setOpacity(255);
    ftueDark_->setVisible(true);
    scheduleOnce(
        [this, close](float) {
            ftueHand_->stopAllActions();
            ftueHand_->setPosition(close + engine::Vec2(0.f, -50.f));
            ftueHand_->setVisible(true);
            ftueHand_->setOpacity(0);
            ftueHand_->runAction(engine::FadeIn::create(0.3f));
        },
        0.6f, "gardenFtueCloseHand");
    slideMascot(false);
}

// ---- receive tutorial ------------------------------------------------------------

void LayerSharingGarden::firstReceiveFtue() {
    // Leaving is blocked as in the send tutorial, but here the tap in secondReceiveFtue lifts it
    // again.
    CoreLibrary::isBackButtonDisabled = true;
    closeButton_->setVisible(false);
    closeButton_->setEnabled(false);
    helpButton_->setVisible(false);
    helpButton_->setEnabled(false);
    removeChooser();
    startFlowLook(true);
    setStatus("");
    initFtueElements();
    ftueStep_ = 1;
    scheduleOnce(
        [this](float) {
            showFtuePanel("Hi there! Here you can get gifts\nlike powerups and extra moves\nfrom friends who are close by.",
                          "Tap here to continue.");
            slideMascot(true);
            // With no offset the tap counts in the panel's real box, unlike in the send tutorial.
            onFtueTap(ftuePanel_, engine::Vec2(0.f, 0.f), [this]() {
                countFtue("ftue", "sharing_garden", "receive", "ftue_1");
                ftueStep_ = 2;
                fadeFtuePanel(0.15f);
                scheduleOnce([this](float) { secondReceiveFtue(); }, 0.15f, "gardenFtueSecond");
            });
        },
        1.1f, "gardenFtueReceive");
}

void LayerSharingGarden::secondReceiveFtue() {
    ftueStep_ = 2;
    showFtuePanel("For this first time, I'll be\nthe friend who sends you\nthe gift you requested!", "");
    // The panel is the same node as in the first step. This works because the first listener
    // removed itself before its callback scheduled this one.
    onFtueTap(ftuePanel_, engine::Vec2(0.f, 0.f), [this]() {
        countFtue("ftue", "sharing_garden", "receive", "ftue_2");
        ftueStep_ = 3;
        // The way out is given back before the gift starts, so the player isn't held while it is
        // processed.
        CoreLibrary::isBackButtonDisabled = false;
        closeButton_->setVisible(true);
        closeButton_->setEnabled(true);
        slideMascot(false);
        fadeFtuePanel(0.15f);
        // The mascot is the friend: a gift of the garden's own type, at once.
        scheduleOnce(
            [this](float) {
                // The gift has to be in the queue before processing is asked for.
                queueIncomingGift("Mirel", offeredGiftType_);
                processIncomingGift();
            },
            0.15f, "gardenFtueMirel");
    });
}
