/*
 * Checks the friend picker used to ask for lives: who is listed, how high the scroll area gets,
 * how taps change the selection and what a send puts on the wire. A test calls friends(n) first,
 * then sets last gift times in ContactsManager, then opens the picker, which leaves out friends
 * asked too recently. Taps and selection work by position in that filtered list, not by friend id.
 * Sending turns the selection into one batch request and stamps each asked friend with the current
 * time.
 */
#include <gtest/gtest.h>

#include "engine/base/Rect.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Button.h"
#include "game/core/ContactsManager.h"
#include "game/core/GiftManager.h"
#include "game/social/LayerMultiFriendSelector.h"
#include "support/Finger.h"
#include "tests/game/utils/AssetFolder.h"
#include "tests/game/utils/ScreenProbes.h"
#include "support/Finger.h"
#include "tests/services/ServicesFixture.h"

namespace {

// Used both for the route and for finding the recorded requests, so the two always agree on the
// path, double slash at the front included.
constexpr const char kBatch[] = "//messaging/v1/app/7213390/channel/pn/batchsend";

// Player 100 with Facebook friends fb-1 .. fb-n, each player 1 .. n.
class LayerMultiFriendSelectorTest : public velmora_test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        player()->setPlayerId("100");
        player()->setFbLoginConnected(true);
        server.route("POST", kBatch, {200, "{}"});
    }
    // Builds four JSON texts in one pass, linking fb-i to q-number i and on to player i. For n = 2
    // the map text ends up as {"fb-1":{"18":"q1"},"fb-2":{"18":"q2"}}; the closing brackets are
    // added only after the loop.
    void friends(int n) {
        ContactsManager* contacts = ContactsManager::getInstance();
        std::string data = R"({"data":[)", map = "{", uids = R"({"uids":[)", list = R"({"list":[)";
        for (int i = 1; i <= n; ++i) {
            // The separator is empty for the first entry, which keeps a leading comma out of the
            // JSON.
            const std::string id = std::to_string(i), sep = i > 1 ? "," : "";
            data += sep + R"({"id":"fb-)" + id + R"(","name":"F)" + id + "\"}";
            map += sep + R"("fb-)" + id + R"(":{"18":"q)" + id + "\"}";
            uids += sep + R"("fb-)" + id + "\"";
            list += sep + R"({"networkId":{"qid":"q)" + id + R"("},"playerIds":{"7213390":{"q)" + id +
                    R"(":{"playerId":")" + id + "\"}}}}";
        }
        contacts->updateFbFriends(data + "]}");
        contacts->onGetAccKitIdQidMappingSuccess(map + "}", uids + "]}");
        contacts->onFetchPlayerIdSuccess(list + "]}", "");
        ASSERT_TRUE(settle());
        // The clock is set last, so a test starts from kNow and can compare times to the second.
        setNow(kNow);
    }
    LayerMultiFriendSelector* open() {
        LayerMultiFriendSelector* picker = LayerMultiFriendSelector::create(MFS_BUY_LIVES);
        picker->init();
        return picker;
    }
};

TEST_F(LayerMultiFriendSelectorTest, AFriendAskedWithinADayIsNotListed) {
    friends(3);
    // A day is 86400 s. fb-1 was asked 86399 s ago, one second inside it, and is left out; fb-2 at
    // 86401 s is just past it and is listed, as is fb-3, who has no stamp.
    ContactsManager::getInstance()->setLastGiftTS("fb-1", now() - 86399);
    ContactsManager::getInstance()->setLastGiftTS("fb-2", now() - 86401);
    auto listed = open()->selectableFriends();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].fbId, "fb-2");
    EXPECT_EQ(listed[1].fbId, "fb-3");
}

TEST_F(LayerMultiFriendSelectorTest, TheScrollHeightFitsEverySelectableFriend) {
    friends(5);
    // Stamping fb-5 hides it and leaves four friends; setting the stamp back to 0 makes it
    // selectable again for the second picker.
    ContactsManager::getInstance()->setLastGiftTS("fb-5", now());
    LayerMultiFriendSelector* four = open();
    ContactsManager::getInstance()->setLastGiftTS("fb-5", 0);
    LayerMultiFriendSelector* five = open();
    // Guards the next check, which would also hold if both heights were 0.
    ASSERT_GT(four->scrollInnerHeight(), 0.f);
    // Two friends share a row: four need 2 rows and five need 3, and 3 / 2 = 1.5.
    EXPECT_FLOAT_EQ(five->scrollInnerHeight(), four->scrollInnerHeight() * 1.5f);  // 3 rows, not 2
}

