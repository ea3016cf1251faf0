#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// A decoded picture, headless: only the format and the size are read (from
// PNG and JPEG headers); the pixels are not decoded. Bad bytes give false.
class Image : public Ref {
public:
    enum class Format { UNKNOWN, PNG, JPG };

    Image() = default;
    bool initWithImageData(const uint8_t* data, size_t length);
    bool initWithImageFile(const std::string& path);

    Format getFileType() const { return format_; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    bool hasData() const { return width_ > 0 && height_ > 0; }
    const std::string& getFilePath() const { return path_; }

    // Reads the format and size of a PNG or JPEG from its first bytes.
    static bool readSize(const uint8_t* data, size_t length, Format* format, int* width, int* height);

private:
    Format format_ = Format::UNKNOWN;
    int width_ = 0;
    int height_ = 0;
    std::string path_;
};

}  // namespace engine
