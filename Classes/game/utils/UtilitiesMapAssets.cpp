/*
 * Queues the backgrounds of coming map pieces for loading into the texture cache and drops the
 * textures of pieces no longer needed. Both sides build the background path with one helper, so
 * the keys match.
 */
#include <algorithm>
#include <string>

#include "engine/scene/TextureCache.h"
#include "game/core/CoreLibrary.h"
#include "game/model/MapInfo.h"
#include "game/utils/Utilities.h"

namespace {

std::string pieceBackground(int piece) {
    return "map/map_" + std::to_string(piece) + "/mapbg.jpg";
}

}  // namespace

void Utilities::prefetchMapAssets() {
    // With start index 3, pieces 4 to 8 are fetched, or 4 to 6 if only 6 exist.
    const int last = std::min(CoreLibrary::mapStartIndex + 5, getMapCount());
    for (int n = CoreLibrary::mapStartIndex + 1; n <= last; ++n) {
        engine::TextureCache::getInstance()->addImageAsync(pieceBackground(n),
                                                           [](engine::Texture2D*) {});
    }
}

// Excludes from and includes to: (3, 5) clears pieces 4 and 5.
void Utilities::removeUnusedSceneMapAssets(int from, int to) {
    for (int n = from + 1; n <= to; ++n) {
        engine::TextureCache* cache = engine::TextureCache::getInstance();
        cache->removeTextureForKey(pieceBackground(n));
        for (const MapImg& img : loadMap(n).child_images) cache->removeTextureForKey(img.name);
    }
}
