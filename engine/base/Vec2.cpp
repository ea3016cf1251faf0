/*
 * Defines the shared Vec2 constants; anchors are fractions from 0 to 1 with y growing upward, so
 * the top left is (0, 1).
 */
#include "engine/base/Vec2.h"

namespace engine {

const Vec2 Vec2::ZERO(0.f, 0.f);
const Vec2 Vec2::ANCHOR_MIDDLE(0.5f, 0.5f);
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT(0.f, 0.f);
const Vec2 Vec2::ANCHOR_TOP_LEFT(0.f, 1.f);
const Vec2 Vec2::ANCHOR_BOTTOM_RIGHT(1.f, 0.f);
const Vec2 Vec2::ANCHOR_TOP_RIGHT(1.f, 1.f);
const Vec2 Vec2::ANCHOR_MIDDLE_LEFT(0.f, 0.5f);
const Vec2 Vec2::ANCHOR_MIDDLE_RIGHT(1.f, 0.5f);
const Vec2 Vec2::ANCHOR_MIDDLE_TOP(0.5f, 1.f);
const Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM(0.5f, 0.f);

}  // namespace engine
