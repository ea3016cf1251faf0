/*
 * Defines the shared all-zero Size and Rect constants.
 */
#include "engine/base/Rect.h"
#include "engine/base/Size.h"

namespace engine {

const Size Size::ZERO(0.f, 0.f);
const Rect Rect::ZERO(0.f, 0.f, 0.f, 0.f);

}  // namespace engine
