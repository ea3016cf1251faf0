// The level frame: its layout with and without the friends' strip, the
// fetch condition, and the friends' cards drawn from recorded answers.
#include "game/layers/LayerBigIntroOutroFrame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture2D.h"
#include "engine/testing/Testing.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/layers/IntroOutroFixture.h"
#include "services/Base64.h"

namespace {

using Entry = LayerBigIntroOutroFrame::Entry;

// Passes the length explicitly, so the zero bytes inside a PNG header are encoded too instead of
// ending the data.
std::string b64(const std::string& bytes) {
    return base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned>(bytes.size()));
}
using engine::Vec2;

class FrameTest : public velmora_test::IntroOutroTest {
protected:
    // init reads the level, the leaderboard switch, the login and the connection, so a test must
    // set these before calling build.
    LayerBigIntroOutroFrame* build() {
        LayerBigIntroOutroFrame* frame = LayerBigIntroOutroFrame::create();
        EXPECT_TRUE(frame->init());
        scene->addChild(frame);
        frame->setContentSize(engine::Size(1080.f, 1920.f));
        return frame;
    }
    void login() { player->setFbLoginConnected(true); }

    // The cards in order: (name, score text, avatar).
    struct Card {
        std::string name, score, rank;
        engine::Sprite* avatar;
    };
    // Reads the cards back from the node tree, so the tests check what is drawn and not the
    // ranking's own data. Before a strip has been drawn there is no scroll view, and the list is
    // empty.
    static std::vector<Card> cards(LayerBigIntroOutroFrame* frame) {
        std::vector<Card> out;
        if (frame->getScrollView() == nullptr) return out;
        for (int i = 0; i < 20; ++i) {
            auto* avatar = static_cast<engine::Sprite*>(
                frame->getScrollView()->getInnerContainer()->getChildByTag(LayerBigIntroOutroFrame::kCardTagBase + i));
            // Tags may have gaps, because an entry with score 0 keeps its place but gets no card;
            // the search goes on past them.
            if (avatar == nullptr) continue;
            Card card{"", "", "", avatar};
            for (engine::Node* child : avatar->getChildren()) {
                // Labels directly on the avatar are the name and the score, told apart by height:
                // above -0.3 is the name, lower is the score. The rank is a label inside another
                // child, so a child that is no label is searched one level deeper.
                auto* label = dynamic_cast<engine::Label*>(child);
                if (label == nullptr) {
                    if (auto* rank = dynamic_cast<engine::Label*>(
                            child->getChildren().empty() ? nullptr : child->getChildren()[0]))
                        card.rank = rank->getString();
                    continue;
                }
                (label->getPositionNormalized().y > -0.3f ? card.name : card.score) = label->getString();
            }
            out.push_back(card);
        }
        return out;
    }
    // The default level is the one the fixture chooses; an answer keyed by another level gives the
    // frame no entries.
    static std::string answer(const std::string& levelBody, int level = 5) {
        return "{\"data\":{\"perm---level-" + std::to_string(level) + "\":" + levelBody + "}}";
    }
};

TEST_F(FrameTest, WithTheStripOnALoggedInPlayerTheFetchStartsAndTheFramePictureSitsHigher) {
    login();
    setOnline(true);
    LayerBigIntroOutroFrame* frame = build();
    // The fixture clears this flag before each test, so it can only be true here because building
    // the frame started the fetch.
    EXPECT_TRUE(CoreLibrary::isLeaderboardAlive);
    EXPECT_FLOAT_EQ(frame->getFramePicture()->getPositionNormalized().y, 0.6f);
    EXPECT_EQ(frame->getLoginButton(), nullptr);
    EXPECT_EQ(engine::testing::findLabelContaining("connect", frame), nullptr);
    EXPECT_NE(engine::testing::findLabelContaining("Level 5", frame), nullptr);
}

TEST_F(FrameTest, FetchConditionAndStripContents) {
    struct Case {
        bool fetch, loggedIn, online;
        // The fetch needs the switch and a login but not a connection: the offline row still
        // expects it, together with the text asking to connect. The login offer appears with the
        // switch on and nobody logged in, and with the switch off the strip shows neither.
        bool fetched, loginOffer, offlineText;
    };
    const Case cases[] = {
        {false, true, true, false, false, false},  {false, false, true, false, false, false},
        {true, false, true, false, true, false},   {true, true, false, true, false, true},
        {true, true, true, true, false, false},
    };
    for (const Case& c : cases) {
        setLeaderboard(c.fetch);
        player->setFbLoginConnected(c.loggedIn);
        setOnline(c.online);
        // The flag is shared and a build can set it, so without clearing it the last row would
        // pass on the value left by the row before.
        CoreLibrary::isLeaderboardAlive = false;
        LayerBigIntroOutroFrame* frame = build();
        SCOPED_TRACE(testing::Message() << c.fetch << c.loggedIn << c.online);
        EXPECT_EQ(CoreLibrary::isLeaderboardAlive, c.fetched);
        EXPECT_EQ(frame->getLoginButton() != nullptr, c.loginOffer);
        EXPECT_EQ(engine::testing::findLabelContaining("Please connect", frame) != nullptr, c.offlineText);
        // The picture's height follows the switch alone: it makes room for the strip even when
        // that holds just a login button or a text.
        EXPECT_FLOAT_EQ(frame->getFramePicture()->getPositionNormalized().y, c.fetch ? 0.6f : 0.5f);
        frame->removeFromParent();
    }
}

