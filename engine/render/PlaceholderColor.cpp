/*
 * Hashes a name and runs the result through the HSV to RGB formula, so a name keeps its colour
 * from run to run.
 */
#include "engine/render/PlaceholderColor.h"

#include <cmath>
#include <cstdint>

namespace engine {
namespace render {

Color3B placeholderColor(const std::string& name) {
    // FNV-1a picks a hue and one of three shades.
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    const float hue = float(h % 360u);
    // Higher hash bits choose 0.55, 0.70 or 0.85.
    const float value = 0.55f + 0.15f * float((h >> 16) % 3u);
    const float saturation = 0.6f;
    const float c = value * saturation;
    const float x = c * (1.f - std::fabs(std::fmod(hue / 60.f, 2.f) - 1.f));
    const float m = value - c;
    float r = 0, g = 0, b = 0;
    // Each sector spans 60 degrees: hue 90 falls in sector 1 with x = c / 2, a yellowish green.
    switch (int(hue / 60.f)) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    auto byte = [m](float v) { return uint8_t(std::lround((v + m) * 255.f)); };
    return Color3B(byte(r), byte(g), byte(b));
}

}  // namespace render
}  // namespace engine
