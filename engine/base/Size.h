/*
 * A plain width and height pair with per-axis arithmetic, usable in constant expressions and
 * convertible to and from Vec2.
 */
#pragma once

#include "engine/base/Vec2.h"

namespace engine {

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    explicit constexpr Size(const Vec2& v) : width(v.x), height(v.y) {}

    static const Size ZERO;

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    // Exact float comparison, so sizes reached by different arithmetic may differ.
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    // Implicit, so a Size fits where a Vec2 is expected; the way back must be spelled out.
    constexpr operator Vec2() const { return {width, height}; }
};

}  // namespace engine
