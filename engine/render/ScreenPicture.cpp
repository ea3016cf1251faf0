/*
 * Renders the current screen to a bitmap, encodes its pixels as PNG and returns whether the file
 * could be written.
 */
#include "engine/render/ScreenPicture.h"

#include "engine/render/Rasterizer.h"
#include "engine/scene/PixelEncoder.h"

namespace engine {
namespace render {

bool saveScreenPng(const std::string& path) {
    const Bitmap screen = renderScreen();
    return PixelEncoder::writeFile(path, PixelEncoder::encodePng(screen.width, screen.height, screen.rgba, false));
}

}  // namespace render
}  // namespace engine
