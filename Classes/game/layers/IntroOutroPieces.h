#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

// Small builders shared by the level intro, the level frame and the result
// screens.
namespace IntroOutroPieces {

// The sprite of a sheet frame; when no sheet has it, an untextured sprite of
// the fallback size, so the content hung on it keeps its layout.
engine::Sprite* frameSprite(const std::string& frame, const engine::Size& fallback);
// A centred system-font label in the UI font, anchored at its centre.
engine::Label* label(const std::string& text, int size, const engine::Color3B& colour = engine::Color3B::WHITE);
// Places the node at a normalized position of the parent and adds it.
void place(engine::Node* node, engine::Node* parent, const engine::Vec2& normalized, int localZ);
// The shift of a screen's content when the leaderboard strip is off.
float leaderboardShift();

}  // namespace IntroOutroPieces
