/*
 * Tests how friends ask each other for lives and send them. Messages arrive as a text blob stored
 * on the server under the player's id, are parsed into a list, and are then answered, collected or
 * deleted. Outgoing messages are appended to the friend's own blob and announced by a push. The
 * fixture's fake server records the requests, so a test first routes an answer, then acts, calls
 * settle() and inspects what was sent.
 */
#include <gtest/gtest.h>

#include "game/core/ContactsManager.h"
#include "game/core/GiftManager.h"
#include "tests/services/ServicesFixture.h"

namespace {

constexpr const char kBatch[] = "//messaging/v1/app/7213390/channel/pn/batchsend";

// Both directions use this path: a sender appends to the friend's blob with PUT, and the owner
// reads the own blob with GET.
std::string blobPath(const std::string& player) {
    return "/storage/v1/app/7213390/appendBlob/social_gifting/user/" + player;
}

// A Facebook-connected player 100 whose friends fb-12, fb-34 and fb-56 are
// players 12, 34 and 56; fb-77 is a friend with no known player id.
class GiftManagerTest : public velmora_test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        player()->setPlayerId("100");
        player()->setPlayerName("Me");
        player()->setFbLoginConnected(true);
        // Three answers are fed in to build a chain of ids, for example fb-12 to q12 to player 12.
        // fb-77 is left out of the second and third, so it stays a friend who cannot be reached.
        ContactsManager* contacts = ContactsManager::getInstance();
        contacts->updateFbFriends(R"({"data":[{"id":"fb-12"},{"id":"fb-34"},{"id":"fb-56"},{"id":"fb-77"}]})");
        contacts->onGetAccKitIdQidMappingSuccess(
            R"({"fb-12":{"18":"q12"},"fb-34":{"18":"q34"},"fb-56":{"18":"q56"}})",
            R"({"uids":["fb-12","fb-34","fb-56"]})");
        std::string list = R"({"list":[)";
        // The comma is left out before the id that begins with 1, which is the first one. Another
        // id beginning with 1 further on would break the JSON.
        for (const char* id : {"12", "34", "56"})
            list += std::string(id[0] == '1' ? "" : ",") + R"({"networkId":{"qid":"q)" + id +
                    R"("},"playerIds":{"7213390":{"q)" + id + R"(":{"playerId":")" + id + "\"}}}}";
        contacts->onFetchPlayerIdSuccess(list + "]}", "");
        ASSERT_EQ(contacts->getPlayerIdForQid("q34"), "34");
        server.route("POST", kBatch, {200, "{}"});
        ASSERT_TRUE(settle());  // the friends' own mapping request
        // Taken after settle(), so that requests caused by the set-up are not counted as sent by a
        // test.
        baseline_ = server.requestCount();
    }
    size_t sentSinceSetUp() const { return server.requestCount() - baseline_; }
    size_t baseline_ = 0;
    GiftManager* gifts() { return GiftManager::getInstance(); }
    // Wraps a blob in the server's answer, keyed by player id 100. An answer under another
    // player's id is ignored.
    static std::string blobAnswer(const std::string& blob) {
        return R"({"data":{"social_gifting":{"100":{"data":{"cas":"1","blob":")" + blob + "\"}}}}}";
    }
    void read(const std::string& blob) { gifts()->onRequestMessagesSuccess(blobAnswer(blob), ""); }
};

TEST_F(GiftManagerTest, TheBlobsRequestsAndGiftsArriveInOrder) {
    // An entry is sender player id, kind and gift type, ended by a comma. So 12-0-1 is a request
    // (kind 0) from player 12, and 34-1-1 is a gift (kind 1) from player 34.
    read("12-0-1,34-1-1,");
    auto messages = gifts()->getMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].kind, 0);
    EXPECT_EQ(messages[0].friendId, "fb-12");
    EXPECT_EQ(messages[1].kind, 1);
    EXPECT_EQ(messages[1].friendId, "fb-34");
    EXPECT_EQ(messages[1].giftType, 1);
    EXPECT_NE(messages[0].messageId, messages[1].messageId);
}

TEST_F(GiftManagerTest, OnlyWellFormedEntriesAreTaken) {
    // The rejected entries have, in turn, too few fields, an unknown kind, a sender that is no
    // number, too many fields, an empty sender, an empty kind and a type that is no number. 99-1-1
    // is well formed and is kept, although no friend has that player id.
    read("12-0,12-2-1,abc-0-1,12-0-1-5,-0-1,12--1,12-1-x,99-1-1,,56-0-1,");
    auto messages = gifts()->getMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].friendId, "");  // a sender not among the friends
    EXPECT_EQ(messages[0].kind, 1);
    EXPECT_EQ(messages[1].friendId, "fb-56");
}

