#pragma once

#include <array>
#include <string>

#include "engine/scene/Layer.h"
#include "engine/ui/RadioButton.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {
class Button;
class EditBox;
class RadioButtonGroup;
}  // namespace ui
}  // namespace engine

// The four-question survey with an optional contact and message; "Submit"
// (enabled once every question has an answer) counts the answers.
class LayerFeedbackQuestion : public engine::Layer {
public:
    static constexpr int kQuestions = 4;
    struct QuestionData {
        std::string question;
        std::string optionA;
        std::string optionB;
    };

    // Allocates only; the opener calls init().
    static LayerFeedbackQuestion* create();
    ~LayerFeedbackQuestion() override;

    void onEnter() override;
    void onExit() override;
    bool init() override;

    void buttonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void optionSelectEvent(engine::ui::RadioButton* sender, engine::ui::RadioButton::EventType type);
    void lblPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void checkAndUpdateButtonState();

    // The chosen option's text, "n/a" when none is chosen.
    std::string answer(int question) const;
    static const std::array<QuestionData, kQuestions>& questions();

    engine::ui::RadioButton* getOption(int question, bool optionB) const;
    engine::ui::Button* getOptionLabel(int question, bool optionB) const;
    engine::ui::Button* getSubmitButton() const { return submit_; }
    engine::ui::EditBox* getContactBox() const { return contact_; }
    engine::ui::EditBox* getMessageBox() const { return message_; }

private:
    LayerFeedbackQuestion() = default;
    void choose(int question, bool optionB);

    std::array<std::array<engine::ui::RadioButton*, 2>, kQuestions> options_{};
    std::array<std::array<engine::ui::Button*, 2>, kQuestions> labels_{};
    std::array<engine::ui::RadioButtonGroup*, kQuestions> groups_{};
    engine::ui::EditBox* contact_ = nullptr;
    engine::ui::EditBox* message_ = nullptr;
    engine::ui::Button* submit_ = nullptr;
    bool submitted_ = false;
};
