/*
 * Builds the contact form and sends what the player typed as one analytics event. init() lays out
 * two edit boxes and the Send button on a FormPanel, with this layer as the boxes' delegate, so
 * that starting to edit clears the hint text. Pressing Send cuts the message into pieces, counts
 * the event and schedules the layer's removal; sent_ lets this happen only once.
 */
#include "game/layers/LayerContactUs.h"
#include "game/layers/FormPanel.h"

#include "engine/actions/ActionInstant.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "game/utils/ButtonConfig.h"
#include "game/utils/UIUtils.h"
#include "services/StatsManager.h"

namespace {

const engine::Color3B kBoxColour(97, 190, 198);

// Length in bytes of the UTF-8 sequence its lead byte starts (1 for a stray
// continuation byte, so a broken text still advances).
size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    // Bytes 0xF5 to 0xFF also end up here and count as one, since no valid sequence starts with
    // them.
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2) return 2;
    return 1;
}

engine::ui::EditBox* makeBox(const std::string& frame, const std::string& text, int fontSize, int maxLength) {
    engine::ui::EditBox* box = engine::ui::EditBox::create(engine::Size(600.f, 100.f), frame);
    box->setFontColor(kBoxColour);
    box->setPlaceholderFontColor(kBoxColour);
    box->setFontSize(fontSize);
    box->setText(text);
    box->setMaxLength(maxLength);
    box->setInputMode(engine::ui::EditBox::InputMode::ANY);
    return box;
}

}  // namespace

LayerContactUs* LayerContactUs::create() {
    auto* layer = new LayerContactUs();
    layer->autorelease();
    return layer;
}

LayerContactUs::~LayerContactUs() = default;

void LayerContactUs::onEnter() { engine::Layer::onEnter(); }

void LayerContactUs::onExit() {
    unscheduleUpdate();
    engine::Layer::onExit();
}

bool LayerContactUs::init() {
    if (!engine::Layer::init()) return false;
    setSwallowsTouches(true);
    const FormPanel form = FormPanel::create(this, "Contact us!");
    engine::Node* panel = form.panel;

    // The limit of 390 stays below the 4 x 99 = 396 characters cutMessage() can carry. The hint
    // goes in as real text, so getText() returns it until the player starts editing.
    message_ = makeBox("message.png", kMessageText, 50, 390);
    message_->setPlaceholderFontSize(45);
    message_->setTag(kMessageTag);
    message_->setPositionNormalized(engine::Vec2(0.5f, 0.45f));
    email_ = makeBox("message_address.png", kEmailText, 45, 100);
    email_->setTag(kEmailTag);
    email_->setPositionNormalized(engine::Vec2(0.5f, 0.7f));
    for (engine::ui::EditBox* box : {message_, email_}) {
        box->setDelegate(this);
        panel->addChild(box);
    }

    ButtonConfig send("  Send   ", 75, 0, 100,
                      [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { buttonPressed(sender, type); });
    send_ = UIUtils::generateButton(send);
    send_->setActionTag(kSendTag);
    send_->setPositionNormalized(engine::Vec2(0.27f, 0.08f));
    panel->addChild(send_);
    form.frame();
    return true;
}

// Only text equal to the hint is cleared, so an entry typed earlier survives when the box is
// opened again.
void LayerContactUs::editBoxEditingDidBegin(engine::ui::EditBox* box) {
    if (box == nullptr) return;
    const std::string initial = box->getTag() == kEmailTag ? kEmailText : kMessageText;
    if (box->getText() == initial) box->setText("");
}

void LayerContactUs::editBoxEditingDidEnd(engine::ui::EditBox*) {}
void LayerContactUs::editBoxTextChanged(engine::ui::EditBox*, const std::string&) {}
void LayerContactUs::editBoxReturn(engine::ui::EditBox*) {}

// The position carries over from piece to piece: 250 ASCII characters give pieces of 99, 99, 52
// and 0. Text after the fourth piece is dropped.
std::array<std::string, 4> LayerContactUs::cutMessage(const std::string& text) {
    std::array<std::string, 4> pieces;
    size_t at = 0;
    for (std::string& piece : pieces) {
        const size_t start = at;
        for (size_t characters = 0; characters < kPieceCharacters && at < text.size(); ++characters) {
            at += sequenceLength(static_cast<unsigned char>(text[at]));
            // A sequence cut short at the end of the text would push the position past the size,
            // and substr() throws when its start lies beyond the end.
            if (at > text.size()) at = text.size();
        }
        piece = text.substr(start, at - start);
    }
    return pieces;
}

void LayerContactUs::buttonPressed(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::BEGAN || sent_) return;
    sent_ = true;
    const std::array<std::string, 4> pieces = cutMessage(message_->getText());
    // The address and the message are the player's own: they go to analytics only.
    engine::log("CONTACT US sent (%zu bytes of message)", message_->getText().size());
    StatsManager::count("contact_us", email_->getText(), pieces[0], pieces[1], pieces[2], pieces[3], 1, "", "", 1);
    // Removed on the next step, not inside the button's own touch handling.
    setVisible(false);
    // The callback holds a reference, so the layer stays alive through its own removal. The parent
    // runs the action where there is one, which keeps it off the node being removed.
    engine::RefPtr<LayerContactUs> self(this);
    engine::Node* runner = getParent() != nullptr ? getParent() : this;
    runner->runAction(engine::CallFunc::create([self]() { UIUtils::removeLayer(self.get()); }));
}
