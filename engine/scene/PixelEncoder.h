#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Encoders for the pictures the engine writes (render textures, screenshots).
// Input is always tightly packed 8-bit RGBA, rows from the top.
namespace PixelEncoder {

// A PNG (8-bit RGBA, or RGB when withAlpha is false). Empty on bad arguments.
std::vector<uint8_t> encodePng(int width, int height, const std::vector<uint8_t>& rgba,
                               bool withAlpha = true);

// A baseline JPEG (YCbCr, no subsampling); alpha is dropped. Empty on bad arguments.
std::vector<uint8_t> encodeJpeg(int width, int height, const std::vector<uint8_t>& rgba);

// Writes bytes to a file; false (and one log line) when it cannot be written.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace PixelEncoder
}  // namespace engine
