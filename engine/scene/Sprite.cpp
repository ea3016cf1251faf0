/*
 * Builds sprites and switches what they show between a texture and a sprite frame. The factories
 * run an init method and hand the result to finish; the init methods that take a picture set the
 * centre anchor first and then go through the same setters that callers use later. Those setters
 * keep one source at a time: setting a texture drops the frame, and setting a frame drops the
 * texture. Whichever is held stays retained until it is replaced or the sprite is destroyed.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture2D.h"
#include "engine/scene/TextureCache.h"

namespace engine {

namespace {
// A failed sprite was never handed to autorelease, so it is deleted directly and the caller gets
// null.
Sprite* finish(Sprite* s, bool ok) {
    if (ok) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}
}  // namespace

Sprite* Sprite::create() {
    auto* s = new Sprite();
    return finish(s, s->init());
}

Sprite* Sprite::create(const std::string& file) {
    auto* s = new Sprite();
    return finish(s, s->initWithFile(file));
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    auto* s = new Sprite();
    bool ok = s->initWithFile(file);
    // Must follow initWithFile, whose setTexture resets the rectangle to the whole texture.
    if (ok) s->setTextureRect(rect);
    return finish(s, ok);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    auto* s = new Sprite();
    return finish(s, s->initWithSpriteFrameName(name));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* s = new Sprite();
    return finish(s, s->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    auto* s = new Sprite();
    return finish(s, s->initWithTexture(texture));
}

Sprite::~Sprite() {
    if (texture_) texture_->release();
    if (frame_) frame_->release();
}

bool Sprite::init() {
    anchorPoint_ = Vec2(0.5f, 0.5f);
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    if (file.empty()) {
        log("Sprite: empty file name");
        return false;
    }
    init();
    setTexture(file);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) return false;
    return initWithSpriteFrame(frame);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    init();
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    init();
    setTexture(texture);
    return true;
}

void Sprite::clearFrame() {
    if (frame_) frame_->release();
    frame_ = nullptr;
    frameName_.reset();
}

void Sprite::setTexture(const std::string& file) {
    if (file.empty()) {
        setTexture(static_cast<Texture2D*>(nullptr));
        return;
    }
    setTexture(TextureCache::getInstance()->addImage(file));
}

void Sprite::setTexture(Texture2D* texture) {
    // Leaves textureFile_ alone, so the check below can still reuse its string.
    clearFrame();
    // Retained before the old one is released, so setting the current texture again cannot destroy
    // it.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
    if (!texture || texture->getPath().empty()) {
        textureFile_.reset();
    } else if (!textureFile_ || *textureFile_ != texture->getPath()) {
        textureFile_ = std::make_shared<const std::string>(texture->getPath());
    }
    // A null texture leaves the sprite with a zero content size.
    Size s = texture ? texture->getContentSize() : Size::ZERO;
    textureRect_ = Rect(Vec2(), s);
    setContentSize(s);
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        log("Sprite: keeps its picture; frame %s is unknown", name.c_str());
        return;
    }
    setSpriteFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Retained before clearFrame, which may drop the last reference when the same frame is set
    // again.
    frame->retain();
    clearFrame();
    frame_ = frame;
    frameName_ = frame->getSharedName();
    if (texture_) texture_->release();
    texture_ = nullptr;
    textureFile_ = frame->getSharedTextureFile();
    textureRect_ = frame->getRect();
    // The size is the frame's untrimmed one: a 30 by 40 rectangle cut from a 50 by 60 picture
    // measures 50 by 60.
    setContentSize(frame->getOriginalSize());
}

}  // namespace engine
