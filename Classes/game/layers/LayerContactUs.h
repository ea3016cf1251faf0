#pragma once

#include <array>
#include <string>

#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"

// The contact form: an e-mail box and a message box; "Send" counts one
// "contact_us" event with the address and the message cut into four pieces.
class LayerContactUs : public engine::Layer, public engine::ui::EditBoxDelegate {
public:
    static constexpr int kEmailTag = 0;
    static constexpr int kMessageTag = 1;
    static constexpr int kSendTag = 2;
    static constexpr size_t kPieceCharacters = 99;
    static constexpr const char* kEmailText = "E-mail";
    static constexpr const char* kMessageText = "Please write your message..";

    // Allocates only; the opener calls init().
    static LayerContactUs* create();
    ~LayerContactUs() override;

    void onEnter() override;
    void onExit() override;
    bool init() override;

    void editBoxEditingDidBegin(engine::ui::EditBox* box) override;
    void editBoxEditingDidEnd(engine::ui::EditBox* box) override;
    void editBoxTextChanged(engine::ui::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::ui::EditBox* box) override;
    void buttonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    // The first four pieces of up to 99 characters (UTF-8 code points, never
    // split inside one); pieces past the end are empty.
    static std::array<std::string, 4> cutMessage(const std::string& text);

    engine::ui::EditBox* getEmailBox() const { return email_; }
    engine::ui::EditBox* getMessageBox() const { return message_; }
    engine::ui::Button* getSendButton() const { return send_; }

private:
    LayerContactUs() = default;

    engine::ui::EditBox* email_ = nullptr;
    engine::ui::EditBox* message_ = nullptr;
    engine::ui::Button* send_ = nullptr;
    bool sent_ = false;
};
