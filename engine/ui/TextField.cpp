#include "engine/ui/TextField.h"

#include "engine/scene/Label.h"
#include "engine/ui/EditBox.h"

namespace engine {
namespace ui {

TextField* TextField::create() {
    auto* f = new TextField();
    f->init();
    f->autorelease();
    return f;
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName,
                             int fontSize) {
    auto* f = create();
    f->fontName_ = fontName;
    f->fontSize_ = fontSize;
    f->setPlaceHolder(placeholder);
    return f;
}

bool TextField::init() {
    if (!Widget::init()) return false;
    label_ = Label::createWithSystemFont("", fontName_, float(fontSize_));
    label_->setAnchorPoint(Vec2::ZERO);
    addChild(label_);
    setTouchEnabled(true);
    refreshLabel();
    return true;
}

void TextField::setString(const std::string& text) {
    text_ = maxLengthEnabled_ && maxLength_ >= 0 ? utf8Prefix(text, size_t(maxLength_)) : text;
    refreshLabel();
}

size_t TextField::getStringLength() const { return utf8Length(text_); }

void TextField::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refreshLabel();
}

void TextField::setTextColor(const Color4B& color) {
    textColor_ = color;
    refreshLabel();
}

void TextField::setFontName(const std::string& name) {
    fontName_ = name;
    refreshLabel();
}

void TextField::setFontSize(int size) {
    fontSize_ = size;
    refreshLabel();
}

void TextField::setPasswordEnabled(bool enabled) {
    passwordEnabled_ = enabled;
    refreshLabel();
}

void TextField::setPasswordStyleText(const std::string& style) {
    if (!style.empty()) passwordStyle_ = utf8Prefix(style, 1);
    refreshLabel();
}

std::string TextField::getDisplayedText() const {
    if (text_.empty()) return placeholder_;
    if (!passwordEnabled_) return text_;
    std::string dots;
    for (size_t i = 0, n = utf8Length(text_); i < n; ++i) dots += passwordStyle_;
    return dots;
}

void TextField::refreshLabel() {
    if (!label_) return;
    label_->setString(getDisplayedText());
    label_->setSystemFontName(fontName_);
    label_->setSystemFontSize(float(fontSize_));
    label_->setTextColor(text_.empty() ? placeholderColor_ : textColor_);
    if (isIgnoreContentAdaptWithSize()) setContentSize(label_->getContentSize());
}

void TextField::fire(EventType type) {
    RefPtr<TextField> keepAlive(this);
    if (callback_) callback_(this, type);
}

void TextField::attachWithIME() {
    if (attached_) return;
    attached_ = true;
    fire(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
    if (!attached_) return;
    attached_ = false;
    fire(EventType::DETACH_WITH_IME);
}

void TextField::insertText(const std::string& text) {
    if (!attached_ || text.empty()) return;
    std::string next = text_ + text;
    if (maxLengthEnabled_ && maxLength_ >= 0 && utf8Length(next) > size_t(maxLength_))
        next = utf8Prefix(next, size_t(maxLength_));
    if (next == text_) return;
    text_ = next;
    refreshLabel();
    fire(EventType::INSERT_TEXT);
}

void TextField::deleteBackward() {
    if (!attached_ || text_.empty()) return;
    text_ = utf8Prefix(text_, utf8Length(text_) - 1);
    refreshLabel();
    fire(EventType::DELETE_BACKWARD);
}

void TextField::releaseUpEvent() {
    RefPtr<TextField> keepAlive(this);
    Widget::releaseUpEvent();
    attachWithIME();
}

}  // namespace ui
}  // namespace engine
