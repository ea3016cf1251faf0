#include "engine/ui/EditBox.h"

#include "engine/scene/Label.h"
#include "engine/ui/Scale9Sprite.h"

namespace engine {
namespace ui {

size_t utf8Length(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string utf8Prefix(const std::string& text, size_t characters) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (seen == characters) return text.substr(0, i);
            ++seen;
        }
    }
    return text;
}

EditBox* EditBox::create(const Size& size, Scale9Sprite* normalBackground, Scale9Sprite*,
                         Scale9Sprite*) {
    auto* box = new EditBox();
    box->initWithSizeAndBackgroundSprite(size, normalBackground);
    box->autorelease();
    return box;
}

EditBox* EditBox::create(const Size& size, const std::string& normalImage,
                         TextureResType texType) {
    Scale9Sprite* bg = texType == TextureResType::PLIST
                           ? Scale9Sprite::createWithSpriteFrameName(normalImage)
                           : Scale9Sprite::create(normalImage);
    return create(size, bg);
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* normalBackground) {
    if (!Widget::init()) return false;
    ignoreContentAdaptWithSize(false);
    background_ = normalBackground;
    if (background_) {
        background_->setAnchorPoint(Vec2::ZERO);
        addChild(background_, -1);
    }
    label_ = Label::createWithSystemFont("", fontName_, float(fontSize_));
    label_->setAnchorPoint(Vec2(0.f, 0.5f));
    addChild(label_, 1);
    setContentSize(size);
    setTouchEnabled(true);
    refreshLabel();
    return true;
}

void EditBox::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    if (background_) background_->setPreferredSize(size);
    if (label_) label_->setPosition(Vec2(0.f, size.height / 2.f));
}

void EditBox::setText(const std::string& text) {
    text_ = text;
    refreshLabel();
}

void EditBox::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refreshLabel();
}

void EditBox::setFont(const std::string& name, int size) {
    fontName_ = name;
    fontSize_ = size;
    refreshLabel();
}

void EditBox::setFontColor(const Color4B& color) {
    fontColor_ = color;
    refreshLabel();
}

void EditBox::setPlaceholderFont(const std::string& name, int size) {
    placeholderFontName_ = name;
    placeholderFontSize_ = size;
    refreshLabel();
}

void EditBox::setPlaceholderFontColor(const Color4B& color) {
    placeholderColor_ = color;
    refreshLabel();
}

std::string EditBox::getDisplayedText() const {
    if (text_.empty()) return placeholder_;
    if (inputFlag_ == InputFlag::PASSWORD) return std::string(utf8Length(text_), '*');
    return text_;
}

void EditBox::refreshLabel() {
    if (!label_) return;
    bool showingPlaceholder = text_.empty();
    label_->setString(getDisplayedText());
    label_->setSystemFontName(showingPlaceholder ? placeholderFontName_ : fontName_);
    label_->setSystemFontSize(float(showingPlaceholder ? placeholderFontSize_ : fontSize_));
    label_->setTextColor(showingPlaceholder ? placeholderColor_ : fontColor_);
}

void EditBox::openKeyboard() {
    if (editing_) return;
    editing_ = true;
    RefPtr<EditBox> keepAlive(this);
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::typeText(const std::string& text) {
    openKeyboard();
    insertText(text);
}

void EditBox::insertText(const std::string& text) {
    if (!editing_ || text.empty()) return;
    std::string next = text_ + text;
    if (maxLength_ > 0 && utf8Length(next) > size_t(maxLength_))
        next = utf8Prefix(next, size_t(maxLength_));
    if (next == text_) return;
    text_ = next;
    refreshLabel();
    RefPtr<EditBox> keepAlive(this);
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::deleteBackward() {
    if (!editing_ || text_.empty()) return;
    text_ = utf8Prefix(text_, utf8Length(text_) - 1);
    refreshLabel();
    RefPtr<EditBox> keepAlive(this);
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::pressReturn() {
    if (!editing_) return;
    editing_ = false;
    RefPtr<EditBox> keepAlive(this);
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
    if (delegate_) delegate_->editBoxReturn(this);
}

void EditBox::releaseUpEvent() {
    RefPtr<EditBox> keepAlive(this);
    Widget::releaseUpEvent();
    openKeyboard();
}

}  // namespace ui
}  // namespace engine
