#pragma once

#include <initializer_list>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

namespace engine {
class ActionInterval;
class FiniteTimeAction;
class Label;
class Node;
}  // namespace engine

// Small builders shared by the garden's screen, animation and tutorial files.
namespace garden_parts {

// Slot i's button, in the peers layer's normalized coordinates.
extern const engine::Vec2 kSlotPos[4];
// The ready slot's endless pulse, by tag so a tap or a cool-down can stop it.
constexpr int kPulseTag = 0x5301;
constexpr float kPopStep = 0.15f;
const engine::Color3B kFtueText{105, 189, 200};
const engine::Color3B kFtueTapLine{206, 187, 128};

// A point at a fraction of the parent's content size.
engine::Vec2 at(const engine::Node* parent, engine::Vec2 norm);
// A label of the game font, centred at a fraction of the parent.
engine::Label* addLabel(engine::Node* parent, const std::string& text, int size, engine::Vec2 norm);
// A chain of 0.15 s scale steps to the given scales.
engine::FiniteTimeAction* pop(std::initializer_list<float> scales);
// A quadratic curve from `from` through the pull of `control` to `to`.
engine::ActionInterval* curveTo(float secs, engine::Vec2 from, engine::Vec2 control, engine::Vec2 to);
// Starts (again) the ready slot's pulse.
void startPulse(engine::Node* button);
void stopPulse(engine::Node* button);
// A tutorial or exchange count: counter, kingdom, phylum, class, value 1.
void countFtue(const std::string& counter, const std::string& kingdom, const std::string& phylum,
               const std::string& clazz);

}  // namespace garden_parts
