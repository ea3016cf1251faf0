/*
 * Recycles sprites by the frame they show: keep puts a picture on its frame's shelf, take hands
 * back the newest one that still passes for new, and handOver and turnOn carry the shelves from
 * one pool to the next. The freshness test waits until take, because a picture may still belong to
 * its tile when it is kept. The shelves hold counted references through raw pointers, so whatever
 * leaves them must be released or pass its reference on.
 */
#include "game/tiles/TilePicturePool.h"

#include <utility>

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace {

// Everything a reader can see of a sprite, bar the scale and global drawing
// order that every tile picture is given after it is made, matches what the
// frame gives a new sprite and the rest a fresh sprite of the frame.
bool looksFresh(const engine::Sprite& s, const engine::SpriteFrame* frame, const engine::Sprite& fresh) {
    // The pool holds one reference itself, so a count of 1 means that nobody else owns the sprite.
    return s.getReferenceCount() == 1 && !s.getParent() && !s.isRunning() && s.getChildrenCount() == 0 &&
           s.getNumberOfRunningActions() == 0 && !s.isUpdateScheduled() &&
           s.getSpriteFrame() == frame && s.getTexture() == fresh.getTexture() &&
           s.getSpriteFrameName() == frame->getName() && s.getTextureFile() == frame->getTextureFile() &&
           s.getTextureRect() == frame->getRect() && s.getContentSize() == frame->getOriginalSize() &&
           s.isFlippedX() == fresh.isFlippedX() && s.isFlippedY() == fresh.isFlippedY() &&
           s.getBlendFunc() == fresh.getBlendFunc() && s.isStretchEnabled() == fresh.isStretchEnabled() &&
           s.getPosition() == fresh.getPosition() && s.getPositionNormalized() == fresh.getPositionNormalized() &&
           s.getAnchorPoint() == fresh.getAnchorPoint() &&
           s.isIgnoreAnchorPointForPosition() == fresh.isIgnoreAnchorPointForPosition() &&
           s.getRotation() == fresh.getRotation() && s.getSkewX() == fresh.getSkewX() &&
           s.getSkewY() == fresh.getSkewY() && s.isVisible() == fresh.isVisible() &&
           s.getOpacity() == fresh.getOpacity() && s.getColor() == fresh.getColor() &&
           s.isCascadeOpacityEnabled() == fresh.isCascadeOpacityEnabled() &&
           s.isCascadeColorEnabled() == fresh.isCascadeColorEnabled() &&
           s.isOpacityModifyRGB() == fresh.isOpacityModifyRGB() && s.getShaderProgram() == fresh.getShaderProgram() &&
           s.getLocalZOrder() == fresh.getLocalZOrder() && s.getTag() == fresh.getTag() &&
           s.getName() == fresh.getName() && s.getUserData() == fresh.getUserData() &&
           s.getUserObject() == fresh.getUserObject();
}

}  // namespace

TilePicturePool::~TilePicturePool() { releaseAll(); }

TilePicturePool::TilePicturePool(TilePicturePool&& other) noexcept
    : shelves_(std::move(other.shelves_)), on_(other.on_) {
    // The other pool must be left without shelves, or its destructor would release the same
    // references again.
    other.shelves_.clear();
    other.on_ = false;
}

TilePicturePool& TilePicturePool::operator=(TilePicturePool&& other) noexcept {
    if (this != &other) {
        // The shelves hold raw pointers, so overwriting them without this would leak every
        // reference they own.
        releaseAll();
        shelves_ = std::move(other.shelves_);
        on_ = other.on_;
        other.shelves_.clear();
        other.on_ = false;
    }
    return *this;
}

void TilePicturePool::turnOn(TilePicturePool&& kept) {
    // Handing the pool to itself only switches it on; without this test releaseAll would drop the
    // very shelves to be kept.
    if (&kept != this) {
        releaseAll();
        shelves_ = std::move(kept.shelves_);
        kept.shelves_.clear();
        kept.on_ = false;
    }
    on_ = true;
}

void TilePicturePool::keep(engine::Sprite* picture) {
    if (!on_ || !picture || !picture->getSpriteFrame()) return;
    Shelf* shelf = shelfFor(picture->getSpriteFrame(), true);
    // With 96 pictures on the shelf the next one is not retained, and its life stays with its
    // present owners.
    if (!shelf || shelf->kept.size() >= kMaxPerFrame) return;
    picture->retain();
    shelf->kept.push_back(picture);
}

engine::Sprite* TilePicturePool::take(engine::SpriteFrame* frame) {
    Shelf* shelf = frame ? shelfFor(frame, false) : nullptr;
    if (!shelf) return nullptr;
    while (!shelf->kept.empty()) {
        engine::Sprite* s = shelf->kept.back();
        shelf->kept.pop_back();
        // Returned without a retain or release, so the caller now owns that reference. A picture
        // kept twice has a count of at least 2: its first entry fails and is released, after which
        // the second can pass.
        if (looksFresh(*s, frame, *shelf->reference)) return s;
        s->release();
    }
    return nullptr;
}

TilePicturePool TilePicturePool::handOver() {
    // The pool handed out stays off until turnOn takes over its shelves.
    TilePicturePool out;
    out.shelves_ = std::move(shelves_);
    shelves_.clear();
    on_ = false;
    return out;
}

size_t TilePicturePool::size() const {
    size_t n = 0;
    for (const Shelf& s : shelves_) n += s.kept.size();
    return n;
}

// The result points into shelves_, so it holds only until another shelf is added, which may move
// them all.
TilePicturePool::Shelf* TilePicturePool::shelfFor(engine::SpriteFrame* frame, bool make) {
    for (Shelf& s : shelves_)
        if (s.frame == frame) return &s;
    if (!make) return nullptr;
    engine::Sprite* reference = engine::Sprite::createWithSpriteFrame(frame);
    if (!reference) return nullptr;
    reference->retain();
    // Shelves are matched by frame address, and holding the frame keeps that address from being
    // reused by another one.
    frame->retain();
    shelves_.push_back({frame, reference, {}});
    return &shelves_.back();
}

void TilePicturePool::releaseAll() {
    for (Shelf& s : shelves_) {
        for (engine::Sprite* p : s.kept) p->release();
        s.reference->release();
        s.frame->release();
    }
    shelves_.clear();
}
