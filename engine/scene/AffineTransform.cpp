/*
 * Holds the shared identity transform and the mapping of rectangles to their bounds.
 */
#include "engine/scene/AffineTransform.h"

#include <algorithm>

namespace engine {

const AffineTransform AffineTransform::IDENTITY{};

Rect AffineTransform::applyRect(const Rect& r) const {
    // All four corners are needed, since rotation can make any of them the extreme. A quarter turn
    // (a=0, b=1, c=-1, d=0) takes (0, 0, 4, 2) to (-2, 0, 2, 4).
    Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                 apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace engine
