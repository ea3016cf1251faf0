// Utilities: sprite sheets and textures loaded ahead of the screens that use them.
#include "game/utils/Utilities.h"

#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "game/core/Constants.h"

// The frames go into the shared SpriteFrameCache, so this has to run before game code looks up a
// frame by name from these three sheets.
void Utilities::loadSceneGameAssets() {
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(Constants::AssetTileMasterPlist);
    frames->addSpriteFramesWithFile("Tiles/butterfly.plist");
    frames->addSpriteFramesWithFile("spritesheets/UI_SS_GameBoardElements.plist");
}

void Utilities::loadSceneStartAssets() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        "spritesheets/UI_SS_LevelInfoElements1.plist");
}

// These names serve as cache keys, so they must match the ones the textures were loaded under.
void Utilities::removeGameStartAssets() {
    removeAssetsFromTextureCache({"splash_screen/background.png", "map/startScreen.jpg"});
}

// Drops each named texture from the shared TextureCache, in list order.
void Utilities::removeAssetsFromTextureCache(std::vector<std::string> textures) {
    auto* cache = engine::TextureCache::getInstance();
    for (const std::string& name : textures) cache->removeTextureForKey(name);
}
