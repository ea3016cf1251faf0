#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

namespace engine {
namespace ui {

// A picture that stretches its middle and keeps its borders (the cap insets)
// when given a size. Headless: it keeps the picture's name, original size,
// insets and preferred size; its content size is the preferred size once set,
// otherwise the picture's. A missing file gets the sprite loader's placeholder
// and an unknown frame size zero (each logged once by the sprite loader).
class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName,
                                                   const Rect& capInsets);

    bool initWithFile(const std::string& file);
    bool initWithSpriteFrameName(const std::string& frameName);

    const std::string& getResourceName() const { return resourceName_; }
    bool isFromSpriteFrame() const { return fromFrame_; }
    bool isLoaded() const { return loaded_; }
    const Size& getOriginalSize() const { return originalSize_; }

    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }
    void setInsetLeft(float v) { capInsets_.origin.x = v; }
    void setInsetTop(float v) { capInsets_.origin.y = v; }
    void setInsetRight(float v) { insetRight_ = v; }
    void setInsetBottom(float v) { insetBottom_ = v; }

    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return preferredSize_; }
    void setContentSize(const Size& size) override;

    Sprite* getSprite() const { return sprite_; }

protected:
    Scale9Sprite() = default;

private:
    void adopt(Sprite* sprite, const std::string& name, bool fromFrame);

    std::string resourceName_;
    bool fromFrame_ = false;
    bool loaded_ = false;
    Size originalSize_;
    Size preferredSize_;
    Rect capInsets_;
    float insetRight_ = 0.f, insetBottom_ = 0.f;
    Sprite* sprite_ = nullptr;
};

}  // namespace ui
}  // namespace engine
