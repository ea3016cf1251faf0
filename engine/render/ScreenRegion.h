#pragma once

#include "engine/base/Rect.h"

namespace engine {

class Node;

// Where things lie on the screen, in world points: shared by what draws the
// scene graph and by what reaches into it as a finger.
namespace render {

// The visible part of the design area.
Rect screenRect();
// The node's content rectangle in world points (axis-aligned bounds).
Rect worldRect(const Node* node);
// The rectangle, in the node's own space, that a node keeps what it holds
// inside: a scroll view with clipping on, or a clipping node (not inverted)
// by its stencil's bounds. False when the node clips nothing.
bool clipAreaOf(const Node* node, Rect* inNodeSpace);
// The same rectangle in world points.
bool clipRectOf(const Node* node, Rect* out);
// The overlap of two rectangles; false when they share no area.
bool intersect(const Rect& a, const Rect& b, Rect* out);

}  // namespace render
}  // namespace engine
