/*
 * Turns each draw call into one Shape appended to the list, in call order. Outlined shapes carry
 * their colour as the border with a transparent fill, and solid ones do the opposite. The
 * initialisers go by position, so they must follow the field order of Shape.
 */
#include "engine/scene/DrawNode.h"

namespace engine {

DrawNode* DrawNode::create() {
    auto* d = new DrawNode();
    d->init();
    d->autorelease();
    return d;
}

void DrawNode::drawDot(const Vec2& pos, float radius, const Color4F& color) {
    // A dot has the same colour for fill and border, with a border width of 0.
    shapes_.push_back({ShapeKind::DOT, {pos}, radius, color, color, 0.f});
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    shapes_.push_back({ShapeKind::LINE, {from, to}, 0.f, Color4F(0, 0, 0, 0), color, 1.f});
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    // The radius is half the thickness, so radius 3 is stored with border width 6. The radius
    // itself is kept too, for measuring the area.
    shapes_.push_back({ShapeKind::SEGMENT, {from, to}, radius, color, color, radius * 2.f});
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& dest, const Color4F& color) {
    // Two opposite corners become four points in order around the edge: (0, 0) and (4, 2) give (0,
    // 0), (4, 0), (4, 2), (0, 2).
    shapes_.push_back({ShapeKind::RECT, {origin, Vec2(dest.x, origin.y), dest, Vec2(origin.x, dest.y)}, 0.f,
                       Color4F(0, 0, 0, 0), color, 1.f});
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& dest, const Color4F& color) {
    shapes_.push_back({ShapeKind::SOLID_RECT, {origin, Vec2(dest.x, origin.y), dest, Vec2(origin.x, dest.y)}, 0.f,
                       color, Color4F(0, 0, 0, 0), 0.f});
}

void DrawNode::drawPolygon(const Vec2* verts, int count, const Color4F& fill, float borderWidth,
                           const Color4F& borderColor) {
    if (!verts || count <= 0) return;
    // The vertices are copied, so the caller's array need not outlive the call.
    shapes_.push_back({ShapeKind::POLYGON, std::vector<Vec2>(verts, verts + count), 0.f, fill, borderColor,
                       borderWidth});
}

void DrawNode::drawSolidPoly(const Vec2* verts, unsigned int count, const Color4F& color) {
    // A null pointer or zero count is turned away by drawPolygon, and nothing is recorded.
    drawPolygon(verts, int(count), color, 0.f, Color4F(0, 0, 0, 0));
}

void DrawNode::drawCircle(const Vec2& center, float radius, float, unsigned int, bool, const Color4F& color) {
    // Only the centre and radius are kept; angle, segment count and the line to the centre are
    // ignored.
    shapes_.push_back({ShapeKind::CIRCLE, {center}, radius, Color4F(0, 0, 0, 0), color, 1.f});
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float, unsigned int, const Color4F& color) {
    shapes_.push_back({ShapeKind::SOLID_CIRCLE, {center}, radius, color, Color4F(0, 0, 0, 0), 0.f});
}

void DrawNode::drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color) {
    // The three corners are stored as given, whatever their winding.
    shapes_.push_back({ShapeKind::TRIANGLE, {p1, p2, p3}, 0.f, color, Color4F(0, 0, 0, 0), 0.f});
}

}  // namespace engine
