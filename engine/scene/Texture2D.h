#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Size.h"

namespace engine {

// A picture known by file key and size. A texture whose file is missing or
// unreadable is a placeholder of PLACEHOLDER_SIZE, so sprites keep a size.
class Texture2D : public Ref {
public:
    static const Size PLACEHOLDER_SIZE;

    Texture2D(const std::string& key, const Size& size, bool hasImage)
        : key_(key), size_(size), hasImage_(hasImage) {}

    const std::string& getPath() const { return key_; }
    Size getContentSize() const { return size_; }
    Size getContentSizeInPixels() const { return size_; }
    int getPixelsWide() const { return int(size_.width); }
    int getPixelsHigh() const { return int(size_.height); }
    // False for a placeholder.
    bool hasImage() const { return hasImage_; }
    void setAntiAliasTexParameters() {}
    void setAliasTexParameters() {}

private:
    std::string key_;
    Size size_;
    bool hasImage_;
};

}  // namespace engine
