#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
}

namespace engine {
namespace ui {

class EditBox;
class Scale9Sprite;

// Told about editing of an edit box. The engine calls, in order: did begin
// when the keyboard opens; text changed after each change typed; did end and
// then return when the keyboard closes.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    virtual void editBoxReturn(EditBox*) {}
};

// A single text entry field over a nine-slice background. A tap opens the
// (virtual) keyboard; tests and tools type with typeText / insertText /
// deleteBackward and close it with pressReturn. Typed input is cut to the
// maximum length (counted in characters, not bytes); setText is taken as is
// and tells the delegate nothing.
class EditBox : public Widget {
public:
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    enum class InputFlag {
        PASSWORD,
        SENSITIVE,
        INITIAL_CAPS_WORD,
        INITIAL_CAPS_SENTENCE,
        INITIAL_CAPS_ALL_CHARACTERS,
        LOWERCASE_ALL_CHARACTERS
    };
    enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO, NEXT };

    static EditBox* create(const Size& size, Scale9Sprite* normalBackground,
                           Scale9Sprite* pressedBackground = nullptr,
                           Scale9Sprite* disabledBackground = nullptr);
    static EditBox* create(const Size& size, const std::string& normalImage,
                           TextureResType texType = TextureResType::LOCAL);
    bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* normalBackground);

    Scale9Sprite* getBackground() const { return background_; }

    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }

    void setFont(const std::string& name, int size);
    void setFontName(const std::string& name) { setFont(name, fontSize_); }
    void setFontSize(int size) { setFont(fontName_, size); }
    const std::string& getFontName() const { return fontName_; }
    int getFontSize() const { return fontSize_; }
    void setFontColor(const Color3B& color) { setFontColor(Color4B(color)); }
    void setFontColor(const Color4B& color);
    const Color4B& getFontColor() const { return fontColor_; }
    void setPlaceholderFont(const std::string& name, int size);
    void setPlaceholderFontName(const std::string& name) { setPlaceholderFont(name, placeholderFontSize_); }
    void setPlaceholderFontSize(int size) { setPlaceholderFont(placeholderFontName_, size); }
    const std::string& getPlaceholderFontName() const { return placeholderFontName_; }
    int getPlaceholderFontSize() const { return placeholderFontSize_; }
    void setPlaceholderFontColor(const Color3B& color) { setPlaceholderFontColor(Color4B(color)); }
    void setPlaceholderFontColor(const Color4B& color);
    const Color4B& getPlaceholderFontColor() const { return placeholderColor_; }

    // 0 or less: no limit.
    void setMaxLength(int maxLength) { maxLength_ = maxLength; }
    int getMaxLength() const { return maxLength_; }
    void setInputMode(InputMode mode) { inputMode_ = mode; }
    InputMode getInputMode() const { return inputMode_; }
    void setInputFlag(InputFlag flag) { inputFlag_ = flag; }
    InputFlag getInputFlag() const { return inputFlag_; }
    void setReturnType(KeyboardReturnType type) { returnType_ = type; }
    KeyboardReturnType getReturnType() const { return returnType_; }

    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    // The virtual keyboard.
    void openKeyboard();
    bool isEditing() const { return editing_; }
    // Opens the keyboard when needed and types the text.
    void typeText(const std::string& text);
    void insertText(const std::string& text);
    void deleteBackward();
    // Closes the keyboard with its return key.
    void pressReturn();

    // What the box shows: the text, or the placeholder while the text is empty
    // (dots for a password box).
    std::string getDisplayedText() const;
    Label* getTextLabel() const { return label_; }

    void setContentSize(const Size& size) override;

protected:
    EditBox() = default;
    void releaseUpEvent() override;

private:
    void refreshLabel();

    Scale9Sprite* background_ = nullptr;
    Label* label_ = nullptr;
    std::string text_;
    std::string placeholder_;
    std::string fontName_;
    int fontSize_ = 20;
    Color4B fontColor_ = Color4B::WHITE;
    std::string placeholderFontName_;
    int placeholderFontSize_ = 20;
    Color4B placeholderColor_ = Color4B::GRAY;
    int maxLength_ = -1;
    InputMode inputMode_ = InputMode::SINGLE_LINE;
    InputFlag inputFlag_ = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
    KeyboardReturnType returnType_ = KeyboardReturnType::DEFAULT;
    EditBoxDelegate* delegate_ = nullptr;
    bool editing_ = false;
};

// Characters (UTF-8 code points) in a text, and the text cut to n characters.
size_t utf8Length(const std::string& text);
std::string utf8Prefix(const std::string& text, size_t characters);

}  // namespace ui
}  // namespace engine
