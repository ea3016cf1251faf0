#pragma once

#include <memory>
#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

// A named rectangle of a sheet's texture.
class SpriteFrame : public Ref {
public:
    // Name and texture file are immutable shared strings: every sprite showing
    // the frame keeps the text it was given without copying it.
    using SharedText = std::shared_ptr<const std::string>;

    static SpriteFrame* create(const std::string& textureFile, const Rect& rect);
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect, bool rotated,
                               const Vec2& offset, const Size& originalSize);
    SpriteFrame* clone() const;

    const std::string& getName() const { return textOf(name_); }
    void setName(const std::string& name);
    const std::string& getTextureFile() const { return textOf(textureFile_); }
    const SharedText& getSharedName() const { return name_; }
    const SharedText& getSharedTextureFile() const { return textureFile_; }
    // The text of a shared string, empty for none.
    static const std::string& textOf(const SharedText& text);
    const Rect& getRect() const { return rect_; }
    void setRect(const Rect& rect) { rect_ = rect; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    // The untrimmed size (what a sprite showing the frame measures).
    const Size& getOriginalSize() const { return originalSize_; }
    // True for a stand-in frame made up for a name no sheet has.
    bool isPlaceholder() const { return placeholder_; }
    void setPlaceholder(bool v) { placeholder_ = v; }

private:
    SpriteFrame() = default;
    SharedText name_;         // null: no name
    SharedText textureFile_;  // null: no file
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    bool placeholder_ = false;
};

}  // namespace engine
