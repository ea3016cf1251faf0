/*
 * Passes retained sprites between two lists in which every entry stands for one reference:
 * recorded_ owns all of its entries, spare_ only those from nextSpare_ on. startRecording loads
 * the spares, reuse and keep build the new record, and handOver passes it on. Spares are compared
 * strictly in order, so a board has to ask for its pictures in the order they were recorded.
 */
#include "game/layers/BoardDecorationStock.h"

#include <utility>

#include "engine/scene/Sprite.h"

namespace {

// A picture no one has touched since its board let it go: alone and as a
// fresh build leaves it before setting its place, scale and drawing order.
bool untouched(const engine::Sprite* s, const engine::SpriteFrame* frame) {
    // The one reference allowed is the stock's own.
    return s->getSpriteFrame() == frame && s->getParent() == nullptr && s->getReferenceCount() == 1 &&
           !s->isRunning() && s->getChildrenCount() == 0 && s->isVisible() && s->getOpacity() == 255 &&
           s->getRotation() == 0.f && s->getLocalZOrder() == 0 && s->getTag() == engine::Node::INVALID_TAG;
}

}  // namespace

BoardDecorationStock::~BoardDecorationStock() { releaseAll(); }

BoardDecorationStock::BoardDecorationStock(BoardDecorationStock&& other) noexcept
    : recorded_(std::move(other.recorded_)),
      spare_(std::move(other.spare_)),
      nextSpare_(other.nextSpare_),
      recording_(other.recording_) {
    other.recorded_.clear();
    other.spare_.clear();
    // Left above 0 with an empty spare_, the index would make spareCount wrap around.
    other.nextSpare_ = 0;
    other.recording_ = false;
}

BoardDecorationStock& BoardDecorationStock::operator=(BoardDecorationStock&& other) noexcept {
    if (this != &other) {
        // The references held here go first, since the moves below overwrite the lists.
        releaseAll();
        recorded_ = std::move(other.recorded_);
        spare_ = std::move(other.spare_);
        nextSpare_ = other.nextSpare_;
        recording_ = other.recording_;
        other.recorded_.clear();
        other.spare_.clear();
        other.nextSpare_ = 0;
        other.recording_ = false;
    }
    return *this;
}

void BoardDecorationStock::startRecording(BoardDecorationStock&& spare) {
    releaseAll();
    // Whatever the spare stock recorded (or still had spare) is offered, in order.
    spare_ = std::move(spare.recorded_);
    spare.recorded_.clear();
    // Its record is already taken, so this releases just the spares it never reused.
    spare.releaseAll();
    nextSpare_ = 0;
    recorded_.reserve(spare_.size());
    recording_ = true;
}

engine::Sprite* BoardDecorationStock::reuse(int address, engine::SpriteFrame* frame) {
    if (!frame || nextSpare_ >= spare_.size()) return nullptr;
    Piece& piece = spare_[nextSpare_];
    if (piece.address != address || !untouched(piece.sprite, frame)) {
        dropSpare();
        return nullptr;
    }
    ++nextSpare_;
    // The stock's reference moves over to the record.
    recorded_.push_back(piece);
    return piece.sprite;
}

void BoardDecorationStock::keep(engine::Sprite* sprite, int address) {
    if (!sprite) return;
    sprite->retain();
    recorded_.push_back({sprite, address});
}

BoardDecorationStock BoardDecorationStock::handOver() {
    BoardDecorationStock out;
    out.recorded_ = std::move(recorded_);
    recorded_.clear();
    dropSpare();
    recording_ = false;
    return out;
}

void BoardDecorationStock::dropSpare() {
    // Earlier entries now belong to recorded_: with nextSpare_ at 3 of 10, only 3 to 9 are
    // released.
    for (size_t i = nextSpare_; i < spare_.size(); ++i) spare_[i].sprite->release();
    spare_.clear();
    nextSpare_ = 0;
}

void BoardDecorationStock::releaseAll() {
    dropSpare();
    for (Piece& p : recorded_) p.sprite->release();
    recorded_.clear();
}
