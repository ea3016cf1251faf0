#pragma once

namespace engine {
namespace ui {
class Button;
}
}  // namespace engine

// The gift screens' "Login" button with the coin stack and the login
// network's icon (phone login when that experiment is on, else Facebook).
namespace LoginButton {
engine::ui::Button* create();
}
