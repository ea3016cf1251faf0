#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/scene/Node.h"

namespace engine {

// An off-screen picture that nodes can be drawn into (transparent black at
// first). A node drawn between begin() and end() is rasterised with what it
// holds, by its own transform as if its parent stood at the origin: one pixel
// per point, the viewport origin (when set) landing on the lower left pixel.
// Saving writes a real PNG or JPEG of the texture's size.
class RenderTexture : public Node {
public:
    enum class Format { PNG, JPEG };
    using SaveCallback = std::function<void(RenderTexture*, const std::string&)>;

    static RenderTexture* create(int width, int height);
    bool initWithWidthAndHeight(int width, int height);

    int getPixelWidth() const { return width_; }
    int getPixelHeight() const { return height_; }

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void clear(float r, float g, float b, float a);
    // Draws a node (with its children) between begin() and end(); records it.
    void draw(Node* node);
    void end();
    bool isDrawing() const { return drawing_; }
    const std::vector<std::string>& getDrawnNodeNames() const { return drawnNames_; }
    int getDrawCount() const { return drawCount_; }

    void setKeepMatrix(bool keep) { keepMatrix_ = keep; }
    bool isKeepMatrix() const { return keepMatrix_; }
    void setVirtualViewport(const Vec2& origin, const Rect& rect, const Rect& fullRect);
    const Vec2& getViewportOrigin() const { return viewportOrigin_; }

    // RGBA rows from the top.
    const std::vector<uint8_t>& getPixels() const { return pixels_; }

    // Saves the picture. A relative name lands in the writable path; an
    // absolute one goes through the file utilities' device root. The format
    // follows the argument; the overload without one takes it from the
    // extension (".jpg"/".jpeg" give JPEG, anything else PNG). The callback
    // runs on a later frame with the full path. False (and one log line) when
    // the file cannot be written.
    bool saveToFile(const std::string& fileName, Format format, bool isRGBA = true,
                    SaveCallback callback = nullptr);
    bool saveToFile(const std::string& fileName, bool isRGBA = true,
                    SaveCallback callback = nullptr);
    // Where saveToFile(fileName, ...) writes.
    static std::string resolveSavePath(const std::string& fileName);

protected:
    RenderTexture() = default;

private:
    int width_ = 0;
    int height_ = 0;
    bool drawing_ = false;
    bool keepMatrix_ = false;
    int drawCount_ = 0;
    Vec2 viewportOrigin_;
    Rect viewportRect_;
    Rect viewportFullRect_;
    std::vector<std::string> drawnNames_;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