TEST_F(LayerMultiFriendSelectorTest, TappingTogglesTheSelectionAndItsButtons) {
    friends(2);
    LayerMultiFriendSelector* picker = open();
    picker->userTapped(nullptr, 1);
    EXPECT_EQ(picker->selection(), (std::vector<bool>{false, true}));
    // Each friend has two buttons, of which one is visible at a time; a tap swaps them along with
    // the selection flag.
    EXPECT_TRUE(picker->selectedButtons()[1]->isVisible());
    EXPECT_FALSE(picker->addButtons()[1]->isVisible());
    picker->userTapped(nullptr, 1);
    EXPECT_EQ(picker->selection(), (std::vector<bool>{false, false}));
    EXPECT_TRUE(picker->addButtons()[1]->isVisible());
    // With two friends the valid positions are 0 and 1, so the handler has to check the index
    // before it uses it.
    picker->userTapped(nullptr, 7);  // out of range: nothing
}

TEST_F(LayerMultiFriendSelectorTest, AskSendsRequestsToTheSelectedFriendsOnly) {
    friends(3);
    // Friend 2 gets a route as well, although nobody selects that friend.
    for (int i = 1; i <= 3; ++i)
        server.route("PUT", "/storage/v1/app/7213390/appendBlob/social_gifting/user/" + std::to_string(i), {200, "{}"});
    LayerMultiFriendSelector* picker = open();
    ASSERT_NE(picker->askButton(), nullptr);
    // Positions 0 and 2 are fb-1 and fb-3, which is why players 1 and 3 are expected in the batch.
    picker->userTapped(nullptr, 0);
    picker->userTapped(nullptr, 2);
    picker->giftingSendAsk(nullptr);
    picker->giftingSendAsk(nullptr);  // a second tap
    ASSERT_TRUE(settle());
    auto pushes = requestsTo(kBatch);
    ASSERT_EQ(pushes.size(), 1u);
    auto batch = parse(pushes[0].body);
    ASSERT_EQ(batch.Size(), 2u);
    // The qid field of the batch carries the player id as a number, not the "q1" text from the
    // contact data.
    EXPECT_EQ(batch[0]["qid"].GetInt64(), 1);
    EXPECT_EQ(batch[1]["qid"].GetInt64(), 3);
    // The stamp is what keeps an asked friend out of the list for the next day; fb-2 was not asked
    // and stays at 0.
    EXPECT_EQ(ContactsManager::getInstance()->getLastGiftTS("fb-3"), now());
    EXPECT_EQ(ContactsManager::getInstance()->getLastGiftTS("fb-2"), 0);
}

TEST_F(LayerMultiFriendSelectorTest, AnEmptySelectionSendsNoBatch) {
    friends(1);
    // Counted after friends() has settled but before open(), so a request caused by opening the
    // picker would fail the test too.
    size_t before = server.requestCount();
    open()->giftingSendAsk(nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.requestCount(), before);
}

TEST_F(LayerMultiFriendSelectorTest, NoSelectableFriendShowsInviteInsteadOfAsk) {
    friends(1);
    ContactsManager::getInstance()->setLastGiftTS("fb-1", now());
    LayerMultiFriendSelector* picker = open();
    // The ask button is not created at all in this case, so code that uses askButton() must expect
    // null.
    EXPECT_EQ(picker->askButton(), nullptr);
    EXPECT_NE(picker->inviteButton(), nullptr);
}

}  // namespace

namespace {

TEST_F(LayerMultiFriendSelectorTest, TheListLiesOnItsBackgroundAndAFriendIsPickedByATap) {
    friends(2);
    // The panel's pictures at their sizes.
    AssetFolder pictures(tempDir());
    pictures.writePicture("bg/mfs/beige_container.png", 900, 1250);
    pictures.writePicture("bg/mfs/Container_name.png", 420, 150);
    LayerMultiFriendSelector* picker = open();
    screen_probes::slideInOverAScene(picker);
    const engine::Rect background = screen_probes::listBackground(picker);
    ASSERT_EQ(picker->addButtons().size(), 2u);
    // The second friend is tapped, so the expected {false, true} also shows that the tap reached
    // the right entry and not the first one.
    engine::ui::Button* add = picker->addButtons()[1];
    const engine::Vec2 at = engine::testing::worldCenter(add);
    ASSERT_TRUE(background.containsPoint(at)) << "add at " << at.x << ", " << at.y;
    ASSERT_TRUE(velmora_test::tap(add));
    EXPECT_EQ(picker->selection(), (std::vector<bool>{false, true}));
}

}  // namespace
