#pragma once

#include <string>

namespace engine {
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

// Pictures of the meta screens: a name the sprite-frame cache knows is drawn
// from its sheet, any other name from its file (a missing file shows the
// engine's placeholder, so a screen with missing art still lays out).
namespace MetaPictures {
engine::Sprite* sprite(const std::string& name);
// normal for the normal state, pressed for the pressed and disabled ones.
engine::ui::Button* button(const std::string& normal, const std::string& pressed);
}  // namespace MetaPictures
