#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace engine {

// 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    static const AffineTransform IDENTITY;

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this after other: (this * other)(p) == this(other(p)).
    AffineTransform concat(const AffineTransform& o) const {
        AffineTransform r;
        r.a = a * o.a + c * o.b;
        r.b = b * o.a + d * o.b;
        r.c = a * o.c + c * o.d;
        r.d = b * o.c + d * o.d;
        r.tx = a * o.tx + c * o.ty + tx;
        r.ty = b * o.tx + d * o.ty + ty;
        return r;
    }
    AffineTransform inverse() const {
        float det = a * d - b * c;
        if (det == 0.f) return AffineTransform();
        AffineTransform r;
        r.a = d / det;
        r.b = -b / det;
        r.c = -c / det;
        r.d = a / det;
        r.tx = (c * ty - d * tx) / det;
        r.ty = (b * tx - a * ty) / det;
        return r;
    }
    // Axis-aligned bounds of the transformed rectangle.
    Rect applyRect(const Rect& r) const;
};

}  // namespace engine
