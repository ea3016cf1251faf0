#pragma once

#include <string>

namespace engine {
class Node;
}

// The frame the settings' forms (contact us, terms of service) share: the
// screen's container node added to `owner`, and in it a 700 x 900 panel under
// the form's title in the game's outlined tan lettering. The panel is not yet
// added: the form fills it, then frames it.
struct FormPanel {
    engine::Node* container = nullptr;
    engine::Node* panel = nullptr;

    static FormPanel create(engine::Node* owner, const std::string& title);
    // Puts the filled panel in the container inside the generic overlay with
    // its corner decoration.
    void frame() const;
};
