#pragma once

#include <string>

#include "engine/base/Color.h"

namespace engine {
namespace render {

// The colour a picture without pixels is drawn in: fixed for a name, and
// different names (nearly always) far apart, so that neighbouring pictures
// can be told apart on a rendered screen.
Color3B placeholderColor(const std::string& name);

}  // namespace render
}  // namespace engine
