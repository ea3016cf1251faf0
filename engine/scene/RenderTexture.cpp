/*
 * Keeps an RGBA pixel buffer in memory that nodes are painted into and that can be saved as a
 * picture. The order is begin or beginWithClear, then draw, then end; draw does nothing outside
 * that pair, while clear and saveToFile work at any time. Saving encodes the buffer, writes it
 * through FileUtils and then posts the callback. A width and height of 0 mark a refused size,
 * which both draw and saveToFile check.
 */
#include "engine/scene/RenderTexture.h"

#include <algorithm>
#include <cctype>

#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Rasterizer.h"
#include "engine/scene/PixelEncoder.h"

namespace engine {

namespace {

// A square of this side has exactly the PNG and JPEG encoders' largest area, so an accepted size
// also passes their size checks.
constexpr int kMaxSide = 16384;

// Adding 0.5 rounds to the nearest byte: 0.5 becomes 128, and values outside 0 to 1 are held to 0
// or 255.
uint8_t toByte(float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// Only s is lowered, so the suffix must be given in lower case.
bool endsWithNoCase(const std::string& s, const std::string& suffix) {
    if (s.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i])
            return false;
    return true;
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    auto* rt = new RenderTexture();
    // The result is not checked: a refused size still gives an object, with no pixels, rather than
    // null.
    rt->initWithWidthAndHeight(width, height);
    rt->autorelease();
    return rt;
}

bool RenderTexture::initWithWidthAndHeight(int width, int height) {
    Node::init();
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        log("RenderTexture: invalid size %d x %d", width, height);
        // A failed second init drops the old picture, so size and buffer stay in step.
        width_ = height_ = 0;
        pixels_.clear();
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_.assign(size_t(width) * height * 4, 0);
    setContentSize(Size(float(width), float(height)));
    return true;
}

void RenderTexture::begin() {
    drawing_ = true;
    // Only the names start afresh; the draw count runs on, and earlier pixels stay until clear is
    // called.
    drawnNames_.clear();
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTexture::clear(float r, float g, float b, float a) {
    const uint8_t c[4] = {toByte(r), toByte(g), toByte(b), toByte(a)};
    for (size_t i = 0; i < pixels_.size(); i += 4) std::copy(c, c + 4, pixels_.begin() + i);
}

void RenderTexture::draw(Node* node) {
    if (!drawing_ || !node) return;
    // Recorded before the size check, so even a texture without pixels counts its draws.
    ++drawCount_;
    drawnNames_.push_back(node->getName());
    if (width_ <= 0 || height_ <= 0) return;
    // Points to pixels as the viewport's two rectangles say (one to one unless set).
    float scale = 1.f;
    // Widths alone set the scale for both axes. With widths 100 and 200 the scale is 2, and with
    // origin x 10 a point at x 30 lands on pixel 40.
    if (viewportRect_.size.width > 0 && viewportFullRect_.size.width > 0)
        scale = viewportFullRect_.size.width / viewportRect_.size.width;
    AffineTransform toPixels;
    toPixels.a = toPixels.d = scale;
    toPixels.tx = -viewportOrigin_.x * scale;
    toPixels.ty = -viewportOrigin_.y * scale;
    render::Bitmap canvas;
    canvas.width = width_;
    canvas.height = height_;
    // The buffer is lent by swapping, which avoids a copy; pixels_ is empty until the swap back.
    canvas.rgba.swap(pixels_);
    render::paint(node, toPixels, canvas);
    pixels_.swap(canvas.rgba);
}

void RenderTexture::end() { drawing_ = false; }

void RenderTexture::setVirtualViewport(const Vec2& origin, const Rect& rect, const Rect& fullRect) {
    viewportOrigin_ = origin;
    viewportRect_ = rect;
    viewportFullRect_ = fullRect;
}

std::string RenderTexture::resolveSavePath(const std::string& fileName) {
    auto* files = FileUtils::getInstance();
    if (!fileName.empty() && fileName[0] == '/') return files->resolveDevicePath(fileName);
    return files->getWritablePath() + fileName;
}

bool RenderTexture::saveToFile(const std::string& fileName, bool isRGBA, SaveCallback callback) {
    Format format = endsWithNoCase(fileName, ".jpg") || endsWithNoCase(fileName, ".jpeg")
                        ? Format::JPEG
                        : Format::PNG;
    return saveToFile(fileName, format, isRGBA, std::move(callback));
}

bool RenderTexture::saveToFile(const std::string& fileName, Format format, bool isRGBA,
                               SaveCallback callback) {
    if (width_ <= 0 || height_ <= 0) {
        log("RenderTexture: nothing to save to %s", fileName.c_str());
        return false;
    }
    const std::string path = resolveSavePath(fileName);
    std::vector<uint8_t> bytes = format == Format::JPEG
                                     ? PixelEncoder::encodeJpeg(width_, height_, pixels_)
                                     : PixelEncoder::encodePng(width_, height_, pixels_, isRGBA);
    if (bytes.empty()) {
        log("RenderTexture: cannot encode %s", path.c_str());
        return false;
    }
    // The file utilities log their own failure.
    if (!FileUtils::getInstance()->writeDataToFile(bytes, path)) return false;
    if (callback) {
        // The reference keeps this texture alive until the posted callback has run, and path is
        // captured by copy because this call will have returned by then.
        RefPtr<RenderTexture> self(this);
        EngineThread::post([self, callback, path]() { callback(self.get(), path); });
    }
    return true;
}

}  // namespace engine