TEST_F(GiftManagerTest, AnAnswerOfAnotherShapeChangesNothing) {
    read("12-0-1,");
    // The bodies are an empty text, an array, data without the gifting part, another player's blob
    // and a blob that is no string. The message read before them must survive.
    for (const char* body : {"", "[]", R"({"data":{}})", R"({"data":{"social_gifting":{"999":{"data":{"blob":"34-1-1,"}}}}})",
                             R"({"data":{"social_gifting":{"100":{"data":{"blob":5}}}}})"})
        gifts()->onRequestMessagesSuccess(body, "");
    EXPECT_EQ(gifts()->getMessages().size(), 1u);
}

TEST_F(GiftManagerTest, TwelveGiftsAndThreeRequestsKeepTheRequestsAndTheFirstTenGifts) {
    ContactsManager* contacts = ContactsManager::getInstance();
    // Stamps other than 0 are set first, so that the reset checked at the end can be seen.
    contacts->setLastGiftTS("fb-56", 5000);
    contacts->setLastGiftTS("fb-34", 5000);
    std::string blob;
    // Ten gifts from player 12 fill the limit. Of the five entries after them, the three requests
    // are kept and the gifts from 56 and 34 are dropped, which leaves 10 + 3 = 13 messages.
    for (int i = 0; i < 10; ++i) blob += "12-1-1,";
    blob += "34-0-1,56-1-1,34-0-1,34-1-1,12-0-1,";
    read(blob);
    auto messages = gifts()->getMessages();
    ASSERT_EQ(messages.size(), 13u);
    int requests = 0, kept = 0;
    for (const auto& m : messages) (m.kind == 0 ? requests : kept)++;
    EXPECT_EQ(requests, 3);
    EXPECT_EQ(kept, 10);
    for (const auto& m : messages) {
        if (m.kind == 1) {
            EXPECT_EQ(m.friendId, "fb-12");
        }
    }
    // The two friends whose gifts were dropped still have their stamps cleared.
    EXPECT_EQ(contacts->getLastGiftTS("fb-56"), 0);
    EXPECT_EQ(contacts->getLastGiftTS("fb-34"), 0);
}

TEST_F(GiftManagerTest, AnsweringARequestSendsALifeAndRemovesIt) {
    server.route("PUT", blobPath("12"), {200, "{}"});
    read("12-0-1,34-1-1,");
    // A copy is taken because sendGift removes the request from the manager's list.
    GiftTemplate request = gifts()->getMessages()[0];
    gifts()->sendGift(request);
    ASSERT_TRUE(settle());
    auto appended = requestsTo(blobPath("12"));
    ASSERT_EQ(appended.size(), 1u);
    // The answer names player 100 as the sender and has kind 1, a gift.
    EXPECT_EQ(parse(appended[0].body)["payload"]["value"].GetString(), std::string("100-1-1,"));
    auto pushes = requestsTo(kBatch);
    ASSERT_EQ(pushes.size(), 1u);
    auto batch = parse(pushes[0].body);
    // The qid field of the push carries the player id as a number, not the mapped text q12.
    EXPECT_EQ(batch[0]["qid"].GetInt64(), 12);
    EXPECT_EQ(batch[0]["template_id"].GetInt(), GiftManager::kGiftTemplateId);
    auto left = gifts()->getMessages();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].kind, 1);
}

TEST_F(GiftManagerTest, ARequestFromAFriendWithoutAPlayerIdStaysUnanswered) {
    gifts()->addGiftMessage(GiftTemplate(0, 1, "fb-77", player()->getMessageId()));
    // Without a player id there is no blob to append to, so nothing goes out and the request stays
    // in the list for later.
    gifts()->sendGift(gifts()->getMessages()[0]);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sentSinceSetUp(), 0u);
    EXPECT_EQ(gifts()->getMessages().size(), 1u);
}

TEST_F(GiftManagerTest, AskingSkipsUnknownFriendsAndStampsOnlyStoredRequests) {
    server.route("PUT", blobPath("12"), {200, "{}"});
    // This append fails on purpose. The push still goes to both 12 and 34, but the time stamp is
    // set just for the friend whose request was stored.
    server.route("PUT", blobPath("34"), {500, "{}"});
    gifts()->batchRequestGifts({GiftTemplate(0, 1, "fb-12", 0), GiftTemplate(0, 1, "fb-77", 0),
                                GiftTemplate(0, 1, "fb-34", 0)});
    ASSERT_TRUE(settle());
    EXPECT_EQ(parse(requestsTo(blobPath("12"))[0].body)["payload"]["value"].GetString(), std::string("100-0-1,"));
    auto pushes = requestsTo(kBatch);
    ASSERT_EQ(pushes.size(), 1u);
    auto batch = parse(pushes[0].body);
    ASSERT_EQ(batch.Size(), 2u);
    EXPECT_EQ(batch[0]["template_id"].GetInt(), GiftManager::kRequestTemplateId);
    EXPECT_STREQ(batch[0]["params"]["name"].GetString(), "Me");
    ContactsManager* contacts = ContactsManager::getInstance();
    EXPECT_EQ(contacts->getLastGiftTS("fb-12"), now());
    EXPECT_EQ(contacts->getLastGiftTS("fb-34"), 0);  // the append failed
    EXPECT_EQ(contacts->getLastGiftTS("fb-77"), 0);
}

