/*
 * Works out rectangles on screen and the areas that nodes clip to. clipAreaOf finds a clipping
 * area in the node's own space, and clipRectOf carries it to world points through the node's world
 * transform. All the mapping goes through applyRect, so results are axis-aligned bounds: under
 * rotation they can be larger than the true shape. Functions that return false leave their out
 * parameter untouched.
 */
#include "engine/render/ScreenRegion.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace render {

namespace {

// A stencil drawn with shapes has no content size: its shapes give the area.
Rect stencilArea(const Node* stencil) {
    const Size& s = stencil->getContentSize();
    auto* draw = dynamic_cast<const DrawNode*>(stencil);
    // A positive content size wins even for a DrawNode. Otherwise only a DrawNode with shapes is
    // measured point by point; anything else gives its content size, which may be empty.
    if ((s.width > 0 && s.height > 0) || !draw || draw->getShapes().empty())
        return Rect(0, 0, s.width, s.height);
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    // The first point seeds the bounds. Starting from zero instead would stretch every area to the
    // origin: a dot at (50, 50) with radius 5 must give (45, 45, 10, 10).
    bool first = true;
    for (const auto& shape : draw->getShapes())
        for (const Vec2& p : shape.points) {
            // The radius widens each point on all sides, so a segment from (0, 0) to (10, 0) with
            // radius 2 covers (-2, -2, 14, 4). Border width is not counted.
            float r = shape.radius;
            if (first) {
                minX = p.x - r, maxX = p.x + r, minY = p.y - r, maxY = p.y + r;
                first = false;
            }
            minX = std::min(minX, p.x - r), maxX = std::max(maxX, p.x + r);
            minY = std::min(minY, p.y - r), maxY = std::max(maxY, p.y + r);
        }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace

Rect screenRect() {
    Director* d = Director::getInstance();
    return Rect(d->getVisibleOrigin(), d->getVisibleSize());
}

Rect worldRect(const Node* node) {
    const Size& s = node->getContentSize();
    return node->getNodeToWorldTransform().applyRect(Rect(0, 0, s.width, s.height));
}

bool clipAreaOf(const Node* node, Rect* inNodeSpace) {
    if (auto* view = dynamic_cast<const ui::ScrollView*>(node)) {
        // A scroll view with clipping off ends the search here, without trying the stencil case.
        if (!view->isClippingEnabled()) return false;
        const Size& s = view->getContentSize();
        *inNodeSpace = Rect(0, 0, s.width, s.height);
        return true;
    }
    auto* clip = dynamic_cast<const ClippingNode*>(node);
    if (!clip || clip->isInverted() || !clip->getStencil()) return false;
    // The stencil's parent is the clipping node, so its node-to-parent transform leads straight
    // into the clipping node's space.
    const Node* stencil = clip->getStencil();
    *inNodeSpace = stencil->getNodeToParentTransform().applyRect(stencilArea(stencil));
    return true;
}

bool clipRectOf(const Node* node, Rect* out) {
    Rect local;
    if (!clipAreaOf(node, &local)) return false;
    *out = node->getNodeToWorldTransform().applyRect(local);
    return true;
}

// The inputs are fully read before out is written, so out may point to a or b.
bool intersect(const Rect& a, const Rect& b, Rect* out) {
    float minX = std::max(a.getMinX(), b.getMinX()), maxX = std::min(a.getMaxX(), b.getMaxX());
    float minY = std::max(a.getMinY(), b.getMinY()), maxY = std::min(a.getMaxY(), b.getMaxY());
    // Rectangles that only touch do not overlap: x ranges 0..10 and 10..15 give maxX == minX,
    // hence false.
    if (maxX <= minX || maxY <= minY) return false;
    *out = Rect(minX, minY, maxX - minX, maxY - minY);
    return true;
}

}  // namespace render
}  // namespace engine
