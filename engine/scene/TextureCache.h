#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Image;
class Texture2D;

// Textures by file key. The cache holds one reference; users retain their
// own, so removing a texture that is still shown is safe.
class TextureCache : public Ref {
public:
    static TextureCache* getInstance();
    static void destroyInstance();

    // The texture for a file (a placeholder when it cannot be read; one log
    // line per missing file).
    Texture2D* addImage(const std::string& file);
    Texture2D* addImage(Image* image, const std::string& key);
    // Loads and calls back on the engine thread, on a later frame.
    void addImageAsync(const std::string& file, const std::function<void(Texture2D*)>& callback);
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    void removeAllTextures();
    void removeUnusedTextures();
    size_t getTextureCount() const { return textures_.size(); }

    ~TextureCache() override;

private:
    TextureCache() = default;
    std::map<std::string, Texture2D*> textures_;
};

}  // namespace engine