TEST_F(GiftManagerTest, AnEmptySelectionSendsNothing) {
    gifts()->batchRequestGifts({});
    // The list is not empty here, but its single friend has no player id, so nothing is left to
    // send once that friend is skipped.
    gifts()->batchRequestGifts({GiftTemplate(0, 1, "fb-77", 0)});
    ASSERT_TRUE(settle());
    EXPECT_EQ(sentSinceSetUp(), 0u);
}

TEST_F(GiftManagerTest, CollectingAGiftAddsALifeAndARequestIsNotCollected) {
    player()->setLife(2, true);
    read("12-0-1,34-1-1,");
    auto messages = gifts()->getMessages();
    // Passing a request to acceptGift changes neither the lives nor the list.
    gifts()->acceptGift(messages[0]);
    EXPECT_EQ(player()->getLivesLeft(), 2);
    EXPECT_EQ(gifts()->getMessages().size(), 2u);
    gifts()->acceptGift(messages[1]);
    EXPECT_EQ(player()->getLivesLeft(), 3);
    ASSERT_EQ(gifts()->getMessages().size(), 1u);
    EXPECT_EQ(gifts()->getMessages()[0].kind, 0);
}

TEST_F(GiftManagerTest, AFriendMayBeAskedAgainAfterADay) {
    // The wait must be exceeded: exactly 86400 seconds, one day, is still too soon, and 86401 is
    // enough.
    struct Case {
        int secondsAgo;
        bool may;
    } cases[] = {{86399, false}, {86400, false}, {86401, true}};
    setNow(kNow);  // whole seconds: the set-up's frames moved the clock on
    for (const Case& c : cases) {
        FBContact contact;
        contact.lastgiftts = now() - c.secondsAgo;
        EXPECT_EQ(GiftManager::canSendGift(contact, 1), c.may) << c.secondsAgo;
    }
}

TEST_F(GiftManagerTest, DeletingRemovesTheLastMessageOfThatIdOnly) {
    // Messages a and c share id 7. The later one, c, is the one removed, and the unknown id 42
    // changes nothing.
    gifts()->addGiftMessage(GiftTemplate(0, 1, "a", 7));
    gifts()->addGiftMessage(GiftTemplate(1, 1, "b", 8));
    gifts()->addGiftMessage(GiftTemplate(1, 1, "c", 7));
    gifts()->deleteGiftMessage(7);
    gifts()->deleteGiftMessage(42);
    auto left = gifts()->getMessages();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].friendId, "a");
    EXPECT_EQ(left[1].friendId, "b");
}

TEST_F(GiftManagerTest, ThePollerReadsAndEmptiesTheBlobEvery30Seconds) {
    server.route("GET", blobPath("100"), {200, blobAnswer("12-0-1,")});
    ASSERT_TRUE(gifts()->isPolling());
    advance(29);
    EXPECT_TRUE(requestsTo(blobPath("100")).empty());
    // Brings the total to 30.1 seconds, just past the polling interval.
    advance(1.1);
    ASSERT_TRUE(settle());
    auto reads = requestsTo(blobPath("100"));
    ASSERT_EQ(reads.size(), 1u);
    // The read also empties the blob on the server, so the same messages are not delivered again
    // by the next poll.
    EXPECT_NE(reads[0].target.find("delete-on-get=true"), std::string::npos);
    EXPECT_EQ(gifts()->getMessages().size(), 1u);
}

TEST_F(GiftManagerTest, MessagesAreSavedWithThePlayer) {
    read("12-0-1,34-1-1,");
    // The messages are stored with the player's data, so it has to be saved before the restart. No
    // blob is read afterwards, so the two messages found come from the save.
    player()->persistData(false);
    restart();
    player()->setFbLoginConnected(true);
    auto messages = gifts()->getMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].kind, 0);
    EXPECT_EQ(messages[1].kind, 1);
}

TEST_F(GiftManagerTest, NoPollerWithoutFacebookLogin) {
    // Drops an existing manager, so that the next gifts() call creates one while the player is not
    // connected to Facebook.
    GiftManager::destroyInstance();
    player()->setFbLoginConnected(false);
    EXPECT_FALSE(gifts()->isPolling());
}

}  // namespace
