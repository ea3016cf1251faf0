#pragma once

#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
}

namespace engine {
namespace ui {

// A text input drawn as a label. A tap attaches it to the (virtual) input
// method; tests and tools type with insertText / deleteBackward. Events tell
// attach, detach, insert and delete. With the maximum length on, inserted
// text is cut to it (in characters).
class TextField : public Widget {
public:
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    using ccTextFieldCallback = std::function<void(Ref*, EventType)>;

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName,
                             int fontSize);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    size_t getStringLength() const;
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceHolderColor(const Color4B& color) { placeholderColor_ = color; }
    const Color4B& getPlaceHolderColor() const { return placeholderColor_; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(int size);
    int getFontSize() const { return fontSize_; }

    void setMaxLengthEnabled(bool enabled) { maxLengthEnabled_ = enabled; }
    bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
    void setMaxLength(int length) { maxLength_ = length; }
    int getMaxLength() const { return maxLength_; }
    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const { return passwordEnabled_; }
    void setPasswordStyleText(const std::string& style);

    void attachWithIME();
    void detachWithIME();
    bool isAttachedWithIME() const { return attached_; }
    void insertText(const std::string& text);
    void deleteBackward();

    void addEventListener(ccTextFieldCallback callback) { callback_ = std::move(callback); }

    std::string getDisplayedText() const;
    Label* getVirtualRenderer() const { return label_; }

protected:
    TextField() = default;
    void releaseUpEvent() override;

private:
    void fire(EventType type);
    void refreshLabel();

    Label* label_ = nullptr;
    std::string text_;
    std::string placeholder_;
    std::string fontName_;
    int fontSize_ = 10;
    Color4B textColor_ = Color4B::WHITE;
    Color4B placeholderColor_ = Color4B::GRAY;
    bool maxLengthEnabled_ = false;
    int maxLength_ = 10;
    bool passwordEnabled_ = false;
    std::string passwordStyle_ = "*";
    bool attached_ = false;
    ccTextFieldCallback callback_;
};

}  // namespace ui
}  // namespace engine
