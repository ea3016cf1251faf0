/*
 * Keeps a finger's start, previous and current positions; moving saves the old one first.
 */
#include "engine/events/Touch.h"

namespace engine {

void Touch::setTouchInfo(int id, const Vec2& location) {
    id_ = id;
    start_ = previous_ = location_ = location;
}

void Touch::moveTo(const Vec2& location) {
    previous_ = location_;
    location_ = location;
}

}  // namespace engine
