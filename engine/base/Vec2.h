/*
 * A two-float vector used for both points and directions, with its arithmetic inline. The
 * operators and queries return new values; only the compound assignments change the vector in
 * place. Length, distance and midpoint build on the same few component formulas.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    // Only declared here, because Vec2 is still incomplete inside its own body.
    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_BOTTOM_RIGHT;
    static const Vec2 ANCHOR_TOP_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
    static const Vec2 ANCHOR_MIDDLE_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact comparison; equals() is the one that tolerates rounding.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, which is enough for comparing lengths.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    float distanceSquared(const Vec2& o) const { return (*this - o).lengthSquared(); }
    float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // Positive when o lies counter-clockwise from this vector: (1, 0) cross (0, 1) is 1.
    float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    // Angle of the vector in radians, counter-clockwise from +x.
    float getAngle() const { return std::atan2(y, x); }
    // A zero vector has no direction and comes back as zero instead of being divided by 0.
    Vec2 getNormalized() const {
        float l = length();
        return l > 0.f ? Vec2(x / l, y / l) : Vec2();
    }
    Vec2 getMidpoint(const Vec2& o) const { return {(x + o.x) / 2.f, (y + o.y) / 2.f}; }
    // t is not clamped: from 0 to 10, t = 1.5 gives 15.
    Vec2 lerp(const Vec2& to, float t) const { return *this + (to - *this) * t; }
    // The tolerance applies to each axis separately, not to the distance between the points.
    bool equals(const Vec2& o, float eps = 1e-4f) const {
        return std::fabs(x - o.x) <= eps && std::fabs(y - o.y) <= eps;
    }
};

inline constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }

using Point = Vec2;

}  // namespace engine
