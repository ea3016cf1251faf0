#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace engine {
class Node;
}

namespace velmora_test {

// A player's finger on the running scene, through the engine's real touch
// dispatch. Each answer is an assertion result whose message names what went
// wrong, so a test writes EXPECT_TRUE(tap(button)).
//
// A tap on a node touches the centre of the part of it that is on screen:
// it fails, without touching, when the node is not in the running scene, is
// hidden (itself or an ancestor), lies outside the screen or outside the
// view of an enclosing scroll view or clipping node; it fails after touching
// when a swallowing listener above it takes the touch, or when the touch does
// not reach the node's handler (its own listener, its menu's selection of
// it, or a listener of an enclosing or enclosed node).
[[nodiscard]] ::testing::AssertionResult tap(const engine::Node* node);
// Taps what a player reads as the button: the nearest widget or menu item
// holding the topmost label on screen whose text contains the fragment (or
// the label itself when nothing holds it).
[[nodiscard]] ::testing::AssertionResult tapText(const std::string& fragment);
// Down and up at a world point (a frame apart); fails off screen or when no
// listener takes the touch.
[[nodiscard]] ::testing::AssertionResult tapAt(const engine::Vec2& worldPoint);
// Down at from, moves towards to with a frame between each, up at to; fails
// when from is off screen or no listener takes the touch.
[[nodiscard]] ::testing::AssertionResult drag(const engine::Vec2& from, const engine::Vec2& to, int steps = 8);

// Runs frames until the node is on screen and has stopped moving (its place
// the same over two frames), so that a pop-up sliding in is tapped where
// it comes to rest; fails with why it is not reachable when the time passes.
[[nodiscard]] ::testing::AssertionResult waitUntilShown(const engine::Node* node, double seconds = 3.0);

// Whether some part of the node is shown on screen: in the running scene,
// visible with its ancestors, inside the screen and its clipping ancestors.
bool isOnScreen(const engine::Node* node);
// The part of the node on screen (in world points), or an empty rectangle.
engine::Rect onScreenRect(const engine::Node* node);
// How a message names a node: its type, name, tag and label text.
std::string describe(const engine::Node* node);

}  // namespace velmora_test
