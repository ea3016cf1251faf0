// UIUtils: the sprite sheets and shader texts each scene loads before it draws.
#include "game/utils/UIUtils.h"

#include <map>

#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"

namespace {

const std::map<int, std::vector<std::string>>& sheetTable() {
    static const std::map<int, std::vector<std::string>> table = [] {
        const std::string levelInfo = "spritesheets/UI_SS_LevelInfoElements1.plist";
        const std::string common = "spritesheets/UI_SS_CommonElements.plist";
        const std::string mapElements = "spritesheets/UI_SS_MapElements.plist";
        const std::string settings = "spritesheets/Setting_Screen.plist";
        return std::map<int, std::vector<std::string>>{
            {ESceneTags::MAP,
             {mapElements, common, levelInfo, settings, "spritesheets/UI_SS_Nodes.plist",
              "spritesheets/UI_SS_BookElements.plist"}},
            {ESceneTags::GAME,
             {mapElements, common, Constants::AssetTileMasterPlist, "spritesheets/UI_SS_GameBoardElements.plist",
              "Tiles/butterfly.plist", levelInfo, settings, "spritesheets/UI_SS_MatkaElements.plist",
              "spritesheets/UI_SS_DropElements.plist"}},
            {ESceneTags::UNUSED_4, {levelInfo}},
            {ESceneTags::START, {levelInfo, common}},
            {ESceneTags::ADMIN, {levelInfo}},
        };
    }();
    return table;
}

// The whole text of a shader file; empty when it is missing (the file
// lookup logs it once). Read by its asset name: an absolute path may be taken
// for a device path and mapped elsewhere.
std::string shaderText(const std::string& name) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (files->fullPathForFilename(name).empty()) return std::string();
    return files->getStringFromFile(name);
}

}  // namespace

const std::vector<std::string>& UIUtils::frameAssetsFor(ESceneTags::Tag tag) {
    static const std::vector<std::string> none;
    auto it = sheetTable().find(tag);
    return it == sheetTable().end() ? none : it->second;
}

void UIUtils::preloadFrameAssets(ESceneTags::Tag tag) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const std::string& sheet : frameAssetsFor(tag)) frames->addSpriteFramesWithFile(sheet);
}

void UIUtils::preloadShaders(ESceneTags::Tag tag) {
    if (tag != ESceneTags::MAP) return;
    CoreLibrary::shaderFrag = shaderText("shaders/new_gray_scale.frag");
    CoreLibrary::shaderVertMVP = shaderText("shaders/positionTextureColor_MVP.vert");
    CoreLibrary::shaderVertNoMVP = shaderText("shaders/positionTextureColor_noMVP.vert");
}
