#pragma once

#include "engine/render/Bitmap.h"
#include "engine/scene/AffineTransform.h"

namespace engine {

class Node;

// A lean software renderer of the scene graph, so that what the engine draws
// can be looked at and read back: sprites with their decoded picture (or a
// flat box in a colour of their picture's name when it has no pixels), label
// text as one box per line, colour layers, draw-node shapes and render
// textures; with transforms, anchors, displayed opacity and colour, the
// visit's drawing order sorted by global Z, and rectangular clipping by
// scroll views and clipping nodes.
namespace render {

// Draws the node and what it holds into the canvas. parentToCanvas maps the
// node's parent space to canvas pixels (y up, origin at the bottom left).
void paint(Node* node, const AffineTransform& parentToCanvas, Bitmap& canvas);

// The running scene as the screen shows it: the visible design area, one
// pixel per point, on black.
Bitmap renderScreen();

}  // namespace render
}  // namespace engine
