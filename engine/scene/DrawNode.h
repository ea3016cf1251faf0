/*
 * Declares a node that keeps a list of drawn shapes for others to read. The draw methods append to
 * the list, clear empties it and getShapes exposes it, so shapes pile up until cleared.
 */
#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {

// Records the shapes drawn into it (nothing is rasterised).
class DrawNode : public Node {
public:
    enum class ShapeKind { DOT, LINE, SEGMENT, RECT, SOLID_RECT, POLYGON, CIRCLE, SOLID_CIRCLE, TRIANGLE };
    // Built by position in the draw methods. The two colours are neighbours of the same type, so
    // swapping them would still compile but exchange fill and border.
    struct Shape {
        ShapeKind kind;
        // In the node's own space. Dots and circles hold just their centre, so their extent comes
        // from radius.
        std::vector<Vec2> points;
        // Zero for lines, rectangles, polygons and triangles, whose points alone give the extent.
        float radius = 0.f;
        Color4F fillColor{0, 0, 0, 0};
        Color4F borderColor{0, 0, 0, 0};
        float borderWidth = 0.f;
    };

    static DrawNode* create();

    void drawDot(const Vec2& pos, float radius, const Color4F& color);
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawPolygon(const Vec2* verts, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidPoly(const Vec2* verts, unsigned int count, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                    bool drawLineToCenter, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned int segments,
                         const Color4F& color);
    void drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color);
    void clear() { shapes_.clear(); }

    // Refers to the live list: a later draw call or clear can invalidate references and iterators
    // taken from it.
    const std::vector<Shape>& getShapes() const { return shapes_; }

protected:
    DrawNode() = default;
    std::vector<Shape> shapes_;
};

}  // namespace engine
