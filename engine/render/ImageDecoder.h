#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Bitmap.h"

namespace engine {
namespace render {

// Decodes a PNG or JPEG file's bytes into RGBA; false (and `out` untouched)
// for anything else or damaged data.
bool decodeImage(const std::vector<uint8_t>& bytes, Bitmap* out);

}  // namespace render
}  // namespace engine
