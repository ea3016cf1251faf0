/*
 * Loads pictures once per key and hands the same texture to later callers. A new texture's first
 * reference belongs to the cache, so the addImage methods return it without retaining it for the
 * caller. Removal gives that reference back, and the texture lives on while sprites or others hold
 * theirs.
 */
#include "engine/scene/TextureCache.h"

#include <set>

#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Image.h"
#include "engine/scene/Texture2D.h"

namespace engine {

namespace {
TextureCache* g_cache = nullptr;
}

TextureCache* TextureCache::getInstance() {
    if (!g_cache) g_cache = new TextureCache();
    return g_cache;
}

void TextureCache::destroyInstance() {
    if (!g_cache) return;
    TextureCache* c = g_cache;
    // Cleared before the release, so getInstance does not return a cache that is being destroyed.
    g_cache = nullptr;
    c->release();
}

TextureCache::~TextureCache() { removeAllTextures(); }

Texture2D* TextureCache::addImage(const std::string& file) {
    if (Texture2D* t = getTextureForKey(file)) return t;
    Image image;
    bool readable = !file.empty() && FileUtils::getInstance()->isFileExist(file) && image.initWithImageFile(file);
    Texture2D* texture;
    if (readable) {
        texture = new Texture2D(file, Size(float(image.getWidth()), float(image.getHeight())), true);
    } else {
        log("TextureCache: cannot read image %s; using a placeholder", file.c_str());
        texture = new Texture2D(file, Texture2D::PLACEHOLDER_SIZE, false);
    }
    // A placeholder is stored too, so an unreadable file is logged once and not tried again until
    // its key is removed.
    textures_[file] = texture;
    return texture;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (Texture2D* t = getTextureForKey(key)) return t;
    Texture2D* texture;
    // Unlike the file version, a null image or one without data becomes a placeholder with no log
    // line.
    if (image && image->hasData()) {
        texture = new Texture2D(key, Size(float(image->getWidth()), float(image->getHeight())), true);
    } else {
        texture = new Texture2D(key, Texture2D::PLACEHOLDER_SIZE, false);
    }
    textures_[key] = texture;
    return texture;
}

void TextureCache::addImageAsync(const std::string& file, const std::function<void(Texture2D*)>& callback) {
    // Loaded now; the answer comes on the engine thread with a later frame.
    // The posted work owns a reference, so a queue cleared before it ran
    // lets the texture go with it.
    RefPtr<Texture2D> texture(addImage(file));
    EngineThread::post([texture, callback]() {
        if (callback) callback(texture.get());
    });
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = textures_.find(key);
    if (it == textures_.end()) return;
    Texture2D* t = it->second;
    // The entry goes before the release, so the map never holds a pointer to a destroyed texture.
    textures_.erase(it);
    t->release();
}

void TextureCache::removeTexture(Texture2D* texture) {
    // Stored textures are never null, so a null argument matches nothing.
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            textures_.erase(it);
            texture->release();
            return;
        }
    }
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Texture2D*> all;
    // Swapped out first, so the cache is already empty while textures are being destroyed.
    all.swap(textures_);
    for (auto& kv : all) kv.second->release();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // The one reference left is the cache's own.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
