/*
 * Builds a message inbox over the shared GiftManager queue and contact list, then reads back its
 * rows and label texts, or presses a row and looks at the queue and the player's lives. The tests
 * set lives, login state and messages before open(), so the rows they check come from a state that
 * is already complete. Most of them call giftButtonClick() directly; the last one shows the panel
 * over a scene and uses a real tap.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/Rect.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Button.h"
#include "game/core/ContactsManager.h"
#include "game/core/GiftManager.h"
#include "game/social/LayerMessageBox.h"
#include "support/Finger.h"
#include "tests/game/utils/AssetFolder.h"
#include "tests/game/utils/ScreenProbes.h"
#include "support/Finger.h"
#include "tests/services/ServicesFixture.h"

namespace {

// Walks depth first, a parent before its children. The root must not be null, since its children
// are read without a check.
void visit(engine::Node* node, const std::function<void(engine::Node*)>& fn) {
    fn(node);
    for (engine::Node* child : node->getChildren()) visit(child, fn);
}

// Visibility is not looked at, so the text of a hidden label is collected too.
std::vector<std::string> texts(engine::Node* root) {
    std::vector<std::string> out;
    visit(root, [&](engine::Node* n) {
        if (auto* label = dynamic_cast<engine::Label*>(n)) out.push_back(label->getString());
    });
    return out;
}

// Compares whole strings, so an expected text must carry the same padding spaces and line breaks
// as the label.
bool has(const std::vector<std::string>& all, const std::string& text) {
    for (const auto& t : all)
        if (t == text) return true;
    return false;
}

// The inbox of player 100, whose friend fb-12 ("Twelve Long") is player 12.
class LayerMessageBoxTest : public velmora_test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        player()->setPlayerId("100");
        player()->setFbLoginConnected(true);
        ContactsManager* contacts = ContactsManager::getInstance();
        // The three calls form one chain, fb-12 to q12 to player 12, each using an id that the one
        // before introduced.
        contacts->updateFbFriends(R"({"data":[{"id":"fb-12","name":"Twelve Long"}]})");
        contacts->onGetAccKitIdQidMappingSuccess(R"({"fb-12":{"18":"q12"}})", R"({"uids":["fb-12"]})");
        contacts->onFetchPlayerIdSuccess(
            R"({"list":[{"networkId":{"qid":"q12"},"playerIds":{"7213390":{"q12":{"playerId":"12"}}}}]})", "");
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so no test runs on
        // half-built contacts.
        ASSERT_TRUE(settle());
    }
    LayerMessageBox* open() {
        LayerMessageBox* inbox = LayerMessageBox::create();
        inbox->init();
        return inbox;
    }
    // Kind 0 is a friend asking for a life and kind 1 is a life the friend sent; the tests below
    // rely on the order of their add() calls to know which row is which.
    void add(int kind) { GiftManager::getInstance()->addGiftMessage(GiftTemplate(kind, 1, "fb-12", player()->getMessageId())); }
};

TEST_F(LayerMessageBoxTest, NoMessagesSaysSo) {
    auto all = texts(open());
    EXPECT_TRUE(has(all, "You don't have any new\nmessages!"));
    EXPECT_TRUE(has(all, "  Messages  "));
}

TEST_F(LayerMessageBoxTest, OneRowPerMessageWithTheShortNameAndTheAction) {
    add(0);
    add(1);
    LayerMessageBox* inbox = open();
    ASSERT_EQ(inbox->rowButtons().size(), 2u);
    EXPECT_EQ(inbox->rowButtons()[0]->getActionTag(), 0);
    EXPECT_EQ(inbox->rowButtons()[1]->getActionTag(), 1);
    auto all = texts(inbox);
    // "Twelve Long" is expected cut down to its first word with the space after it still there.
    EXPECT_TRUE(has(all, "Twelve "));
    EXPECT_TRUE(has(all, "Is asking for a Life"));
    EXPECT_TRUE(has(all, "Sent you a life"));
    EXPECT_TRUE(has(all, "Invite"));
    bool placeholder = false;
    // The |= keeps a match found early from being overwritten by the nodes visited later.
    visit(inbox, [&](engine::Node* n) { placeholder |= n->getName() == "placeholder"; });
    EXPECT_TRUE(placeholder);  // no picture stored
}

TEST_F(LayerMessageBoxTest, WithFullLivesGiftsCannotBeCollectedButRequestsCanBeAnswered) {
    player()->setLife(player()->getMaxLife(), true);
    // The gift goes in first, so row 0 is the gift and row 1 the request.
    add(1);
    add(0);
    LayerMessageBox* inbox = open();
    EXPECT_FALSE(inbox->rowButtons()[0]->isEnabled());
    EXPECT_TRUE(inbox->rowButtons()[1]->isEnabled());
}

TEST_F(LayerMessageBoxTest, CollectingTheLastMissingLifeDisablesTheOtherGifts) {
    // One life short of the maximum: the first gift fills the lives, which leaves the second gift
    // with nothing to add.
    player()->setLife(player()->getMaxLife() - 1, true);
    add(1);
    add(1);
    LayerMessageBox* inbox = open();
    ASSERT_TRUE(inbox->rowButtons()[1]->isEnabled());
    // Held as a copy, because the click takes this message out of the list, which shrinks from two
    // entries to one.
    GiftTemplate first = GiftManager::getInstance()->getMessages()[0];
    inbox->giftButtonClick(inbox->rowButtons()[0], 0, first);
    EXPECT_TRUE(player()->isLifeFull());
    // A collected row is hidden, not removed, so the indexes of the other rows stay the same.
    EXPECT_FALSE(inbox->rowButtons()[0]->isVisible());
    EXPECT_FALSE(inbox->rowButtons()[1]->isEnabled());
    EXPECT_EQ(GiftManager::getInstance()->getMessages().size(), 1u);
}

TEST_F(LayerMessageBoxTest, SendingALifeAnswersTheRequestOnce) {
    // The path ends in 12, the player id that SetUp() tied to fb-12, so this route also checks the
    // lookup from Facebook id to player id.
    server.route("PUT", "/storage/v1/app/7213390/appendBlob/social_gifting/user/12", {200, "{}"});
    add(0);
    LayerMessageBox* inbox = open();
    GiftTemplate request = GiftManager::getInstance()->getMessages()[0];
    inbox->giftButtonClick(inbox->rowButtons()[0], 0, request);
    inbox->giftButtonClick(inbox->rowButtons()[0], 0, request);  // a second tap
    ASSERT_TRUE(settle());
    EXPECT_EQ(requestsTo("/storage/v1/app/7213390/appendBlob/social_gifting/user/12").size(), 1u);
    EXPECT_TRUE(GiftManager::getInstance()->getMessages().empty());
}

TEST_F(LayerMessageBoxTest, APlayerNotOnFacebookIsOfferedTheLogin) {
    // Login is switched off after SetUp() switched it on. The queued gift then gets no row, and
    // the login button's text appears instead.
    player()->setFbLoginConnected(false);
    add(1);
    LayerMessageBox* inbox = open();
    EXPECT_TRUE(inbox->rowButtons().empty());
    EXPECT_TRUE(has(texts(inbox), "     Login   "));
}

}  // namespace

namespace {

// Adds nothing to the fixture; it only gives the on-screen test a suite name of its own.
class LayerMessageBoxOnScreenTest : public LayerMessageBoxTest {};

TEST_F(LayerMessageBoxOnScreenTest, TheListLiesOnItsBackgroundAndAGiftIsCollectedByATap) {
    player()->setLife(player()->getMaxLife() - 1, true);
    add(1);
    // The panel's pictures at their sizes.
    AssetFolder pictures(tempDir());
    pictures.writePicture("bg/mfs/beige_container.png", 900, 1250);
    pictures.writePicture("bg/mfs/Container_large.png", 850, 200);
    LayerMessageBox* inbox = open();
    screen_probes::slideInOverAScene(inbox);
    const engine::Rect background = screen_probes::listBackground(inbox);
    ASSERT_EQ(inbox->rowButtons().size(), 1u);
    engine::ui::Button* collect = inbox->rowButtons()[0];
    const engine::Vec2 at = engine::testing::worldCenter(collect);
    // Checked before the tap, so that a misplaced row fails with its coordinates and not merely as
    // a tap without effect.
    ASSERT_TRUE(background.containsPoint(at)) << "Collect at " << at.x << ", " << at.y;
    ASSERT_TRUE(velmora_test::tap(collect));
    EXPECT_TRUE(player()->isLifeFull());
    EXPECT_TRUE(GiftManager::getInstance()->getMessages().empty());
}

}  // namespace
