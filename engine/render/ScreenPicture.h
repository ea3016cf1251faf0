#pragma once

#include <string>

namespace engine {
namespace render {

// Writes the running scene, as the screen shows it, to a PNG file (one pixel
// per design point); false (and one log line) when it cannot be written.
bool saveScreenPng(const std::string& path);

}  // namespace render
}  // namespace engine
