// The survey and the thumbs pop-up: one choice per question, Submit only
// with four answers, and the events they send.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "game/layers/LayerFeedback.h"
#include "game/layers/LayerFeedbackQuestion.h"
#include "game/scenes/MetaScreenFixture.h"
#include "support/StatsQueue.h"

namespace {

using engine::ui::RadioButton;
using Touch = engine::ui::Widget::TouchEventType;

// Opens the survey or the thumbs pop-up on the fixture's scene, calls their handlers directly in
// place of routed touches, and reads the result from the button states and the queued stat
// strings. The survey is opened once per test through openSurvey and answered through pick, then
// sent with buttonPressed. held_ keeps the survey alive until TearDown, so a test can still ask
// for its parent after it has closed itself.
class FeedbackFormsTest : public velmora_test::MetaScreenTest {
protected:
    LayerFeedbackQuestion* openSurvey() {
        LayerFeedbackQuestion* survey = LayerFeedbackQuestion::create();
        EXPECT_TRUE(survey->init());
        survey->retain();
        held_ = survey;
        scene->addChild(survey);
        frame();
        return survey;
    }
    void TearDown() override {
        // Drops the reference taken in openSurvey before the base fixture is torn down; a test
        // that opened no survey leaves held_ null.
        if (held_ != nullptr) held_->release();
        MetaScreenTest::TearDown();
    }
    static void pick(LayerFeedbackQuestion* survey, int q, bool optionB) {
        // Sets the button's own state first and then reports it to the handler. It is the handler
        // that must clear the other option of the pair, which the one-choice test relies on.
        RadioButton* option = survey->getOption(q, optionB);
        option->setSelected(true);
        survey->optionSelectEvent(option, RadioButton::EventType::SELECTED);
    }
    engine::Node* held_ = nullptr;
};

TEST_F(FeedbackFormsTest, FirstQuestionNamesNoOtherGame) {
    EXPECT_EQ(LayerFeedbackQuestion::questions()[0].question, "Have you played games like \nthis one? *");
}

TEST_F(FeedbackFormsTest, NoOptionStartsChosenAndOneChoiceStandsPerQuestion) {
    LayerFeedbackQuestion* survey = openSurvey();
    for (int q = 0; q < LayerFeedbackQuestion::kQuestions; ++q) {
        EXPECT_FALSE(survey->getOption(q, false)->isSelected());
        EXPECT_FALSE(survey->getOption(q, true)->isSelected());
        EXPECT_EQ(survey->answer(q), "n/a");
    }
    pick(survey, 1, false);
    pick(survey, 1, true);
    EXPECT_FALSE(survey->getOption(1, false)->isSelected());
    EXPECT_TRUE(survey->getOption(1, true)->isSelected());
    // A tap on a label chooses that option the same way.
    survey->lblPressed(survey->getOptionLabel(1, false), Touch::ENDED);
    EXPECT_TRUE(survey->getOption(1, false)->isSelected());
    EXPECT_FALSE(survey->getOption(1, true)->isSelected());
    // Other questions are untouched.
    EXPECT_FALSE(survey->getOption(0, false)->isSelected());
    EXPECT_FALSE(survey->getOption(2, true)->isSelected());
}

TEST_F(FeedbackFormsTest, SubmitIsEnabledOnlyWithFourAnswers) {
    LayerFeedbackQuestion* survey = openSurvey();
    engine::ui::Button* submit = survey->getSubmitButton();
    EXPECT_FALSE(submit->isEnabled());
    for (int q = 0; q < 3; ++q) {
        // q % 2 == 1 gives options A, B, A for questions 0 to 2. Together with B for question 3
        // this makes the Yes, No, Yes, Female of the event below.
        pick(survey, q, q % 2 == 1);
        EXPECT_FALSE(submit->isEnabled()) << "after question " << q;
    }
    // The handler is called although the button is disabled, so the refusal has to come from the
    // handler itself and not from the widget.
    survey->buttonPressed(submit, Touch::ENDED);
    EXPECT_EQ(velmora_test::countQueuedStats("survey_v1"), 0u);
    pick(survey, 3, true);
    EXPECT_TRUE(submit->isEnabled());
    EXPECT_EQ(submit->getOpacity(), 255);
    survey->buttonPressed(submit, Touch::ENDED);
    EXPECT_TRUE(velmora_test::hasQueuedStat("count survey_v1|sec_1|Yes|No|Yes|Female|1|"));
    // Both optional boxes empty: no second event.
    EXPECT_FALSE(velmora_test::hasQueuedStat("sec_2"));
}

TEST_F(FeedbackFormsTest, WrittenContactOrMessageSendsTheSecondEvent) {
    LayerFeedbackQuestion* survey = openSurvey();
    for (int q = 0; q < 4; ++q) pick(survey, q, false);
    survey->getMessageBox()->setText("Nice colours");
    survey->buttonPressed(survey->getSubmitButton(), Touch::ENDED);
    EXPECT_TRUE(velmora_test::hasQueuedStat("count survey_v1|sec_1|Yes|Yes|Yes|Male|1|"));
    // The box left empty still takes its place as an empty field before the message.
    EXPECT_TRUE(velmora_test::hasQueuedStat("count survey_v1|sec_2||Nice colours|||1|"));
    ASSERT_TRUE(engine::testing::runUntil([survey]() { return survey->getParent() == nullptr; }, 3.0));
}

TEST_F(FeedbackFormsTest, ThumbsCountOnTouchUpWithTheLevel) {
    CoreLibrary::currentLevel = 14;
    const struct {
        bool up;
        const char* kingdom;
    } cases[] = {{true, "yes"}, {false, "no"}};
    for (const auto& c : cases) {
        LayerFeedback* feedback = LayerFeedback::create();
        ASSERT_TRUE(feedback->init());
        feedback->retain();
        scene->addChild(feedback);
        // The start of a touch must send nothing; the same thumb counts once ENDED arrives.
        feedback->buttonPressed(feedback->getThumb(c.up), Touch::BEGAN);
        EXPECT_FALSE(velmora_test::hasQueuedStat(std::string("feedback|") + c.kingdom));
        feedback->buttonPressed(feedback->getThumb(c.up), Touch::ENDED);
        EXPECT_TRUE(velmora_test::hasQueuedStat(std::string("count feedback|") + c.kingdom + "|||||14|"));
        frame();
        // The pop-up is gone after a single frame. The pointer can still be read because of the
        // retain above, which the release below balances.
        EXPECT_EQ(feedback->getParent(), nullptr);
        feedback->release();
    }
}

}  // namespace