TEST_F(FrameTest, LevelOneHasNoCloseButtonOtherLevelsDo) {
    CoreLibrary::currentLevel = 1;
    EXPECT_EQ(build()->getCloseButton(), nullptr);
    // The close button is decided when the frame is built, so the new level needs a new frame.
    CoreLibrary::currentLevel = 2;
    LayerBigIntroOutroFrame* frame = build();
    ASSERT_NE(frame->getCloseButton(), nullptr);
    EXPECT_EQ(frame->getCloseButton()->getParent(), frame->getFramePicture());
}

TEST_F(FrameTest, TheLoginButtonGoesAwayWhenPressed) {
    LayerBigIntroOutroFrame* frame = build();
    engine::ui::Button* button = frame->getLoginButton();
    ASSERT_NE(button, nullptr);
    // The press takes the button out of the tree, which may drop the last reference to it. Holding
    // one of our own keeps the button readable for the checks, and the release at the end balances
    // it.
    button->retain();
    frame->loginButtonPressed(button);
    EXPECT_EQ(button->getParent(), nullptr);
    EXPECT_EQ(frame->getLoginButton(), nullptr);
    button->release();
}

TEST_F(FrameTest, RanksFriendsWithThePlayerHighestFirst) {
    // Takes the friends' entries, the player's id and the local high score; 500 places the player
    // between 900 and 300.
    std::vector<Entry> ranked = LayerBigIntroOutroFrame::rankEntries({{"a", 300}, {"b", 900}}, "me", 500);
    EXPECT_EQ(ranked, (std::vector<Entry>{{"b", 900}, {"me", 500}, {"a", 300}}));
    // Equal scores keep the answer's order.
    ranked = LayerBigIntroOutroFrame::rankEntries({{"x", 100}, {"y", 400}, {"z", 100}, {"w", 100}}, "me", 0);
    // This also shows that a player whose high score is 0 is left out of the ranking.
    EXPECT_EQ(ranked, (std::vector<Entry>{{"y", 400}, {"x", 100}, {"z", 100}, {"w", 100}}));
    // The player's own id in the answer gives one card, with the local high score.
    ranked = LayerBigIntroOutroFrame::rankEntries({{"me", 200}, {"a", 300}}, "me", 700);
    // The local 700 replaces the answer's 200 before sorting; with 200 the player would rank below
    // the friend's 300.
    EXPECT_EQ(ranked, (std::vector<Entry>{{"me", 700}, {"a", 300}}));
}

TEST_F(FrameTest, ReadsOnlyValidEntriesOfTheLevel) {
    struct Case {
        std::string text;
        // The function's result: false as soon as something was unreadable, even when valid
        // entries were found. In the last row a text score, a fraction, a missing score and a bare
        // number are skipped, q5 is kept, and the result is still false.
        bool clean;
        std::vector<Entry> entries;
    };
    const std::vector<Case> cases = {
        {answer("{\"q1\":{\"score\":300},\"q2\":{\"score\":900}}"), true, {{"q1", 300}, {"q2", 900}}},
        {"not json", false, {}},
        {"[1,2]", false, {}},
        {"{\"other\":{}}", false, {}},
        {"{\"data\":[]}", false, {}},
        {"{\"data\":{\"perm---level-4\":{\"q\":{\"score\":1}}}}", false, {}},
        {"{\"data\":{\"perm---level-5\":[]}}", false, {}},
        {answer("{\"q1\":{\"score\":\"300\"},\"q2\":{\"score\":2.5},\"q3\":{},\"q4\":7,\"q5\":{\"score\":40}}"),
         false,
         {{"q5", 40}}},
    };
    for (const Case& c : cases) {
        std::vector<Entry> out;
        // Cleared for each row, because the count below must cover this one call.
        engine::LogCapture::clear();
        EXPECT_EQ(LayerBigIntroOutroFrame::parseLeaderboardEntries(c.text, 5, out), c.clean) << c.text;
        EXPECT_EQ(out, c.entries) << c.text;
        // One line per bad answer, not per bad entry: the last row has four unusable entries and
        // still logs once.
        EXPECT_EQ(engine::LogCapture::count("LayerBigIntroOutroFrame:"), c.clean ? 0u : 1u) << c.text;
    }
}

