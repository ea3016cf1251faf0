/*
 * Shows a short survey form and sends the chosen answers and any typed text as statistics events.
 * Every visible radio button and its text label carry the same action tag, so both handlers decode
 * the question and option from it and pass them to choose. After each choice
 * checkAndUpdateButtonState looks at the radio buttons and unlocks the submit button once no
 * question is open. buttonPressed then reads the same radio buttons through answer. init must run
 * before the other instance methods, because the widget pointers they use are null until then.
 */
#include "game/layers/LayerFeedbackQuestion.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/RadioButtonGroup.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/layers/MetaPictures.h"
#include "game/scenes/SceneMap.h"
#include "game/utils/ButtonConfig.h"
#include "game/utils/UIUtils.h"
#include "services/StatsManager.h"

namespace {

const engine::Color3B kTextColour(97, 190, 198);
// While the layer has a direct child with this tag, presses on option labels and on the submit
// button are ignored.
constexpr int kFormTag = 1;

engine::ui::RadioButton* radio() {
    return engine::ui::RadioButton::create("buttons/common/radio_btn_off.png", "buttons/common/radio_btn_on.png");
}

// Gives both text fields the same font size and colours. The box comes back without a parent, so
// the caller has to position it and add it to the panel.
engine::ui::EditBox* box(const engine::Size& size, const std::string& frame, const std::string& placeholder,
                         int maxLength) {
    engine::ui::EditBox* edit = engine::ui::EditBox::create(size, frame);
    edit->setPlaceHolder(placeholder);
    edit->setMaxLength(maxLength);
    edit->setFontSize(45);
    edit->setPlaceholderFontSize(45);
    edit->setFontColor(kTextColour);
    edit->setPlaceholderFontColor(kTextColour);
    edit->setInputMode(engine::ui::EditBox::InputMode::ANY);
    return edit;
}

}  // namespace

// Built on the first call and shared by all later ones. The position in this table is the question
// number used for options_, labels_ and groups_, and it also fixes the order of the answers in the
// "sec_1" event, so reordering the rows changes what each event field means.
const std::array<LayerFeedbackQuestion::QuestionData, LayerFeedbackQuestion::kQuestions>&
LayerFeedbackQuestion::questions() {
    static const std::array<QuestionData, kQuestions> data = {{
        {"Have you played games like \nthis one? *", "Yes", "No"},
        {"Do you understand how to \nfill the swirlet? *", "Yes", "No"},
        {"Do you like the game? *", "Yes", "No"},
        {"Gender *", "Male", "Female"},
    }};
    return data;
}

LayerFeedbackQuestion* LayerFeedbackQuestion::create() {
    auto* layer = new LayerFeedbackQuestion();
    layer->autorelease();
    return layer;
}

LayerFeedbackQuestion::~LayerFeedbackQuestion() = default;

void LayerFeedbackQuestion::onEnter() { engine::Layer::onEnter(); }

void LayerFeedbackQuestion::onExit() {
    // The map scene is told about the closing only when one is running; otherwise the pointer is
    // null and the step is skipped.
    if (SceneMap* map = SceneMap::running()) map->removeFeedback();
    unscheduleUpdate();
    engine::Layer::onExit();
}

