/*
 * Creates and copies sprite frames, whose name and texture file are shared immutable strings.
 * Empty text is stored as a null pointer, and textOf turns null back into an empty string for
 * readers.
 */
#include "engine/scene/SpriteFrame.h"

namespace engine {

namespace {
SpriteFrame::SharedText shared(const std::string& text) {
    return text.empty() ? nullptr : std::make_shared<const std::string>(text);
}
}  // namespace

const std::string& SpriteFrame::textOf(const SharedText& text) {
    // Static because callers receive a reference that must outlive the call.
    static const std::string empty;
    return text ? *text : empty;
}

// A fresh string: sprites that took the old name keep it.
void SpriteFrame::setName(const std::string& name) {
    // An equal name keeps the current string, so it stays shared with sprites and clones.
    if (name != getName()) name_ = shared(name);
}

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect) {
    return create(textureFile, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize) {
    auto* f = new SpriteFrame();
    f->textureFile_ = shared(textureFile);
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    f->originalSize_ = originalSize;
    f->autorelease();
    return f;
}

SpriteFrame* SpriteFrame::clone() const {
    // No text is passed here, so create allocates no string; the clone then shares the original's.
    SpriteFrame* f = create(std::string(), rect_, rotated_, offset_, originalSize_);
    f->textureFile_ = textureFile_;
    f->name_ = name_;
    f->placeholder_ = placeholder_;
    return f;
}

}  // namespace engine
