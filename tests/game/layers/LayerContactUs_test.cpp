// The contact form: the message cut into four pieces, the boxes' initial
// texts, the send on touch-down and what reaches the log.
#include "game/layers/LayerContactUs.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "game/scenes/MetaScreenFixture.h"
#include "support/StatsQueue.h"

namespace {

using Pieces = std::array<std::string, 4>;

// n counts units, not bytes: 100 times a two-byte character makes 200 bytes.
std::string repeat(const std::string& unit, size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += unit;
    return s;
}

class LayerContactUsTest : public velmora_test::MetaScreenTest {};

TEST_F(LayerContactUsTest, MessageIsCutIntoFourPiecesOfNinetyNineCharacters) {
    const struct {
        std::string text;
        // What fits no piece is dropped: 500 characters fill 4 x 99 = 396 and lose the last 104.
        // In the last row 98 letters and the four-byte character make 99 characters in 102 bytes,
        // so the z opens the second piece.
        Pieces pieces;
    } cases[] = {
        {"", {"", "", "", ""}},
        {repeat("a", 120), {repeat("a", 99), repeat("a", 21), "", ""}},
        {repeat("b", 390), {repeat("b", 99), repeat("b", 99), repeat("b", 99), repeat("b", 93)}},
        {repeat("c", 500), {repeat("c", 99), repeat("c", 99), repeat("c", 99), repeat("c", 99)}},
        // Two-byte and four-byte characters are counted, and never split.
        {repeat("\xC3\xA9", 100), {repeat("\xC3\xA9", 99), "\xC3\xA9", "", ""}},
        {repeat("a", 98) + "\xF0\x9F\x98\x80" + "z", {repeat("a", 98) + "\xF0\x9F\x98\x80", "z", "", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(LayerContactUs::cutMessage(c.text), c.pieces) << c.text.size() << " bytes";
}

TEST_F(LayerContactUsTest, EditingEmptiesOnlyTheInitialText) {
    LayerContactUs* form = LayerContactUs::create();
    ASSERT_TRUE(form->init());
    // The e-mail box still holds its initial text, so beginning to edit clears it; the message box
    // below has been changed and must keep its words.
    form->editBoxEditingDidBegin(form->getEmailBox());
    EXPECT_EQ(form->getEmailBox()->getText(), "");
    form->getMessageBox()->setText("Hello");
    form->editBoxEditingDidBegin(form->getMessageBox());
    EXPECT_EQ(form->getMessageBox()->getText(), "Hello");
}

TEST_F(LayerContactUsTest, SendCountsTheFormOnTouchDownAndLogsNoneOfIt) {
    LayerContactUs* form = LayerContactUs::create();
    ASSERT_TRUE(form->init());
    // Sending takes the form off the scene, so the test holds its own reference to go on using it
    // afterwards.
    form->retain();
    scene->addChild(form);
    form->getEmailBox()->setText("someone@example.test");
    form->getMessageBox()->setText("My secret message " + repeat("x", 100));
    // Limits the log checks to what the send itself writes.
    engine::LogCapture::clear();
    form->buttonPressed(form->getSendButton(), engine::ui::Widget::TouchEventType::BEGAN);
    EXPECT_TRUE(velmora_test::hasQueuedStat("count contact_us|someone@example.test|My secret message "));
    EXPECT_FALSE(engine::LogCapture::contains("someone@example.test"));
    EXPECT_FALSE(engine::LogCapture::contains("secret"));
    // The form is gone from its parent once a frame has run, so the check waits for one.
    frame();
    EXPECT_EQ(form->getParent(), nullptr);
    // Touch-up after the send does nothing more.
    form->buttonPressed(form->getSendButton(), engine::ui::Widget::TouchEventType::ENDED);
    // Still one: the touch-up finds the form already sent and adds no second count.
    EXPECT_EQ(velmora_test::countQueuedStats("contact_us"), 1u);
    form->release();
}

TEST_F(LayerContactUsTest, UntouchedFormSendsItsInitialTexts) {
    LayerContactUs* form = LayerContactUs::create();
    ASSERT_TRUE(form->init());
    form->retain();
    scene->addChild(form);
    // A touch-up with no touch-down before it sends nothing, so the form goes out on BEGAN alone.
    form->buttonPressed(form->getSendButton(), engine::ui::Widget::TouchEventType::ENDED);
    EXPECT_EQ(velmora_test::countQueuedStats("contact_us"), 0u);
    form->buttonPressed(form->getSendButton(), engine::ui::Widget::TouchEventType::BEGAN);
    // The short message fits the first piece; the run of bars after it encloses the three empty
    // ones.
    EXPECT_TRUE(velmora_test::hasQueuedStat("contact_us|E-mail|Please write your message..||||1|"));
    // Runs the form's removal while the test still holds its reference.
    frame();
    form->release();
}

}  // namespace
