#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/scene/BlendFunc.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// A picture node: a texture (by file) or a sprite frame (by name), or an
// untextured rectangle. Its content size follows the picture; a missing image
// gives a placeholder size, never zero.
class Sprite : public Node {
public:
    static Sprite* create();
    // Placeholder texture when the file is missing (one log line).
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    // Null when no sheet has the frame (unless the frame cache is permissive).
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);
    ~Sprite() override;

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithSpriteFrameName(const std::string& name);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture2D* texture);

    void setTexture(const std::string& file);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    // Shows part of the texture; sets the content size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect_; }
    // Keeps the current frame when the name is unknown (one log line).
    void setSpriteFrame(const std::string& name);
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_; }
    // Tests: what the sprite shows.
    const std::string& getSpriteFrameName() const { return SpriteFrame::textOf(frameName_); }
    const std::string& getTextureFile() const { return SpriteFrame::textOf(textureFile_); }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    void setStretchEnabled(bool v) { stretch_ = v; }
    bool isStretchEnabled() const { return stretch_; }

protected:
    Sprite() = default;
    void clearFrame();

    Texture2D* texture_ = nullptr;  // retained
    SpriteFrame* frame_ = nullptr;  // retained
    // Shared with the frame (or made from the texture's path): no copy per sprite.
    SpriteFrame::SharedText frameName_;
    SpriteFrame::SharedText textureFile_;
    Rect textureRect_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    bool stretch_ = true;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
