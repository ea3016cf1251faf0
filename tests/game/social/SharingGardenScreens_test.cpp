// The sharing garden as a player touches it: every screen reached and left
// through taps on what is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SharingGardenFixture.h"
#include "engine/base/Random.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/standins/RewardedVideoStandIn.h"
#include "engine/standins/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameConfig.h"
#include "game/core/ItemManager.h"
#include "engine/director/Director.h"
#include "game/layers/LayerIntro.h"
#include "game/layers/LayerInventoryFull.h"
#include "game/utils/GameIntroOutroUIUtils.h"
#include "services/QXPManager.h"
#include "services/UnityAdsJNI.h"
#include "support/Finger.h"
#include "support/StatsQueue.h"

namespace {

using engine::JavaArgs;
using engine::JavaValue;
using velmora_test::isOnScreen;
using velmora_test::onScreenRect;
using velmora_test::tap;
using velmora_test::tapText;

// Adds a drawable item 1, geometry helpers and two shortcuts into the send and receive flows. Most
// steps go through tap, whose result says whether the control took the touch, so a covered or
// disabled control shows up as false.
class SharingGardenScreensTest : public velmora_test::SharingGardenTest {
protected:
    void SetUp() override {
        // The base runs first because it builds the map scene and the stores. The cap of 99 set
        // below is the amount that the overflow test fills the pocket to.
        SharingGardenTest::SetUp();
        // The chests' item with its picture.
        ItemManager::getInstance()->parseItems(
            R"({"items":[{"id":1,"name":"one","maxCap":99,"imgPath":"buttons/powerups/HUD_Bijli.png"}]})");
    }

