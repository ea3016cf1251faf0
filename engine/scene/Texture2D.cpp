/*
 * Sets the size, 100 by 100, that placeholder textures take.
 */
#include "engine/scene/Texture2D.h"

namespace engine {

const Size Texture2D::PLACEHOLDER_SIZE{100.f, 100.f};

}  // namespace engine
