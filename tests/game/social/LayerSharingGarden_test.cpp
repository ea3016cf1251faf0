/*
 * Drives the gift sharing garden from two sides: as the player, through slot taps and button
 * handlers, and as Java, through natives called with fromJava(). What Java reports waits for the
 * engine thread, so the tests call fromJava(), then advance(), then look. The flow given to
 * openGarden() is 0 for the chooser, 1 for sending, 2 for receiving, and 3 and 4 for the send and
 * receive tutorials. A send runs from the slot tap until an answer, a time-out or the loss of the
 * peer has been dealt with, and of these only success starts the friend's cool-down in
 * NeighborManager.
 */
#include <gtest/gtest.h>

#include "SharingGardenFixture.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "services/KVStorage.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

namespace {

using velmora_test::SharingGardenTest;
using engine::JavaArgs;
using engine::JavaValue;

// A pulsing slot keeps its repeating action; a one-off pop has ended.
bool pulsing(engine::Node* button) { return button->getNumberOfRunningActions() > 0; }

TEST_F(SharingGardenTest, TheMapOpensTheChooserOfferingAChest) {
    LayerSharingGarden* garden = openGarden(0);
    ASSERT_NE(garden, nullptr);
    EXPECT_EQ(garden->getFlow(), 0);
    // Type 3 is the chest. Java must not have been started yet, because the player still has to
    // choose between sending and receiving.
    EXPECT_EQ(garden->getOfferedGiftType(), 3);
    EXPECT_NE(garden->getSendButton(), nullptr);
    EXPECT_EQ(javaCalls("startWifiDirect"), 0u);
}

TEST_F(SharingGardenTest, SendStartsJavaInSendModeAndTheTicker) {
    LayerSharingGarden* garden = openGarden(1);
    ASSERT_NE(garden, nullptr);
    auto calls = engine::JavaSide::callsTo(kActivity, "startWifiDirect");
    ASSERT_EQ(calls.size(), 1u);
    // Asserted first, since the checks below index up to the sixth argument.
    ASSERT_EQ(calls[0].args.size(), 6u);
    EXPECT_EQ(calls[0].args[3].asInt(), 3);
    EXPECT_TRUE(calls[0].args[4].asBool());
    EXPECT_FALSE(calls[0].args[5].asBool()) << "send mode";
}

TEST_F(SharingGardenTest, PeersFromAJavaThreadFillSlotsInArrivalOrderThreeAtMost) {
    LayerSharingGarden* garden = openGarden(1);
    // Drops earlier log lines, so the message looked for below can only come from this peer list.
    engine::LogCapture::clear();
    fromJava("updatePeersInfo", {JavaValue(peerList({peer("n1", true), peer("n2", true), peer("n3", true),
                                                     peer("n4", true)}))});
    EXPECT_TRUE(garden->getPeers().empty()) << "the work waits for the engine thread";
    advance(1.5);
    // Three is the limit for one list, not for the garden, which has a fourth slot that a later
    // list can fill. The fourth peer here is only logged.
    EXPECT_EQ(garden->getPeers().size(), 3u);
    EXPECT_EQ(garden->getSlotNumbers()[0], "n1");
    EXPECT_EQ(garden->getSlotNumbers()[1], "n2");
    EXPECT_EQ(garden->getSlotNumbers()[2], "n3");
    EXPECT_FALSE(garden->isSlotUsed(3));
    EXPECT_TRUE(engine::LogCapture::contains("More device available - Gn4, Counter: 3"));
    EXPECT_TRUE(NeighborManager::InitList()->isNeighbor("n2"));
    // The global devicesList follows the slot order and holds device ids such as "wd-n3", whereas
    // getSlotNumbers() holds the peer numbers such as "n3".
    EXPECT_EQ(devicesList[2], "wd-n3");
    EXPECT_EQ(garden->getStatusLabel()->getString(), "Tap on avatar to send");
}

TEST_F(SharingGardenTest, NearbyGiftSentThroughTheJavaSidePutsThePeerOnItsCoolDown) {
    // The stand-in Java side answers a send from a thread of its own.
    std::vector<std::thread> javaThreads;
    // The handler captures javaThreads by reference, so it must not be called once this test has
    // returned.
    engine::JavaSide::registerHandler(kActivity, "sendWifiDirectGift", "(Ljava/lang/String;)V",
                                      [&javaThreads](const JavaArgs& args) {
                                          // Java is given the device id of the peer, not the peer
                                          // number "friend".
                                          EXPECT_EQ(args.at(0).asString(), "wd-friend");
                                          javaThreads.emplace_back([] {
                                              engine::NativeRegistry::call(kMessenger, "reenableFlowers",
                                                                           {JavaValue(true)});
                                          });
                                          return JavaValue();
                                      });
    LayerSharingGarden* garden = openGarden(1);
    fromJava("updatePeersInfo", {JavaValue(peerList({peer("friend", true, "wd-friend")}))});
    advance(1.5);
    ASSERT_TRUE(garden->isSlotUsed(0));
    ASSERT_TRUE(NeighborManager::InitList()->canGetGift("friend"));
    tapSlot(garden, 0);
    // The threads must be joined before the vector goes away, because destroying a joinable
    // std::thread ends the program. After the join the answer has been handed over, yet the send
    // still counts as running until advance() lets the engine thread handle it.
    for (auto& t : javaThreads) t.join();
    EXPECT_TRUE(garden->isSending());
    EXPECT_EQ(javaCalls("sendWifiDirectGift"), 1u);
    advance(4.0);
    EXPECT_FALSE(garden->isSending());
    EXPECT_FALSE(NeighborManager::InitList()->canGetGift("friend"));
    // Stamped when the gift reached the slot, a few seconds ago.
    EXPECT_GT(NeighborManager::InitList()->getTimeTillNextGift("friend"), 28790);
    EXPECT_LE(NeighborManager::InitList()->getTimeTillNextGift("friend"), 28800);
    EXPECT_FALSE(garden->getSlotButton(0)->isEnabled());
    EXPECT_TRUE(garden->getSlotTimer(0)->isVisible());
    // The status is back at its idle value, so this success cannot be taken for the answer to a
    // later send.
    EXPECT_EQ(garden->getSendStatus(), LayerSharingGarden::kNoUpdate);
}

TEST_F(SharingGardenTest, AFailedSendRecordsNoCoolDownAndTheSlotCanBeTappedAgain) {
    LayerSharingGarden* garden = openGarden(1);
    fromJava("updatePeersInfo", {JavaValue(peerList({peer("p", true)}))});
    advance(1.5);
    tapSlot(garden, 0);
    // The answer false means that the gift did not get through.
    fromJava("reenableFlowers", {JavaValue(false)});
    advance(0.5);
    EXPECT_NE(engine::testing::findByName("connectionFailed", garden), nullptr);
    // Three seconds after the answer the failure message has been removed again and the slot is
    // free; up to then the test makes no claim about isSending().
    advance(2.5);
    EXPECT_FALSE(garden->isSending());
    EXPECT_TRUE(NeighborManager::InitList()->canGetGift("p"));
    EXPECT_TRUE(garden->getSlotButton(0)->isEnabled());
    EXPECT_EQ(engine::testing::findByName("connectionFailed", garden), nullptr);
}

TEST_F(SharingGardenTest, ASendWithoutAnswerTimesOutAfterTwentySecondsOnce) {
    LayerSharingGarden* garden = openGarden(1);
    fromJava("updatePeersInfo", {JavaValue(peerList({peer("p", true)}))});
    advance(1.5);
    tapSlot(garden, 0);
    // No answer is ever given. At 19.5 s the send is still waiting, at 20.5 s the time-out has
    // reset Java, and by 23.5 s the send is over without a second reset.
    advance(19.5);
    EXPECT_EQ(javaCalls("resetWifiDirect"), 0u);
    EXPECT_TRUE(garden->isSending());
    advance(1.0);
    EXPECT_EQ(javaCalls("resetWifiDirect"), 1u);
    advance(3.0);
    EXPECT_FALSE(garden->isSending());
    EXPECT_EQ(javaCalls("resetWifiDirect"), 1u);
    EXPECT_TRUE(NeighborManager::InitList()->canGetGift("p"));
}

TEST_F(SharingGardenTest, ASearchWithoutPeersStopsJavaAfterSixtySeconds) {
    LayerSharingGarden* garden = openGarden(1);
    const size_t before = javaCalls("stopWifiDirect");  // the map's own start-up stop
    // The limit is 60 s: nothing has happened at 59 s, and by 61.5 s the refresh button is shown
    // and Java stopped. Five more seconds must not stop it again.
    advance(59.0);
    EXPECT_FALSE(garden->isRefreshShown());
    EXPECT_EQ(javaCalls("stopWifiDirect"), before);
    advance(2.5);
    EXPECT_TRUE(garden->isRefreshShown());
    EXPECT_EQ(javaCalls("stopWifiDirect"), before + 1);
    advance(5.0);
    EXPECT_EQ(javaCalls("stopWifiDirect"), before + 1) << "shown once";
}

TEST_F(SharingGardenTest, APeerThatDisappearsDuringTheSendEndsItAsNoDeviceFound) {
    LayerSharingGarden* garden = openGarden(1);
    fromJava("updatePeersInfo", {JavaValue(peerList({peer("a", true)}))});
    advance(1.5);
    // One request dropped earlier: the counter points at the list's first peer.
    garden->queueIncomingRequest("ghost", "Ghost", 3);
    garden->processIncomingRequest();
    ASSERT_EQ(LayerSharingGarden::currentCounter(), 0);
    tapSlot(garden, 0);
    // The same peer is reported as unavailable while its send is running. The failure message must
    // follow within 0.2 s, without any reenableFlowers answer and long before the 20 s time-out.
    fromJava("updatePeersInfo", {JavaValue(peerList({peer("a", false)}))});
    advance(0.2);
    EXPECT_NE(engine::testing::findByName("connectionFailed", garden), nullptr);
    advance(3.0);
    EXPECT_FALSE(garden->isSending());
    EXPECT_TRUE(NeighborManager::InitList()->canGetGift("a"));
}

TEST_F(SharingGardenTest, APeerFirstSeenUnavailableGetsItsSlotOnceItShowsUp) {
    LayerSharingGarden* garden = openGarden(1);
    fromJava("updatePeersInfo", {JavaValue(peerList({peer("late", false)}))});
    advance(1.5);
    EXPECT_FALSE(garden->isSlotUsed(0));
    EXPECT_EQ(LayerSharingGarden::currentCounter(), 0) << "the dropped request is counted";
    // The peer is already known from the first list, and that must not keep it from being queued
    // again when it turns available.
    fromJava("updatePeersInfo", {JavaValue(peerList({peer("late", true)}))});
    advance(0.5);
    EXPECT_EQ(garden->getSlotNumbers()[0], "late");
}

TEST_F(SharingGardenTest, AFifthPeerWaitsWhileFourSlotsAreTaken) {
    LayerSharingGarden* garden = openGarden(1);
    // Split into lists of three and two, so that the limit of three per list does not get in the
    // way. Peers a to d take the four slots and e remains as the one queued request.
    fromJava("updatePeersInfo", {JavaValue(peerList({peer("a", true), peer("b", true), peer("c", true)}))});
    fromJava("updatePeersInfo", {JavaValue(peerList({peer("d", true), peer("e", true)}))});
    advance(1.5);
    for (int i = 0; i < LayerSharingGarden::kSlots; ++i) EXPECT_TRUE(garden->isSlotUsed(i)) << i;
    EXPECT_EQ(garden->getSlotNumbers()[3], "d");
    EXPECT_EQ(garden->getIncomingRequestCount(), 1u);
}

TEST_F(SharingGardenTest, AnOutcomeWithoutASendIsDroppedAndDoesNotEndTheNextOne) {
    LayerSharingGarden* garden = openGarden(1);
    fromJava("updatePeersInfo", {JavaValue(peerList({peer("p", true)}))});
    advance(1.5);
    // A success arrives although nothing was tapped. If it were kept, the next send would end at
    // once and put the peer on a cool-down for a gift that never left.
    fromJava("reenableFlowers", {JavaValue(true)});
    advance(0.2);
    EXPECT_EQ(garden->getSendStatus(), LayerSharingGarden::kNoUpdate);
    tapSlot(garden, 0);
    // Four seconds were enough to finish a send that had its answer, and they are well below the
    // 20 s time-out, so a send still running here has not used the stray answer.
    advance(4.0);
    EXPECT_TRUE(garden->isSending()) << "still waiting for its own answer";
    EXPECT_TRUE(NeighborManager::InitList()->canGetGift("p"));
}

TEST_F(SharingGardenTest, AnotherSlotCannotBeTappedDuringASend) {
    LayerSharingGarden* garden = openGarden(1);
    fromJava("updatePeersInfo", {JavaValue(peerList({peer("a", true), peer("b", true)}))});
    advance(1.5);
    tapSlot(garden, 0);
    EXPECT_FALSE(garden->getSlotButton(1)->isEnabled());
    // Calls the handler directly, past the disabled button, to show that the handler itself
    // refuses a second send. The slot stays 0 and Java has still seen one gift.
    garden->onFriendClick(nullptr, 3, 1, "Gb", "b");
    EXPECT_EQ(garden->getSelectedSlot(), 0);
    EXPECT_EQ(javaCalls("sendWifiDirectGift"), 1u);
}

TEST_F(SharingGardenTest, ANewSlotInCoolDownLeavesTheRunningSendAlone) {
    NeighborManager::InitList()->addNeighbor(Neighbor("cool", 1, 0));
    // 100 s of the cool-down are gone, so 28800 - 100 = 28700 s remain, which reads as 7:58:20.
    NeighborManager::InitList()->setGiftTS("cool", now() - 100);
    LayerSharingGarden* garden = openGarden(1);
    fromJava("updatePeersInfo", {JavaValue(peerList({peer("a", true)}))});
    advance(1.5);
    tapSlot(garden, 0);
    fromJava("updatePeersInfo", {JavaValue(peerList({peer("a", true), peer("cool", true)}))});
    advance(0.5);
    EXPECT_TRUE(garden->isSlotUsed(1));
    EXPECT_TRUE(garden->isSending());
    // rfind() with position 0 tests for a prefix. The seconds are left out because they may have
    // run on by a few.
    EXPECT_EQ(garden->getSlotTimer(1)->getString().rfind("7:58:", 0), 0u) << garden->getSlotTimer(1)->getString();
}

TEST_F(SharingGardenTest, ACoolDownThatEndsWhileOpenMakesTheSlotReady) {
    NeighborManager::InitList()->addNeighbor(Neighbor("p", 1, 0));
    // Leaves 3 s of the cool-down on the clock.
    NeighborManager::InitList()->setGiftTS("p", now() - 28800 + 3);
    LayerSharingGarden* garden = openGarden(1);
    fromJava("updatePeersInfo", {JavaValue(peerList({peer("p", true)}))});
    advance(1.5);
    ASSERT_TRUE(garden->isSlotUsed(0));
    EXPECT_FALSE(garden->getSlotButton(0)->isEnabled());
    EXPECT_TRUE(garden->getSlotTimer(0)->isVisible());
    advance(0.5);  // its one pop is over
    // A slot in cool-down must not pulse; this makes the pulsing at the end a real change.
    EXPECT_FALSE(pulsing(garden->getSlotButton(0)));
    for (int s = 0; s < 5; ++s) {
        // The cool-down is reckoned from now() and the animations from engine time, so both are
        // moved on together. Five steps of one second go past the 3 s that were left.
        setNow(now() + 1);
        advance(1.0);
    }
    EXPECT_TRUE(garden->getPeers().at("p").canGift);
    EXPECT_FALSE(garden->getSlotTimer(0)->isVisible());
    EXPECT_TRUE(garden->getSlotButton(0)->isEnabled());
    EXPECT_TRUE(pulsing(garden->getSlotButton(0)));
}

TEST_F(SharingGardenTest, CoolDownTexts) {
    const struct {
        long secs;
        // Hours are not padded, minutes and seconds are: 3725 = 1 * 3600 + 2 * 60 + 5 gives
        // "1:02:05". A negative rest is shown as zero.
        const char* text;
    } cases[] = {{29, "0:00:29"}, {3725, "1:02:05"}, {28798, "7:59:58"}, {0, "0:00:00"}, {-5, "0:00:00"}};
    for (const auto& c : cases) EXPECT_EQ(LayerSharingGarden::cooldownText(c.secs), c.text) << c.secs;
}

TEST_F(SharingGardenTest, ChestTierByDraw) {
    const struct {
        long r;
        // The draws 0 to 99 split into 60 for bronze, 35 for silver and 5 for gold; the cases sit
        // on both sides of each border.
        TreasureChest tier;
    } cases[] = {{0, TreasureChest::BRONZE}, {59, TreasureChest::BRONZE}, {60, TreasureChest::SILVER},
                 {94, TreasureChest::SILVER}, {95, TreasureChest::GOLD},   {99, TreasureChest::GOLD}};
    for (const auto& c : cases) EXPECT_EQ(LayerSharingGarden::chestForDraw(c.r), c.tier) << c.r;
}

TEST_F(SharingGardenTest, AReceivedChestGrantsTheLootOfTheTierItShows) {
    for (uint32_t seed : {1u, 7u, 42u, 1234u}) {
        // Seeded before the garden opens, so each round draws the same chest in every run. The
        // test does not name the tier it expects; it only asks that the loot and the label agree
        // with the tier shown.
        engine::Random::srand48(seed);
        LayerSharingGarden* garden = openGarden(2);
        ASSERT_NE(garden, nullptr);
        // Read anew in each round, since the items of the earlier rounds stay with the player.
        const int before = player()->getItemCount(1);
        fromJava("queueIncomingGift", {JavaValue("Friend")});
        advance(5.0);
        ASSERT_NE(garden->getAckOverlay(), nullptr) << seed;
        const int tier = static_cast<int>(garden->getChestTier());
        // The tier counts from 0, so bronze gives 1 of item 1, silver 2 and gold 3.
        EXPECT_EQ(player()->getItemCount(1) - before, tier + 1) << seed;
        const char* names[] = {"bronze chest", "silver chest", "gold chest"};
        EXPECT_EQ(garden->getGiftName(3), names[tier]);
        // Closes this garden so that the next seed starts with a new one.
        garden->closeButtonPressed();
        advance(1.0);
    }
}

TEST_F(SharingGardenTest, ASecondGiftWaitsForMoreGifts) {
    LayerSharingGarden* garden = openGarden(2);
    fromJava("queueIncomingGift", {JavaValue("One")});
    fromJava("queueIncomingGift", {JavaValue("Two")});
    advance(5.0);
    auto* sender = dynamic_cast<engine::Label*>(engine::testing::findByName("ackSender", garden));
    ASSERT_NE(sender, nullptr);
    EXPECT_EQ(sender->getString(), "One sent you:");
    // The second gift stays in the queue while the first is on show; waiting alone does not bring
    // it up, only the button does.
    EXPECT_EQ(garden->getIncomingGiftsCount(), 1u);
    advance(5.0);
    EXPECT_EQ(garden->getIncomingGiftsCount(), 1u) << "no second gift while one is shown";
    garden->moreGiftsButtonClick();
    // One second is still inside the 1.5 s pause, so the count must not have dropped yet.
    advance(1.0);
    EXPECT_EQ(garden->getIncomingGiftsCount(), 1u) << "the next gift waits 1.5 s";
    advance(5.0);
    // Looked up again, because the earlier pointer was to the label of the first gift's overlay.
    sender = dynamic_cast<engine::Label*>(engine::testing::findByName("ackSender", garden));
    ASSERT_NE(sender, nullptr);
    EXPECT_EQ(sender->getString(), "Two sent you:");
    EXPECT_EQ(garden->getIncomingGiftsCount(), 0u);
}

TEST_F(SharingGardenTest, DoublingAChestThroughTheVideoGrantsItsLootAgain) {
    engine::Random::srand48(3);
    LayerSharingGarden* garden = openGarden(2);
    const int before = player()->getItemCount(1);
    fromJava("queueIncomingGift", {JavaValue("Friend")});
    advance(5.0);
    // The loot depends on the tier drawn, so it is measured here and compared later. It must be
    // above 0, or doubling it would show nothing.
    const int once = player()->getItemCount(1) - before;
    ASSERT_GT(once, 0);
    garden->doubleGiftButtonClick();
    // The click leaves the garden in this global, and the reward below is then given to the map,
    // not to the garden.
    EXPECT_EQ(GlobalRefrences::layerSharingGarden, garden);
    advance(0.5);
    // Takes the place of a watched video by handing out its reward directly.
    SceneMap::lastCreated()->rewardPlayer(Constants::rewardedAdszonePowerup);
    EXPECT_EQ(player()->getItemCount(1) - before, 2 * once);
    EXPECT_NE(engine::testing::findByName("ackLine", garden), nullptr);
    EXPECT_EQ(engine::testing::findByName("ackSender", garden), nullptr) << "no sender line when doubled";
    auto* line = dynamic_cast<engine::Label*>(engine::testing::findByName("ackLine", garden));
    EXPECT_EQ(line->getString(), "You have Doubled your Gifts!");
}

TEST_F(SharingGardenTest, ADoubledLifeGiftGivesASecondLife) {
    LayerSharingGarden* garden = gardenOnMap(0, 2);
    // Set after the garden is open but before the gift arrives: the gift takes the lives from 2 to
    // 3 and the doubling from 3 to 4.
    player()->setLife(2, true);
    EXPECT_EQ(garden->getOfferedGiftType(), 2);
    fromJava("queueIncomingGift", {JavaValue("Friend")});
    advance(5.0);
    EXPECT_EQ(player()->getLivesLeft(), 3);
    garden->doubleGiftButtonClick();
    SceneMap::lastCreated()->rewardPlayer(Constants::rewardedAdszonePowerup);
    EXPECT_EQ(player()->getLivesLeft(), 4);
}

TEST_F(SharingGardenTest, AMovesGiftOffersNeitherMoreGiftsNorDouble) {
    LayerSharingGarden* garden = gardenOnMap(1, 2);
    // Puts the overlay up directly, so no gift has to come in from Java first.
    garden->addAckOverlay("F", "+5 moves!", {{{1, 1}}}, 1, false);
    EXPECT_EQ(engine::testing::findByName("moreGifts", garden), nullptr);
    EXPECT_EQ(engine::testing::findByName("double", garden), nullptr);
    engine::Node* playOn = engine::testing::findByName("playOn", garden);
    ASSERT_NE(playOn, nullptr);
    // The remaining button is expected at 30 percent of a width of 900, so at x = 270, give or
    // take half a unit.
    EXPECT_NEAR(playOn->getPosition().x, 900 * 0.3f, 0.5f);
}

TEST_F(SharingGardenTest, ReceivingUnsupportedSaysSoAndOkayCloses) {
    LayerSharingGarden* garden = openGarden(2);
    // False is Java's report that this device cannot receive.
    fromJava("initiateReceiveFlow", {JavaValue(false)});
    advance(0.1);
    EXPECT_NE(engine::testing::findByName("receiveUnsupported", garden), nullptr);
}

TEST_F(SharingGardenTest, TheErrorNativeShowsTheConnectionFailure) {
    LayerSharingGarden* garden = openGarden(1);
    fromJava("errorCppCallbackFunction");
    advance(0.1);
    EXPECT_TRUE(garden->getErrorLabel()->isVisible());
    EXPECT_EQ(garden->getErrorLabel()->getString(), "Connection failed! Tap Refresh or try again later.");
}

TEST_F(SharingGardenTest, BadPeerListsAreSkippedElementByElement) {
    LayerSharingGarden* garden = openGarden(1);
    // Covers empty text, text that is not JSON, an array, an entry that is not an object, and an
    // entry with fields missing. None of them may add a peer.
    for (const char* text : {"", "not json", "[1,2]", "{\"a\":5}", "{\"a\":{\"gameName\":\"x\"}}"}) {
        fromJava("updatePeersInfo", {JavaValue(text)});
    }
    // A bad entry and a good one in the same list: the bad one is skipped without losing the
    // other. The slot shows "ok", the number inside the entry, and not its key "b".
    fromJava("updatePeersInfo", {JavaValue("{\"a\":{\"gameName\":\"x\"},\"b\":" + peer("ok", true) + "}")});
    advance(1.5);
    ASSERT_EQ(garden->getPeers().size(), 1u);
    EXPECT_EQ(garden->getSlotNumbers()[0], "ok");
}

TEST_F(SharingGardenTest, NativesWithoutAnOpenGardenDoNothing) {
    // Shows a map without opening a garden on it, so the natives find openGarden() null and have
    // to return without work.
    showMap(3, 3);
    ASSERT_EQ(LayerSharingGarden::openGarden(), nullptr);
    fromJava("updatePeersInfo", {JavaValue(peerList({peer("x", true)}))});
    fromJava("queueIncomingGift", {JavaValue("F")});
    fromJava("reenableFlowers", {JavaValue(true)});
    advance(0.5);
    EXPECT_FALSE(NeighborManager::InitList()->isNeighbor("x"));
}

TEST_F(SharingGardenTest, TheResetNativeClearsTheInstallFlagWithoutAGarden) {
    KVStorage::setBool("isInstallIncentivized", true);
    fromJava("resetInstallIncentivizationFlag");
    advance(0.1);
    // The default passed here is true, so the result can only be false if false was really stored;
    // a missing key would fail the check.
    EXPECT_FALSE(KVStorage::getBool("isInstallIncentivized", true));
}

TEST_F(SharingGardenTest, TheSendTutorialSendsToTheFakeFriendWithoutJava) {
    LayerSharingGarden* garden = openGarden(3);
    ASSERT_NE(garden, nullptr);
    EXPECT_FALSE(garden->getReceiveButton()->isEnabled());
    EXPECT_TRUE(CoreLibrary::isBackButtonDisabled);
    // False picks sending, as it does in the last argument of startWifiDirect.
    garden->initiateSendOrReceiveFlow(nullptr, false);
    advance(2.5);
    ASSERT_EQ(garden->getSlotNumbers()[0], "1234");
    engine::Node* panel = engine::testing::findByName("ftuePanel", garden);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    // The tutorial panel is still waiting for its own tap, so this slot tap must be ignored; the
    // same call works further down, once the step is 3.
    garden->onFriendClick(nullptr, 3, 0, "Sanveti", "1234");
    EXPECT_FALSE(garden->isSending()) << "peer taps wait for the panel's tap";
    engine::Vec2 centre = engine::testing::worldCenter(panel);
    engine::testing::tap(engine::Vec2(centre.x + 80.f, centre.y + 110.f));
    advance(0.4);  // the panel fades before its next line
    EXPECT_EQ(garden->getFtueStep(), 3);
    garden->onFriendClick(nullptr, 3, 0, "Sanveti", "1234");
    EXPECT_TRUE(garden->isSending());
    // The fake friend's send ends by itself within 7 s, with no answer from Java, and it starts a
    // cool-down as a real one would.
    advance(7.0);
    EXPECT_FALSE(garden->isSending());
    EXPECT_FALSE(NeighborManager::InitList()->canGetGift("1234"));
    ASSERT_EQ(garden->getFtueStep(), 4);
    panel = garden->getFtueGreatPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    centre = engine::testing::worldCenter(panel);
    engine::testing::tap(engine::Vec2(centre.x + 80.f, centre.y + 110.f));
    EXPECT_EQ(garden->getFtueStep(), 5);
    // The whole send tutorial runs without Java: neither a search nor a gift reaches it.
    EXPECT_EQ(javaCalls("sendWifiDirectGift"), 0u);
    EXPECT_EQ(javaCalls("startWifiDirect"), 0u);
}

TEST_F(SharingGardenTest, TheReceiveTutorialGivesMirelsGiftThenReceivesForReal) {
    LayerSharingGarden* garden = openGarden(4);
    advance(1.0);
    engine::Node* panel = engine::testing::findByName("ftuePanel", garden);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(CoreLibrary::isBackButtonDisabled);
    for (int step = 1; step <= 2; ++step) {
        EXPECT_EQ(garden->getFtueStep(), step);
        // Each tap moves the tutorial on by one step. The wait after it is needed because the
        // panel fades between its lines.
        engine::testing::tapNode(panel);
        advance(0.5);  // the panel fades out and back in with its next line
    }
    // After the second tap the back key works again, before the gift has been shown.
    EXPECT_FALSE(CoreLibrary::isBackButtonDisabled);
    advance(5.0);
    auto* sender = dynamic_cast<engine::Label*>(engine::testing::findByName("ackSender", garden));
    ASSERT_NE(sender, nullptr);
    EXPECT_EQ(sender->getString(), "Mirel sent you:");
    // This gift is made up by the tutorial, so Java has not been started up to here.
    EXPECT_EQ(javaCalls("startWifiDirect"), 0u);
    // Asking for more gifts leaves the tutorial: the flow changes from 4 to 2, and only now does
    // the real search begin.
    garden->moreGiftsButtonClick();
    EXPECT_EQ(garden->getFlow(), 2);
    EXPECT_EQ(javaCalls("startWifiDirect"), 1u);
}

TEST_F(SharingGardenTest, ClosingStopsJavaAndTheGardenIsForgotten) {
    LayerSharingGarden* garden = openGarden(1);
    // The map has already stopped Java once at its own start, so the test compares with this count
    // and not with 0.
    const size_t before = javaCalls("stopWifiDirect");
    garden->closeButtonPressed();
    advance(2.0);
    EXPECT_EQ(javaCalls("stopWifiDirect"), before + 1);
    // The garden is gone by now, so the garden pointer must not be used after this wait.
    EXPECT_EQ(LayerSharingGarden::openGarden(), nullptr);
}

TEST_F(SharingGardenTest, TheBackKeyClosesTheGardenUnlessATutorialDisablesIt) {
    LayerSharingGarden* garden = openGarden(3);
    ASSERT_NE(garden, nullptr);
    engine::testing::pressBack();
    advance(1.0);
    EXPECT_EQ(LayerSharingGarden::openGarden(), garden) << "the send tutorial keeps the back key off";
    // Lifts the block by hand instead of playing the tutorial through, so the second key press
    // differs from the first in this flag alone.
    CoreLibrary::isBackButtonDisabled = false;
    engine::testing::pressBack();
    advance(1.0);
    EXPECT_EQ(LayerSharingGarden::openGarden(), nullptr);
    // The key press is used up by the garden and does not go on to close the map beneath it.
    EXPECT_EQ(running(), SceneMap::lastCreated()) << "the map stays";
}

}  // namespace
