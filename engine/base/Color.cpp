/*
 * Converts colours between the float and byte forms and defines the named constants once per form;
 * going to bytes rounds each channel, and a Color3B drops the alpha.
 */
#include "engine/base/Color.h"

#include <algorithm>

namespace engine {

namespace {
// Clamping first keeps out-of-range channels from wrapping in the cast, and the added 0.5 turns
// truncation into rounding: 0.5 gives 128, 1.2 gives 255.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
}  // namespace

Color3B::Color3B(const Color4B& c) : r(c.r), g(c.g), b(c.b) {}
Color3B::Color3B(const Color4F& c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)) {}
Color4B::Color4B(const Color4F& c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}

const Color3B Color3B::WHITE(255, 255, 255), Color3B::BLACK(0, 0, 0), Color3B::RED(255, 0, 0),
    Color3B::GREEN(0, 255, 0), Color3B::BLUE(0, 0, 255), Color3B::YELLOW(255, 255, 0),
    Color3B::ORANGE(255, 127, 0), Color3B::MAGENTA(255, 0, 255), Color3B::GRAY(166, 166, 166);
const Color4B Color4B::WHITE(255, 255, 255, 255), Color4B::BLACK(0, 0, 0, 255),
    Color4B::RED(255, 0, 0, 255), Color4B::GREEN(0, 255, 0, 255), Color4B::BLUE(0, 0, 255, 255),
    Color4B::YELLOW(255, 255, 0, 255), Color4B::ORANGE(255, 127, 0, 255),
    Color4B::MAGENTA(255, 0, 255, 255), Color4B::GRAY(166, 166, 166, 255);
// The float grey converts to the byte one: 0.65 * 255 + 0.5 = 166.25, cut to 166.
const Color4F Color4F::WHITE(1, 1, 1, 1), Color4F::BLACK(0, 0, 0, 1), Color4F::RED(1, 0, 0, 1),
    Color4F::GREEN(0, 1, 0, 1), Color4F::BLUE(0, 0, 1, 1), Color4F::YELLOW(1, 1, 0, 1),
    Color4F::ORANGE(1, 0.5f, 0, 1), Color4F::MAGENTA(1, 0, 1, 1), Color4F::GRAY(0.65f, 0.65f, 0.65f, 1);

}  // namespace engine