bool LayerFeedbackQuestion::init() {
    if (!engine::Layer::init()) return false;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("spritesheets/Setting_Screen.plist");
    setSwallowsTouches(true);
    engine::Node* container = UIUtils::getContainerNode();
    addChild(container);
    engine::Node* panel = engine::Node::create();
    panel->setContentSize(engine::Size(950.f, 1700.f));
    engine::Sprite* header = MetaPictures::sprite("setting_header.png");
    header->setPositionNormalized(engine::Vec2(0.5f, 1.f));
    panel->addChild(header);
    engine::Label* title = UIUtils::createLabel("Feedback", Constants::UIFont, 85);
    title->setPositionNormalized(engine::Vec2(0.5f, 0.55f));
    title->enableOutline(engine::Color4B(87, 175, 123, 255), 5);
    header->addChild(title);

    // Normalized height of the question text, moving down the panel: the four questions land at
    // 0.9, 0.755, 0.61 and 0.495. The first two get a larger step because their text has a line
    // break.
    float y = 0.9f;
    for (int q = 0; q < kQuestions; ++q) {
        const QuestionData& data = questions()[static_cast<size_t>(q)];
        engine::Label* text = UIUtils::createLabel(data.question, Constants::UIFont, 55);
        text->setColor(kTextColour);
        text->setAlignment(engine::TextHAlignment::CENTER);
        text->setPositionNormalized(engine::Vec2(0.5f, y));
        panel->addChild(text);
        // The options sit below their question, further down for the two-line texts: the rows come
        // out at 0.83, 0.685, 0.56 and 0.445, which leaves the last one above the contact box at
        // 0.38.
        const float row = q < 2 ? y - 0.07f : y - 0.05f;

        groups_[static_cast<size_t>(q)] = engine::ui::RadioButtonGroup::create();
        panel->addChild(groups_[static_cast<size_t>(q)]);
        // Added first, it takes the group's initial selection: no visible option starts chosen.
        engine::ui::RadioButton* hidden = radio();
        // It gets no tag and no listener and is not stored in options_, so its selection does not
        // count as an answer when the submit button is checked.
        hidden->setVisible(false);
        panel->addChild(hidden);
        groups_[static_cast<size_t>(q)]->addRadioButton(hidden);
        for (int b = 0; b < 2; ++b) {
            // One number holds both question and option: question 2 with option B gives 5, and the
            // handlers get them back as 5 / 2 = 2 and 5 % 2 = 1.
            const int tag = 2 * q + b;
            engine::ui::RadioButton* option = radio();
            option->setPositionNormalized(engine::Vec2(b == 0 ? 0.3f : 0.65f, row));
            option->setScale(1.2f);
            option->setActionTag(tag);
            option->addEventListener([this](engine::ui::RadioButton* sender, engine::ui::RadioButton::EventType type) {
                optionSelectEvent(sender, type);
            });
            panel->addChild(option);
            groups_[static_cast<size_t>(q)]->addRadioButton(option);
            options_[static_cast<size_t>(q)][static_cast<size_t>(b)] = option;

            const std::string& optionText = b == 0 ? data.optionA : data.optionB;
            // The option text is a button of its own, so tapping the words selects the option just
            // as tapping the small circle does.
            engine::ui::Button* label = engine::ui::Button::create();
            label->setTitleText(optionText);
            label->setTitleFontName(Constants::UIFont);
            label->setTitleFontSize(55.f);
            label->setTitleColor(kTextColour);
            // Measured only after text, font and font size are set, since each of them changes the
            // width. The extra 40 units widen the touch area beyond the words.
            const engine::Size textSize = label->getTitleRenderer()->getContentSize();
            label->setContentSize(engine::Size(textSize.width + 40.f, textSize.height));
            // Anchored at the left edge, so texts of different length start at the same distance
            // from their radio button.
            label->setAnchorPoint(engine::Vec2(0.f, 0.5f));
            label->setPositionNormalized(engine::Vec2(b == 0 ? 0.34f : 0.68f, row));
            label->setActionTag(tag);
            label->addTouchEventListener(
                [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { lblPressed(sender, type); });
            panel->addChild(label);
            labels_[static_cast<size_t>(q)][static_cast<size_t>(b)] = label;
        }
        y -= q < 2 ? 0.145f : 0.115f;
    }

    contact_ = box(engine::Size(850.f, 100.f), "message_address.png", "E-mail / Phone no. (optional)", 100);
    contact_->setTag(0);
    contact_->setPositionNormalized(engine::Vec2(0.5f, 0.38f));
    panel->addChild(contact_);
    message_ = box(engine::Size(850.f, 300.f), "message.png", "Please write your message.. (optional)", 390);
    message_->setTag(1);
    message_->setPositionNormalized(engine::Vec2(0.5f, 0.25f));
    panel->addChild(message_);

    ButtonConfig submit("Submit", 80, 0, 100,
                        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { buttonPressed(sender, type); });
    submit_ = UIUtils::generateButton(submit);
    submit_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    submit_->setPositionNormalized(engine::Vec2(0.5f, 0.085f));
    // Starts disabled and greyed; checkAndUpdateButtonState undoes the three settings together, so
    // a change to this look has to be matched there.
    submit_->setEnabled(false);
    submit_->setOpacity(200);
    submit_->setColor(engine::Color3B(128, 128, 128));
    submit_->setCascadeOpacityEnabled(true);
    panel->addChild(submit_);

    UIUtils::addGenericOverlay(container, panel, "", 0.f, 0.f, true, "", 75, true, true,
                               "overlays/generic/corner_deco.png");
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::EventKeyboard::KeyCode code, engine::Event*) {
        // Acts on release of the back key, and only while the game has not turned the back button
        // off globally.
        if (code != engine::EventKeyboard::KeyCode::KEY_BACK || CoreLibrary::isBackButtonDisabled) return;
        UIUtils::handleChildLayerRemoval(this);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

// The question number is not range-checked here, so callers must pass 0 to 3. The tag handlers
// check the tag before they divide it.
engine::ui::RadioButton* LayerFeedbackQuestion::getOption(int question, bool optionB) const {
    return options_[static_cast<size_t>(question)][optionB ? 1 : 0];
}

engine::ui::Button* LayerFeedbackQuestion::getOptionLabel(int question, bool optionB) const {
    return labels_[static_cast<size_t>(question)][optionB ? 1 : 0];
}

// Sets the selected flags on both buttons itself, because answer and checkAndUpdateButtonState
// read the buttons and not the group. The group is brought into line through its variant without
// an event, so a tap on a label does not need optionSelectEvent.
void LayerFeedbackQuestion::choose(int question, bool optionB) {
    getOption(question, !optionB)->setSelected(false);
    groups_[static_cast<size_t>(question)]->setSelectedButtonWithoutEvent(getOption(question, optionB));
    getOption(question, optionB)->setSelected(true);
}

void LayerFeedbackQuestion::optionSelectEvent(engine::ui::RadioButton* sender, engine::ui::RadioButton::EventType type) {
    // Deselection events are dropped, since choose already clears the other option of the pair.
    if (sender == nullptr || type != engine::ui::RadioButton::EventType::SELECTED) return;
    const int tag = sender->getActionTag();
    if (tag < 0 || tag >= 2 * kQuestions) return;
    choose(tag / 2, tag % 2 == 1);
    checkAndUpdateButtonState();
}

void LayerFeedbackQuestion::lblPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(sender);
    // A label has no selected state of its own, so the end of the touch is turned into a choice
    // here. Earlier phases change nothing.
    if (type == engine::ui::Widget::TouchEventType::ENDED && widget != nullptr && getChildByTag(kFormTag) == nullptr) {
        const int tag = widget->getActionTag();
        if (tag >= 0 && tag < 2 * kQuestions) choose(tag / 2, tag % 2 == 1);
    }
    // Runs for every touch phase; repeating it does no harm because it only re-reads the radio
    // buttons.
    checkAndUpdateButtonState();
}

// Works in one direction: with a question still open it returns and leaves the button as it is. It
// does not need to lock the button again, because choose swaps one option for the other and leaves
// no question empty.
void LayerFeedbackQuestion::checkAndUpdateButtonState() {
    for (int q = 0; q < kQuestions; ++q)
        if (!getOption(q, false)->isSelected() && !getOption(q, true)->isSelected()) return;
    submit_->setEnabled(true);
    submit_->setOpacity(255);
    submit_->setColor(engine::Color3B(255, 255, 255));
    submit_->setCascadeOpacityEnabled(true);
}

// Returns the option's display text, so rewording an option in the table also changes the value
// that is counted.
std::string LayerFeedbackQuestion::answer(int question) const {
    const QuestionData& data = questions()[static_cast<size_t>(question)];
    if (getOption(question, false)->isSelected()) return data.optionA;
    if (getOption(question, true)->isSelected()) return data.optionB;
    return "n/a";
}

void LayerFeedbackQuestion::buttonPressed(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED || getChildByTag(kFormTag) != nullptr) return;
    if (!submit_->isEnabled() || submitted_) return;
    // Set before the counting, so another press while the layer is on its way out does not send
    // the survey twice.
    submitted_ = true;
    StatsManager::count("survey_v1", "sec_1", answer(0), answer(1), answer(2), answer(3), 1, "", "", 1);
    // The second event is sent when at least one field has text; the other field then goes along
    // as an empty string.
    if (!contact_->getText().empty() || !message_->getText().empty())
        StatsManager::count("survey_v1", "sec_2", contact_->getText(), message_->getText(), "", "", 1, "", "", 1);
    UIUtils::removeSlidingChild(this, true, nullptr);
}