TEST_F(FrameTest, DrawsTheCardsOfARecordedAnswer) {
    player->setQid("me");
    // The player's card comes from this local score; the recorded answer does not contain the id
    // "me".
    player->checkAndSetHighScore(5, 500);
    LayerBigIntroOutroFrame* frame = build();
    frame->showLeaderboardData(answer("{\"f1\":{\"score\":300},\"f2\":{\"score\":900},\"f3\":{\"score\":0}}"), "");
    ASSERT_NE(frame->getScrollView(), nullptr);
    // Four entries, one of score 0: a slot in the width, no card.
    EXPECT_FLOAT_EQ(frame->getScrollView()->getInnerContainerSize().width, 720.f);
    std::vector<Card> shown = cards(frame);
    ASSERT_EQ(shown.size(), 3u);
    // The answer carries ids and scores but no names, so a friend is shown as "User" and the
    // player as "You".
    EXPECT_EQ(shown[0].name, "User");
    EXPECT_EQ(shown[0].score, "900");
    EXPECT_EQ(shown[1].name, "You");
    EXPECT_EQ(shown[1].score, "500");
    EXPECT_EQ(shown[2].score, "300");
    EXPECT_EQ(shown[0].rank, "1");
    EXPECT_EQ(shown[1].rank, "2");
    EXPECT_EQ(shown[2].rank, "3");
    // Friends without a picture get the default avatars by rank.
    EXPECT_EQ(shown[0].avatar->getTextureFile(), "bg/leaderboard/btn_2.png");
    // A card sits in the middle of its slot: 90 for the first, 90 + 2 x 180 = 450 for the third.
    EXPECT_FLOAT_EQ(shown[0].avatar->getPositionX(), 90.f);
    EXPECT_FLOAT_EQ(shown[2].avatar->getPositionX(), 450.f);
}

TEST_F(FrameTest, TheFifthCardGetsTheFirstDefaultAvatar) {
    LayerBigIntroOutroFrame* frame = build();
    frame->showLeaderboardData(answer("{\"a\":{\"score\":5},\"b\":{\"score\":4},\"c\":{\"score\":3},"
                                      "\"d\":{\"score\":2},\"e\":{\"score\":1}}"),
                               "");
    std::vector<Card> shown = cards(frame);
    ASSERT_EQ(shown.size(), 5u);
    // The first card uses btn_2, so the default pictures have wrapped round to btn_1 by the fifth.
    EXPECT_EQ(shown[4].avatar->getTextureFile(), "bg/leaderboard/btn_1.png");
}

TEST_F(FrameTest, ASecondAnswerDrawsNothingNew) {
    LayerBigIntroOutroFrame* frame = build();
    frame->showLeaderboardData(answer("{\"a\":{\"score\":5}}"), "");
    engine::ui::ScrollView* first = frame->getScrollView();
    frame->showLeaderboardData(answer("{\"a\":{\"score\":5},\"b\":{\"score\":9}}"), "");
    // The same scroll view and still one card: the second answer is dropped whole, even though its
    // new friend has a higher score.
    EXPECT_EQ(frame->getScrollView(), first);
    EXPECT_EQ(cards(frame).size(), 1u);
    EXPECT_TRUE(frame->isLeaderboardShown());
}

TEST_F(FrameTest, ABadAnswerDrawsOnlyThePlayersOwnCard) {
    player->setQid("me");
    player->checkAndSetHighScore(5, 250);
    LayerBigIntroOutroFrame* frame = build();
    // The text breaks off in the middle, so it yields no entries; the one card comes from the
    // local high score.
    frame->showLeaderboardData("{\"data\":", "");
    std::vector<Card> shown = cards(frame);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].name, "You");
    EXPECT_EQ(shown[0].score, "250");
}

TEST_F(FrameTest, ABadAnswerWithoutAHighScoreLeavesTheStripEmpty) {
    LayerBigIntroOutroFrame* frame = build();
    frame->showLeaderboardData("{}", "");
    // cards() gives an empty list both without a scroll view and with a blank one, so this holds
    // for either.
    EXPECT_TRUE(cards(frame).empty());
}

TEST_F(FrameTest, ThePlayersDecodablePictureIsShownScaledAndABadOneGivesTheDefault) {
    player->setQid("me");
    player->checkAndSetHighScore(5, 100);
    // Stored as base64 text, which is the form the frame decodes when it draws the player's card.
    player->setPicBuffer(b64(pngBytes(60, 60)));
    LayerBigIntroOutroFrame* frame = build();
    frame->showLeaderboardData("{}", "");
    std::vector<Card> shown = cards(frame);
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_NE(shown[0].avatar->getTexture(), nullptr);
    EXPECT_TRUE(shown[0].avatar->getTexture()->hasImage());
    // The scale brings the 60-wide picture to 60 x 2.64 = 158.4.
    EXPECT_FLOAT_EQ(shown[0].avatar->getScale(), 2.64f);

    // Valid base64, but the decoded bytes are no picture, so the failure lies in the image
    // decoding and not in the text.
    player->setPicBuffer(b64("not a picture at all"));
    // A frame draws its leaderboard once, so the changed picture needs a new frame to show up.
    LayerBigIntroOutroFrame* second = build();
    second->showLeaderboardData("{}", "");
    shown = cards(second);
    ASSERT_EQ(shown.size(), 1u);
    // The player is first in the ranking and so gets the first card's default picture, unscaled.
    EXPECT_EQ(shown[0].avatar->getTextureFile(), "bg/leaderboard/btn_2.png");
    EXPECT_FLOAT_EQ(shown[0].avatar->getScale(), 1.f);
}

}  // namespace
