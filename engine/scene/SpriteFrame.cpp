#include "engine/scene/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect) {
    return create(textureFile, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize) {
    auto* f = new SpriteFrame();
    f->textureFile_ = textureFile;
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    f->originalSize_ = originalSize;
    f->autorelease();
    return f;
}

SpriteFrame* SpriteFrame::clone() const {
    SpriteFrame* f = create(textureFile_, rect_, rotated_, offset_, originalSize_);
    f->name_ = name_;
    f->placeholder_ = placeholder_;
    return f;
}

}  // namespace engine
