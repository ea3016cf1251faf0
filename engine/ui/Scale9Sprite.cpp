#include "engine/ui/Scale9Sprite.h"

#include "engine/scene/Sprite.h"

namespace engine {
namespace ui {

Scale9Sprite* Scale9Sprite::create() {
    auto* s = new Scale9Sprite();
    s->init();
    s->autorelease();
    return s;
}

Scale9Sprite* Scale9Sprite::create(const std::string& file) {
    auto* s = new Scale9Sprite();
    s->initWithFile(file);
    s->autorelease();
    return s;
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect&, const Rect& capInsets) {
    auto* s = create(file);
    s->setCapInsets(capInsets);
    return s;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto* s = new Scale9Sprite();
    s->initWithSpriteFrameName(frameName);
    s->autorelease();
    return s;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName,
                                                      const Rect& capInsets) {
    auto* s = createWithSpriteFrameName(frameName);
    s->setCapInsets(capInsets);
    return s;
}

bool Scale9Sprite::initWithFile(const std::string& file) {
    Node::init();
    adopt(file.empty() ? nullptr : Sprite::create(file), file, false);
    return loaded_;
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& frameName) {
    Node::init();
    adopt(frameName.empty() ? nullptr : Sprite::createWithSpriteFrameName(frameName), frameName,
          true);
    return loaded_;
}

void Scale9Sprite::adopt(Sprite* sprite, const std::string& name, bool fromFrame) {
    if (sprite_) removeChild(sprite_, true);
    resourceName_ = name;
    fromFrame_ = fromFrame;
    sprite_ = sprite;
    loaded_ = sprite != nullptr;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    if (!sprite) {  // the sprite loader has logged why
        originalSize_ = Size::ZERO;
        return;
    }
    originalSize_ = sprite->getContentSize();
    sprite->setAnchorPoint(Vec2::ZERO);
    addChild(sprite, -1);
    setContentSize(preferredSize_.width > 0 || preferredSize_.height > 0 ? preferredSize_
                                                                         : originalSize_);
}

void Scale9Sprite::setPreferredSize(const Size& size) {
    preferredSize_ = size;
    setContentSize(size);
}

void Scale9Sprite::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (sprite_ && originalSize_.width > 0 && originalSize_.height > 0) {
        sprite_->setScaleX(size.width / originalSize_.width);
        sprite_->setScaleY(size.height / originalSize_.height);
    }
}

}  // namespace ui
}  // namespace engine
