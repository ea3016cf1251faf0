#pragma once

#include <string>

#include "engine/base/Color.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

// The UI toolkit every screen builds its controls with: a static class with
// no state of its own. Screens lay their content out in design units inside a
// 1080 x 1920 container node, so a layout shows centred and fitted on any
// screen.
class UIUtils {
public:
    static constexpr float kDesignWidth = 1080.f;
    static constexpr float kDesignHeight = 1920.f;
    static constexpr int kContainerTag = 500;
    // The pale yellow of notice panels.
    static constexpr engine::Color3B NoticeYellow{251, 223, 174};

    // A system-font label of the text in the font (the font file's path) at
    // the size; no fixed dimensions, the engine's default alignment. The
    // caller positions, colours and adds it.
    static engine::Label* createLabel(const std::string& text, const std::string& font, int size);

    // The scale from the design to the visible screen: by width on screens
    // taller than 1.8 (height over width), by height otherwise.
    static float getScaleFactor();

    // A new empty 1080 x 1920 node, scaled by getScaleFactor, anchored at its
    // centre and placed at its parent's centre, tagged 500.
    static engine::Node* getContainerNode();

    UIUtils() = delete;
};