    // A node without a size of its own (a skeleton) is shown at a point on screen.
    static bool shownOnScreen(const engine::Node* node) {
        // Looks at the position only, not at the drawn area, and counts a point exactly on the
        // edge as on screen.
        if (!engine::testing::isShown(node)) return false;
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        const engine::Vec2 p = world(node);
        return p.x >= 0 && p.y >= 0 && p.x <= visible.width && p.y <= visible.height;
    }
    // The world point of a node's anchor.
    static engine::Vec2 world(const engine::Node* node) {
        // A position is given in the parent's space, so the parent converts it and the node must
        // have one. World points allow nodes from different layers to be compared.
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    static float distance(engine::Vec2 a, engine::Vec2 b) { return (a - b).length(); }
    // Whether the inner rectangle lies inside the outer one.
    static bool inside(const engine::Rect& inner, const engine::Rect& outer) {
        // Each side may stick out by half a unit to absorb rounding: with an outer right edge at
        // 100, an inner one at 100.4 passes and one at 100.6 fails.
        return inner.getMinX() >= outer.getMinX() - 0.5f && inner.getMaxX() <= outer.getMaxX() + 0.5f &&
               inner.getMinY() >= outer.getMinY() - 0.5f && inner.getMaxY() <= outer.getMaxY() + 0.5f;
    }
    static std::string text(const engine::Node* label) { return engine::testing::labelText(label); }

    // The send flow with one peer in slot 0, reached by taps.
    LayerSharingGarden* sendingScreenWithPeer(const std::string& number) {
        // One peer has three names, which the tests tell apart. For the number "friend" the slot
        // shows "Gfriend", the gift call carries "wd-friend", and the cool-down is kept under
        // "friend".
        LayerSharingGarden* garden = openGarden(0);
        // EXPECT is used in these helpers because ASSERT can only return from a void function, and
        // they return the garden.
        EXPECT_TRUE(tap(garden->getSendButton()));
        fromJava("updatePeersInfo", {JavaValue(peerList({peer(number, true, "wd-" + number)}))});
        advance(2.0);
        return garden;
    }

    // A gift received in the receive flow, up to its acknowledgement.
    LayerSharingGarden* acknowledgedGift() {
        LayerSharingGarden* garden = openGarden(0);
        EXPECT_TRUE(tapText("Receive"));
        fromJava("queueIncomingGift", {JavaValue("Friend")});
        // The gift is queued from a Java thread and then played out by the game loop, so the
        // helper runs frames until the overlay exists, for at most 6 s.
        EXPECT_TRUE(engine::testing::runUntil([garden] { return garden->getAckOverlay() != nullptr; }, 6.0));
        advance(0.7);  // its slide
        return garden;
    }

    // Brings up what the offer to double a gift is tested with: the ads natives, the initialised
    // service, two ready placements and the experiment switched on. The test calls it before the
    // garden opens, so that this is in place when the acknowledgement is built.
    static void offerVideos() {
        UnityAdsJNI::registerNatives();
        UnityAdsInit(GameConfig::UNITY_ADS_ID, false);
        engine::RewardedVideoStandIn::setReady(Constants::rewardedAdszoneCoin, true);
        engine::RewardedVideoStandIn::setReady(Constants::rewardedAdszonePowerup, true);
        QXPManager::getInstance()->setExperimentValueJson("REWARDED_ADS_FIXED", "{\"val\":true}");
    }
};

TEST_F(SharingGardenScreensTest, TheChooserIsAFramedGiftsPopUpAndSendStartsTheSearch) {
    LayerSharingGarden* garden = openGarden(0);
    ASSERT_NE(garden, nullptr);
    engine::Sprite* frame = garden->getFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(isOnScreen(frame));
    EXPECT_EQ(frame->getTextureFile(), "") << "the panel itself is empty; its background is a child";
    EXPECT_NE(engine::testing::findLabelContaining("Gifts", frame), nullptr);
    EXPECT_NE(engine::testing::findFirst(
                  [](engine::Node* n) {
                      // The frame has no texture of its own, so the background is searched for
                      // among its descendants by file name.
                      auto* s = dynamic_cast<engine::Sprite*>(n);
                      return s != nullptr && s->getTextureFile() == "bg/sharing_garden/bg.png";
                  },
                  frame),
              nullptr);
    // Everything the chooser offers lies on the framed panel.
    const engine::Rect panel = onScreenRect(frame);
    // These four must lie within the panel. The close control is checked apart from them, and only
    // for being on screen.
    for (engine::Node* control : std::vector<engine::Node*>{garden->getSendButton(), garden->getReceiveButton(),
                                                            garden->getHelpButton(), garden->getOwnFlower()}) {
        EXPECT_TRUE(isOnScreen(control)) << velmora_test::describe(control);
        EXPECT_TRUE(inside(onScreenRect(control), panel)) << velmora_test::describe(control);
    }
    EXPECT_TRUE(isOnScreen(garden->getCloseButton()));
    EXPECT_FALSE(garden->getRadar()->isVisible());
    EXPECT_EQ(garden->getOwnFlower()->getOpacity(), 100) << "the own flower waits, dimmed";

    ASSERT_TRUE(tap(garden->getSendButton()));
    // SetUp cleared the recorded calls, so a count of exactly one shows that opening the chooser
    // did not start a search and the tap did.
    EXPECT_EQ(javaCalls("startWifiDirect"), 1u);
    // The getter returns null from here on, so a pointer to the button taken earlier must not be
    // used after this step.
    EXPECT_EQ(garden->getSendButton(), nullptr) << "the chooser goes";
    EXPECT_FALSE(isOnScreen(garden->getHelpButton()));
    EXPECT_EQ(text(garden->getStatusLabel()), "Waiting for receiver");
    ASSERT_NE(garden->getStatusDots(), nullptr);
    EXPECT_TRUE(isOnScreen(garden->getStatusDots()));
    EXPECT_EQ(garden->getStatusDots()->getParent(), garden->getStatusLabel()) << "the dots trail the text";
    EXPECT_TRUE(isOnScreen(garden->getRadar()));
    // In this time the flower goes from opacity 100 to 255, and its scale comes to rest at 1.1
    // rather than 1.
    advance(0.8);
    EXPECT_EQ(garden->getOwnFlower()->getOpacity(), 255);
    EXPECT_NEAR(garden->getOwnFlower()->getScale(), 1.1f, 1e-3) << "the flower's pop settles";
}

TEST_F(SharingGardenScreensTest, ASendFliesTheGiftIntoTheTappedSlotAndShowsItsCoolDown) {
    // The send has three stages here: the tap shows "Connecting", the Java answer turns it into
    // "Connected!", and about 3 s later the slot is in cool-down with the gift icons gone.
    LayerSharingGarden* garden = sendingScreenWithPeer("friend");
    engine::ui::Button* slot = garden->getSlotButton(0);
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(isOnScreen(slot));
    EXPECT_TRUE(isOnScreen(garden->getSlotName(0)));
    EXPECT_EQ(text(garden->getSlotName(0)), "Gfriend");
    EXPECT_EQ(text(garden->getStatusLabel()), "Tap on avatar to send");

    ASSERT_TRUE(tap(slot));
    auto calls = engine::JavaSide::callsTo(kActivity, "sendWifiDirectGift");
    ASSERT_EQ(calls.size(), 1u);
    // Java is given the peer's device name, not the game name drawn under the slot.
    EXPECT_EQ(calls[0].args.at(0).asString(), "wd-friend");
    ASSERT_NE(garden->getConnectingLabel(), nullptr);
    EXPECT_TRUE(isOnScreen(garden->getConnectingLabel()));
    EXPECT_EQ(text(garden->getConnectingLabel()), "Connecting,\nplease wait");
    // Two sprites are in play: the flying copy, which goes when the connection is made, and the
    // send icon, which waits by the flower and moves into the slot only afterwards.
    ASSERT_NE(garden->getFlyingIcon(), nullptr);
    ASSERT_NE(garden->getSendIcon(), nullptr);
    EXPECT_TRUE(isOnScreen(garden->getSendIcon()));
    EXPECT_EQ(garden->getSendIcon()->getTextureFile(), "Animations/sharing_garden/Chest_Bronze.png")
        << "the map's garden gives a chest";
    EXPECT_LT(distance(world(garden->getSendIcon()), world(garden->getOwnFlower())), 400.f)
        << "the gift waits beside the own flower";
    advance(0.3);
    EXPECT_NEAR(slot->getScale(), 1.8f, 1e-3) << "the tapped slot grows";
    EXPECT_TRUE(isOnScreen(garden->getFlyingIcon())) << "a copy of the gift flies to the slot";

    // True reports that the peer was reached. The test of a failed send passes false at the same
    // point.
    fromJava("reenableFlowers", {JavaValue(true)});
    advance(0.1);
    EXPECT_EQ(text(garden->getConnectingLabel()), "Connected!");
    EXPECT_EQ(garden->getFlyingIcon(), nullptr);
    // The pointer is taken while the icon exists and last read after 1.2 s. By the end of the next
    // advance the garden has dropped the icon.
    engine::Sprite* gift = garden->getSendIcon();
    ASSERT_NE(gift, nullptr);
    advance(1.2);
    EXPECT_LT(distance(world(gift), world(slot)), 2.f) << "the gift ends in the slot";
    EXPECT_LT(gift->getScale(), 0.05f);
    advance(1.8);
    EXPECT_EQ(garden->getSendIcon(), nullptr);
    EXPECT_EQ(garden->getConnectingLabel(), nullptr);
    EXPECT_TRUE(isOnScreen(garden->getSlotTimer(0)));
    // Only the start is compared, because the seconds depend on how far the animations have run. A
    // timer of eight hours with a few seconds gone reads like 7:59:57.
    EXPECT_EQ(text(garden->getSlotTimer(0)).rfind("7:59:", 0), 0u) << text(garden->getSlotTimer(0));
    EXPECT_TRUE(isOnScreen(garden->getRadar()));
    EXPECT_FALSE(slot->isEnabled());
    EXPECT_FALSE(NeighborManager::InitList()->canGetGift("friend"));
    EXPECT_FALSE(tap(slot)) << "a slot in cool-down takes no tap";
    // The count is still one, so the refused tap did not reach Java either.
    EXPECT_EQ(javaCalls("sendWifiDirectGift"), 1u);
}

TEST_F(SharingGardenScreensTest, AFailedSendShowsItsBoxAtTheSlotThenTheSlotCanBeTappedAgain) {
    LayerSharingGarden* garden = sendingScreenWithPeer("p");
    ASSERT_TRUE(tap(garden->getSlotButton(0)));
    fromJava("reenableFlowers", {JavaValue(false)});
    // Half a second lets the box finish its pop, which settles at a scale of 1.1.
    advance(0.5);
    engine::Node* box = engine::testing::findByName("connectionFailed", garden);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(isOnScreen(box));
    EXPECT_NEAR(box->getScale(), 1.1f, 1e-3);
    engine::Node* cross = engine::testing::findByName("connectionFailedX", box);
    ASSERT_NE(cross, nullptr);
    EXPECT_TRUE(isOnScreen(cross));
    EXPECT_NE(engine::testing::findLabelContaining("Connection Failed", box), nullptr);
    EXPECT_EQ(garden->getSendIcon(), nullptr) << "the gift icons go";
    advance(2.0);
    EXPECT_EQ(engine::testing::findByName("connectionFailed", garden), nullptr);
    EXPECT_EQ(text(garden->getStatusLabel()), "Tap on avatar to send");
    EXPECT_TRUE(isOnScreen(garden->getRadar()));
    // A failed send starts no cool-down, so the same slot takes a tap at once and a second call
    // goes out to Java.
    EXPECT_TRUE(tap(garden->getSlotButton(0)));
    EXPECT_EQ(javaCalls("sendWifiDirectGift"), 2u);
}

TEST_F(SharingGardenScreensTest, NoFriendsFoundOffersARefreshThatSearchesAgain) {
    LayerSharingGarden* garden = openGarden(0);
    ASSERT_TRUE(tapText("Send"));
    // No peer is reported in this test, so the search has given up by now and the refresh button
    // has replaced the flower and the radar.
    advance(61.5);
    engine::ui::Button* refresh = garden->getRefreshButton();
    ASSERT_NE(refresh, nullptr);
    EXPECT_TRUE(isOnScreen(refresh));
    engine::Node* none = engine::testing::findByName("noFriendsFound", refresh);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(isOnScreen(none));
    EXPECT_FALSE(isOnScreen(garden->getOwnFlower()));
    EXPECT_FALSE(isOnScreen(garden->getRadar()));
    EXPECT_EQ(garden->getStatusDots(), nullptr);
    // Later checks compare with this count, because the first search has already made a start
    // call.
    const size_t starts = javaCalls("startWifiDirect");

    ASSERT_TRUE(tap(refresh));
    EXPECT_EQ(garden->getRefreshButton(), nullptr);
    // The blank at the end belongs to the label's text.
    EXPECT_EQ(text(garden->getStatusLabel()), "Refreshing ");
    ASSERT_NE(garden->getStatusDots(), nullptr);
    EXPECT_TRUE(isOnScreen(garden->getStatusDots()));
    // The two waits bracket the delay: 5.5 s after the tap Java has not been called again, and by
    // 6.5 s it has, exactly once.
    advance(5.5);
    EXPECT_EQ(javaCalls("startWifiDirect"), starts);
    advance(1.0);
    EXPECT_EQ(javaCalls("startWifiDirect"), starts + 1);
    EXPECT_TRUE(isOnScreen(garden->getOwnFlower()));
    EXPECT_EQ(text(garden->getStatusLabel()), "Waiting for receiver");
}

TEST_F(SharingGardenScreensTest, AReceivedGiftPopsFliesIntoTheFlowerAndItsAcknowledgementLeadsOn) {
    // A fixed seed makes the chest draw repeatable. The checks still accept any tier: the picture
    // is compared by its prefix and the item count only has to grow.
    engine::Random::srand48(5);
    LayerSharingGarden* garden = openGarden(0);
    const int before = player()->getItemCount(1);
    ASSERT_TRUE(tapText("Receive"));
    EXPECT_EQ(text(garden->getStatusLabel()), "Waiting for sender");
    EXPECT_TRUE(isOnScreen(garden->getStatusDots()));
    fromJava("queueIncomingGift", {JavaValue("Friend")});
    ASSERT_TRUE(engine::testing::runUntil([garden] { return garden->getReceiveIcon() != nullptr; }, 2.0));
    engine::Sprite* gift = garden->getReceiveIcon();
    EXPECT_EQ(gift->getParent(), garden->getContentLayer());
    EXPECT_EQ(gift->getTextureFile().rfind("Animations/sharing_garden/Chest_", 0), 0u) << gift->getTextureFile();
    // By now the pop has ended at a scale of 2, and the gift has not yet set off for the flower.
    advance(0.8);
    EXPECT_TRUE(isOnScreen(gift));
    EXPECT_NEAR(gift->getScale(), 2.0f, 1e-3);
    // World y grows upwards, so the larger value is the higher place.
    EXPECT_GT(world(gift).y, world(garden->getOwnFlower()).y) << "the gift shows above the own flower";
    EXPECT_EQ(garden->getAckOverlay(), nullptr) << "no acknowledgement before the gift has landed";
    advance(1.5);
    EXPECT_LT(distance(world(gift), world(garden->getOwnFlower())), 2.f) << "the gift flew into the flower";
    // The icon still exists at this moment but can no longer be seen. The garden lets go of it by
    // the time the acknowledgement has slid in.
    EXPECT_FALSE(isOnScreen(gift));
    EXPECT_FALSE(isOnScreen(garden->getStatusLabel()));

    ASSERT_TRUE(engine::testing::runUntil([garden] { return garden->getAckOverlay() != nullptr; }, 1.5));
    advance(0.7);
    engine::Node* ack = garden->getAckOverlay();
    EXPECT_FALSE(isOnScreen(garden->getRadar()));
    EXPECT_EQ(garden->getReceiveIcon(), nullptr);
    // The loot is granted before the player answers the acknowledgement, so leaving by either
    // button does not decide whether it is kept.
    EXPECT_GT(player()->getItemCount(1), before) << "the chest's loot is held";
    engine::Node* panel = engine::testing::findByName("ackPanel", ack);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(inside(onScreenRect(panel), onScreenRect(panel->getParent()))) << "the panel sits in its frame";
    EXPECT_TRUE(isOnScreen(engine::testing::findByName("ackMascot", ack)));
    EXPECT_EQ(text(engine::testing::findByName("ackSender", ack)), "Friend sent you:");
    EXPECT_EQ(text(engine::testing::findByName("ackTitle", ack)), "You got a Treasure Chest!");
    engine::Node* icon = engine::testing::findByName("rewardIcon", ack);
    engine::Node* ball = engine::testing::findByName("blurBall", ack);
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(isOnScreen(icon));
    EXPECT_LT(distance(world(icon), world(ball)), 0.5f) << "the glow is centred on the icon";
    const std::vector<engine::Node*> order = engine::testing::drawOrder(ack);
    // A smaller place in the list means drawn earlier and so further back. A glow missing from the
    // list would give end() and fail this check.
    EXPECT_LT(std::find(order.begin(), order.end(), ball), std::find(order.begin(), order.end(), icon))
        << "the glow is drawn behind the icon";

    ASSERT_TRUE(tapText("More Gifts"));
    // The acknowledgement needs 0.7 s to leave. The status text is still hidden then and comes
    // back within the following second.
    advance(0.7);
    EXPECT_EQ(engine::testing::findByName("ackPanel", garden), nullptr) << "the acknowledgement slid out";
    EXPECT_FALSE(isOnScreen(garden->getStatusLabel()));
    advance(1.0);
    EXPECT_TRUE(isOnScreen(garden->getStatusLabel()));
    EXPECT_EQ(text(garden->getStatusLabel()), "Waiting for sender");
    EXPECT_TRUE(isOnScreen(garden->getRadar()));

    // A second gift shows that "More Gifts" really returned to receiving, and it gives an
    // acknowledgement on which "Play On!" can be tapped.
    fromJava("queueIncomingGift", {JavaValue("Second")});
    ASSERT_TRUE(engine::testing::runUntil([garden] { return garden->getAckOverlay() != nullptr; }, 5.0));
    advance(0.7);
    ASSERT_TRUE(tapText("Play On!"));
    advance(1.0);
    EXPECT_EQ(LayerSharingGarden::openGarden(), nullptr) << "Play On! closes the garden";
    EXPECT_EQ(running(), SceneMap::lastCreated()) << "the map is what follows";
}

TEST_F(SharingGardenScreensTest, DoubleWatchesAVideoAndShowsTheDoubledGift) {
    offerVideos();
    engine::Random::srand48(9);
    const int before = player()->getItemCount(1);
    LayerSharingGarden* garden = acknowledgedGift();
    // The chest's amount depends on its tier, so it is measured rather than assumed. A silver
    // chest gives 2, and the total gained after the video must then be 4.
    const int once = player()->getItemCount(1) - before;
    ASSERT_GT(once, 0);
    EXPECT_EQ(text(engine::testing::findByName("ackLine", garden)), "Watch a Video to Double your Gift!");
    ASSERT_TRUE(tap(engine::testing::findByName("double", garden)));
    EXPECT_TRUE(engine::testing::runUntil(
        [] {
            // Both placements are ready, so finding this one in the list shows that the gift's
            // button asks for the powerup video.
            auto shown = engine::RewardedVideoStandIn::shownPlacements();
            return std::find(shown.begin(), shown.end(), Constants::rewardedAdszonePowerup) != shown.end();
        },
        1.0));
    // The video's reward comes back through the video bridge to the running map.
    ASSERT_TRUE(engine::testing::runUntil([garden] { return garden->getAckOverlay() != nullptr; }, 2.0));
    advance(0.7);
    EXPECT_EQ(player()->getItemCount(1) - before, 2 * once);
    engine::Node* ack = garden->getAckOverlay();
    EXPECT_EQ(text(engine::testing::findByName("ackLine", ack)), "You have Doubled your Gifts!");
    EXPECT_EQ(engine::testing::findByName("ackSender", ack), nullptr);
    // The doubled acknowledgement has no button to double again, so one gift is doubled at most
    // once through this screen.
    EXPECT_EQ(engine::testing::findByName("double", ack), nullptr);
    EXPECT_TRUE(isOnScreen(engine::testing::findByName("rewardIcon", ack)));
}

TEST_F(SharingGardenScreensTest, AMovesGiftShowsTheMovesPictureAndOnlyPlayOn) {
    // Gift mode 1 with flow 2 puts the garden straight into receiving. No chooser is passed, so
    // the gift can be queued at once.
    LayerSharingGarden* garden = gardenOnMap(1, 2);
    fromJava("queueIncomingGift", {JavaValue("F")});
    ASSERT_TRUE(engine::testing::runUntil([garden] { return garden->getAckOverlay() != nullptr; }, 6.0));
    advance(0.7);
    auto* icon = dynamic_cast<engine::Sprite*>(engine::testing::findByName("rewardIcon", garden->getAckOverlay()));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getTextureFile(), "Animations/sharing_garden/extra_life.png");
    EXPECT_TRUE(isOnScreen(icon));
    EXPECT_EQ(engine::testing::findLabelContaining("More Gifts", garden), nullptr);
    EXPECT_TRUE(isOnScreen(engine::testing::findByName("playOn", garden)));
}

TEST_F(SharingGardenScreensTest, TheSendTutorialLeadsTheFingerFromSendToTheCloseControl) {
    // Mode 3 opens the send tutorial. It has five steps, and the tap that ends a step queues the
    // stat with that step's number, which the test follows from ftue_1 to ftue_5.
    LayerSharingGarden* garden = openGarden(3);
    ASSERT_NE(garden, nullptr);
    engine::SkeletonAnimation* hand = garden->getFtueHand();
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(shownOnScreen(hand));
    EXPECT_EQ(hand->getCurrentAnimationName(), "animation");
    EXPECT_LT(distance(world(hand), world(garden->getSendButton())), 300.f) << "the hand points at Send";
    EXPECT_GT(garden->getSendButton()->getNumberOfRunningActions(), 0u) << "Send bounces";
    // The way out is hidden during the tutorial and returns only at the last step.
    EXPECT_FALSE(isOnScreen(garden->getCloseButton()));
    EXPECT_FALSE(tap(garden->getReceiveButton())) << "Receive is off";
    EXPECT_FALSE(garden->getFtueClip() == nullptr);
    // An inverted clip draws where its stencil is not, which leaves a clear hole in the dark
    // overlay around the control to be tapped.
    EXPECT_TRUE(garden->getFtueClip()->isInverted());

    ASSERT_TRUE(tap(garden->getSendButton()));
    EXPECT_TRUE(velmora_test::hasQueuedStat("ftue|sharing_garden|send|ftue_1"));
    // The hand is hidden, not removed: the same pointer is shown again at the friend's slot and
    // later at the close control.
    EXPECT_FALSE(shownOnScreen(hand));
    // The overlay is still absent after 1 s and is present after 2.5 s, along with the slot of the
    // tutorial's friend.
    advance(1.0);
    EXPECT_FALSE(isOnScreen(garden->getFtueDark()));
    advance(1.5);
    engine::ui::Button* slot = garden->getSlotButton(0);
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(isOnScreen(slot));
    EXPECT_TRUE(isOnScreen(garden->getFtueDark())) << "the dark overlay fades in after 2 s";
    EXPECT_LT(distance(world(garden->getFtueDark()), world(slot)), 1.f) << "its clear middle is on the slot";
    engine::Sprite* panel = garden->getFtuePanel();
    EXPECT_TRUE(isOnScreen(panel));
    EXPECT_NE(engine::testing::findLabelContaining("they will appear here like this.", panel), nullptr);
    engine::Sprite* mascot = garden->getFtueMascot();
    ASSERT_NE(mascot, nullptr);
    EXPECT_TRUE(isOnScreen(mascot));
    EXPECT_FALSE(tap(slot)) << "the panel over the slot takes the tap first";
    // Confirms that the tap on the covered slot had no effect. Sending starts only after the panel
    // has been tapped and step 3 reached.
    EXPECT_FALSE(garden->isSending());

    ASSERT_TRUE(tap(panel));
    EXPECT_TRUE(velmora_test::hasQueuedStat("ftue|sharing_garden|send|ftue_2"));
    advance(0.7);
    EXPECT_EQ(garden->getFtueStep(), 3);
    EXPECT_NE(engine::testing::findLabelContaining("Tap on your friend's icon", panel), nullptr);
    EXPECT_TRUE(shownOnScreen(hand));
    EXPECT_LT(distance(world(hand), world(slot)), 60.f) << "the hand points at the friend";

    ASSERT_TRUE(tap(slot));
    EXPECT_TRUE(velmora_test::hasQueuedStat("ftue|sharing_garden|send|ftue_3"));
    EXPECT_FALSE(shownOnScreen(hand));
    EXPECT_FALSE(isOnScreen(garden->getFtueDark()));
    EXPECT_TRUE(garden->isSending());
    // No answer is sent from Java in this test; the tutorial carries its own send through to the
    // "Great!" panel.
    ASSERT_TRUE(engine::testing::runUntil([garden] { return garden->getFtueGreatPanel() != nullptr; }, 8.0));
    advance(0.6);
    engine::Sprite* great = garden->getFtueGreatPanel();
    EXPECT_TRUE(isOnScreen(great));
    EXPECT_NE(engine::testing::findLabelContaining("Great! You sent your friend a gift!", great), nullptr);
    // The tutorial's friend has the number 1234 and gets a stored cool-down like a real peer. The
    // base TearDown resets the store, so it does not reach later tests.
    EXPECT_FALSE(NeighborManager::InitList()->canGetGift("1234")) << "the fake friend's cool-down is stored";

    ASSERT_TRUE(tap(great));
    EXPECT_TRUE(velmora_test::hasQueuedStat("ftue|sharing_garden|send|ftue_4"));
    EXPECT_EQ(garden->getFtueStep(), 5);
    EXPECT_TRUE(isOnScreen(garden->getCloseButton()));
    EXPECT_TRUE(isOnScreen(garden->getFtueDark()));
    // The overlay's middle moves from the slot to the close control. The limit is looser here than
    // for the hand, which must come within 60 units.
    EXPECT_LT(distance(world(garden->getFtueDark()), world(garden->getCloseButton())), 150.f);
    advance(0.7);
    EXPECT_TRUE(shownOnScreen(hand));
    EXPECT_LT(distance(world(hand), world(garden->getCloseButton())), 60.f) << "the hand points at the close";
    EXPECT_EQ(garden->getFtueMascot(), nullptr);
    // The getter returning null would not prove that the sprite is gone, so the tree is searched
    // as well.
    EXPECT_EQ(engine::testing::findByName("ftueMascot", garden), nullptr) << "the mascot slid out";

    ASSERT_TRUE(tap(garden->getCloseButton()));
    EXPECT_TRUE(velmora_test::hasQueuedStat("ftue|sharing_garden|send|ftue_5"));
    advance(1.5);
    EXPECT_EQ(LayerSharingGarden::openGarden(), nullptr);
    LayerIntro* intro = GameIntroOutroUIUtils::getLayerIntro();
    ASSERT_NE(intro, nullptr) << "the map goes on into the player's level";
    // The whole send was acted out without one gift call to Java.
    EXPECT_EQ(javaCalls("sendWifiDirectGift"), 0u);
}

TEST_F(SharingGardenScreensTest, TheReceiveTutorialIsTappedThroughToMirelsGift) {
    // Mode 4 opens the tutorial on the receiving side, so the radar shows at once and no chooser
    // has to be tapped.
    LayerSharingGarden* garden = openGarden(4);
    ASSERT_NE(garden, nullptr);
    EXPECT_FALSE(isOnScreen(garden->getCloseButton()));
    EXPECT_TRUE(isOnScreen(garden->getRadar()));
    ASSERT_NE(garden->getReceiveLayer(), nullptr);
    EXPECT_EQ(garden->getFtueClip()->getParent(), garden->getReceiveLayer());
    advance(1.2);
    engine::Sprite* panel = garden->getFtuePanel();
    EXPECT_TRUE(isOnScreen(panel));
    EXPECT_NE(engine::testing::findLabelContaining("Hi there!", panel), nullptr);
    EXPECT_TRUE(isOnScreen(garden->getFtueMascot()));

    ASSERT_TRUE(tap(panel));
    advance(0.5);
    EXPECT_TRUE(isOnScreen(panel));
    EXPECT_NE(engine::testing::findLabelContaining("I'll be\nthe friend", panel), nullptr);
    ASSERT_TRUE(tap(panel));
    EXPECT_TRUE(velmora_test::hasQueuedStat("ftue|sharing_garden|receive|ftue_2"));
    // The second tap on the panel gives back both ways out, the close control and the back button,
    // before the gift arrives.
    EXPECT_TRUE(isOnScreen(garden->getCloseButton()));
    EXPECT_FALSE(CoreLibrary::isBackButtonDisabled);
    // Nothing is queued from Java here: the tutorial supplies the gift itself, and its sender is
    // named Mirel.
    ASSERT_TRUE(engine::testing::runUntil([garden] { return garden->getAckOverlay() != nullptr; }, 5.0));
    advance(0.7);
    EXPECT_EQ(text(engine::testing::findByName("ackSender", garden)), "Mirel sent you:");
    EXPECT_FALSE(isOnScreen(panel));
    ASSERT_TRUE(tapText("More Gifts"));
    EXPECT_EQ(garden->getFlow(), 2);
    // One start in all, so the tutorial made none and "More Gifts" made this one on moving to flow
    // 2, the receiving flow.
    EXPECT_EQ(javaCalls("startWifiDirect"), 1u) << "the real receive flow starts";
}

TEST_F(SharingGardenScreensTest, HelpSlidesTheGardenOutForTheIllustratedHelpAndBack) {
    LayerSharingGarden* garden = openGarden(0);
    ASSERT_TRUE(tap(garden->getHelpButton()));
    advance(1.3);
    // The garden is closed, not just hidden, while the help is open. The pointer from above is
    // therefore not used again, and the garden is fetched anew once the help closes.
    EXPECT_EQ(LayerSharingGarden::openGarden(), nullptr);
    SceneMap* map = SceneMap::lastCreated();
    ASSERT_TRUE(map->isGardenHelpOpen());
    engine::Node* picture = engine::testing::findByName("gardenHelpPicture", running());
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(isOnScreen(picture));
    EXPECT_EQ(picture->getChildrenCount(), 4u);
    for (const char* name : {"helpFlowerpot", "helpAdd", "helpGift"}) {
        engine::Node* piece = engine::testing::findByName(name, picture);
        ASSERT_NE(piece, nullptr) << name;
        EXPECT_TRUE(isOnScreen(piece)) << name;
    }
    EXPECT_NE(engine::testing::findLabelContaining("How to get gifts", running()), nullptr);

    engine::Node* close = engine::testing::findFirst(
        [](engine::Node* n) {
            // The help's close button is found by its picture. The on-screen test skips buttons
            // with the same picture that cannot be seen.
            auto* b = dynamic_cast<engine::ui::Button*>(n);
            return b != nullptr && b->getNormalTextureName() == "button_close.png" && isOnScreen(b);
        },
        running());
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(tap(close));
    advance(1.3);
    EXPECT_FALSE(map->isGardenHelpOpen());
    ASSERT_NE(LayerSharingGarden::openGarden(), nullptr) << "closing the help opens the garden again";
    EXPECT_TRUE(isOnScreen(LayerSharingGarden::openGarden()->getSendButton()));
}

TEST_F(SharingGardenScreensTest, ExtraRewardsListTheChestItemsThatDidNotFit) {
    // Must come before the gift: the pocket is already at the cap of 99, so a chest granting 2
    // leaves all 2 over.
    player()->_setItemCount(1, 99);  // a full pocket: the chest's item overflows
    engine::Random::srand48(5);
    // Mode 2 opens the garden ready to receive, without a tap on "Receive".
    LayerSharingGarden* garden = openGarden(2);
    ASSERT_NE(garden, nullptr);
    fromJava("queueIncomingGift", {JavaValue("Friend")});
    ASSERT_TRUE(engine::testing::runUntil([garden] { return garden->getAckOverlay() != nullptr; }, 6.0));
    ASSERT_EQ(garden->getLastLoot().size(), 2u);
    ASSERT_EQ(garden->getLastLoot()[0].count(1), 1u);
    // The first of the two loot maps holds what did not fit, keyed by item id. The pocket was
    // full, so this is the chest's whole amount of item 1, which the entry must show.
    const int over = garden->getLastLoot()[0].at(1);
    garden->showExtraRewards();
    advance(0.7);
    auto* full = engine::testing::findByType<LayerInventoryFull>(running());
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(isOnScreen(engine::testing::findLabelContaining("Inventory full", full)));
    engine::Node* entry = engine::testing::findByName("entry", full);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(isOnScreen(entry));
    EXPECT_EQ(text(entry), std::to_string(over));
    ASSERT_TRUE(tapText("OK"));
    // The layer leaves with an animation, so its end is awaited for up to a second instead of
    // being checked right after the tap.
    EXPECT_TRUE(engine::testing::runUntil(
        [] { return engine::testing::findByType<LayerInventoryFull>(running()) == nullptr; }, 1.0));
}

TEST_F(SharingGardenScreensTest, AReceiverThatCannotReceiveIsToldSoAndOkayCloses) {
    LayerSharingGarden* garden = openGarden(0);
    ASSERT_TRUE(tapText("Receive"));
    // False means that the device cannot receive. The panel then replaces the wait for a sender,
    // and its only tested way on is "Okay", which closes the garden.
    fromJava("initiateReceiveFlow", {JavaValue(false)});
    advance(0.1);
    engine::Node* panel = engine::testing::findByName("receiveUnsupportedPanel", garden);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(inside(onScreenRect(panel), velmora_test::onScreenRect(panel->getParent())));
    EXPECT_TRUE(isOnScreen(engine::testing::findLabelContaining("not supported", panel)));
    ASSERT_TRUE(tapText("Okay"));
    advance(1.0);
    EXPECT_EQ(LayerSharingGarden::openGarden(), nullptr);
    EXPECT_EQ(running(), SceneMap::lastCreated());
}

TEST_F(SharingGardenScreensTest, GiftPicturesByType) {
    openGarden(0);
    // A picture comes either from a file or from a sprite frame, and a row with a frame name is
    // checked by that frame. Type 101 shows the picture of item 1 from SetUp, while 150 has no
    // item and falls back to the extra life picture.
    const struct {
        int type;
        const char* file;
        const char* frame;
        float scale;
    } cases[] = {
        {1, "Animations/sharing_garden/extra_life.png", "", 0.6f},
        {2, "", "icon_heart.png", 1.2f},
        {3, "Animations/sharing_garden/Chest_Bronze.png", "", 1.f},
        {101, "buttons/powerups/HUD_Bijli.png", "", 1.25f},
        {150, "Animations/sharing_garden/extra_life.png", "", 1.f},  // no such item
        {50, "", "", 1.f},                                           // no picture
    };
    for (const auto& c : cases) {
        // Adds the gift type to a failure message, since all the rows share the same checks.
        SCOPED_TRACE(c.type);
        engine::Sprite* sprite = engine::Sprite::create();
        // The last argument is the tag. The child stands for an older picture that the call has to
        // remove.
        sprite->addChild(engine::Node::create(), 0, 1);
        LayerSharingGarden::getGiftIconFile(sprite, c.type);
        if (*c.frame != '\0') {
            EXPECT_EQ(sprite->getSpriteFrameName(), c.frame);
        } else {
            EXPECT_EQ(sprite->getTextureFile(), c.file);
        }
        EXPECT_FLOAT_EQ(sprite->getScale(), c.scale);
        EXPECT_EQ(sprite->getChildByTag(1), nullptr) << "the old child with tag 1 goes";
    }
}

TEST_F(SharingGardenScreensTest, AConnectionErrorShowsTheErrorLineAndHidesTheOthers) {
    LayerSharingGarden* garden = openGarden(1);
    for (engine::Label* label : {garden->getErrorLabel(), garden->getIntroLabel(), garden->getItemsTapLabel()}) {
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->isVisible());
    }
    // Shown by hand first, so that the error has something to hide. Without this the check below
    // would pass even if the error left the label alone.
    garden->getIntroLabel()->setVisible(true);
    // Comes from a thread of its own like the other natives, so the labels are read only after the
    // game loop has run for 0.1 s.
    fromJava("errorCppCallbackFunction");
    advance(0.1);
    EXPECT_TRUE(isOnScreen(garden->getErrorLabel()));
    EXPECT_FALSE(garden->getIntroLabel()->isVisible());
    EXPECT_FALSE(garden->getItemsTapLabel()->isVisible());
}

}  // namespace
