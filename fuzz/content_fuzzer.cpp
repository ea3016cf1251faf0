// The content files: the first byte picks the reader, the rest is the file.
// Maps, patterns, items, tuning, experiments, service settings, property
// lists, sprite sheets and particle files, each through the game's own
// reader.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/PropertyList.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/core/DynamicTuningTableManager.h"
#include "game/core/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/ItemManager.h"
#include "game/model/MapInfoReader.h"
#include "game/model/MasterSwirletReader.h"
#include "game/model/SwirletCoordinatesReader.h"
#include "game/model/SwirletPatternReader.h"
#include "services/QXPManager.h"

namespace {

// The order is part of the input format: the first byte modulo kKinds (13) picks the entry, so
// byte 20 gives 7, kTuning. Adding or moving an entry makes existing inputs reach other readers.
// kKinds has to stay last, as it is the count.
enum Kind {
    kMap, kMapCount, kLevelPatternMap, kPatternList, kPatternCoordinates, kMasterPatterns,
    kItems, kTuning, kExperiments, kSettings, kPropertyList, kSpriteSheet, kParticles,
    kKinds
};

// Binary mode keeps the input's bytes as they are, and truncating leaves no tail of a longer
// earlier input.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// The experiment defaults are read from their asset file at player creation.
void experiments(const std::string& text) {
    const std::string dir = velmora_fuzz::scratchDir() + "/assets";
    engine::FileUtils::getInstance()->createDirectory(dir + "/config");
    writeFile(dir + "/config/experiments.json", text);
    // The scratch folder is listed ahead of the sample assets, so the file just written stands in
    // for theirs while the other assets can still be found.
    engine::FileUtils::getInstance()->setSearchPaths({dir, VELMORA_ASSETS_DIR});
    GameManager::getInstance()->getPlayer();
    (void)QXPManager::getInstance()->getExperimentValueMap();
    // The player built from this input must not live on into the next one. The written file stays
    // in the scratch folder, since the reset deletes only the settings store; putting the search
    // path back is what hides it.
    velmora_fuzz::resetGame();
    engine::FileUtils::getInstance()->setSearchPaths({VELMORA_ASSETS_DIR});
}

// Goes through a file because create takes a path. A null result is a normal answer to bad
// content. Five steps of 0.2 play one second of the effect, so the values read are also used.
void particles(const std::string& text) {
    const std::string path = velmora_fuzz::scratchDir() + "/fuzz_particles.plist";
    writeFile(path, text);
    if (engine::ParticleSystem* ps = engine::ParticleSystem::create(path)) {
        for (int i = 0; i < 5; ++i) ps->update(0.2f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    velmora_fuzz::bootOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An empty input has no byte to pick a reader with.
    if (size < 1) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % kKinds) {
        case kMap: (void)MapInfoReader::read(text, "map/map_1/map_desc.json"); break;
        case kMapCount: (void)MapInfoReader::readMapCount(text, "map/maps.json"); break;
        case kLevelPatternMap:
            (void)SwirletPatternReader::readLevelMap(text, "Swirlets/level_swirlet_map.json");
            break;
        case kPatternList: (void)SwirletPatternReader::readList(text, "Swirlets/swirlet_list.json"); break;
        case kPatternCoordinates:
            (void)SwirletCoordinatesReader::read(text, "Swirlets/Swirlet_11/Swirlet_11.json");
            break;
        case kMasterPatterns:
            (void)MasterSwirletReader::read(text, "master_swirlets/master_swirlets.json");
            break;
        case kItems: (void)ItemManager::fromText(text); break;
        case kTuning: {
            // A fresh manager for each input, so no table is carried over from an earlier one.
            DynamicTuningTableManager tuning;
            tuning.parseDynamicTuningTableData(text);
            // The tables are asked for whatever the parse made of the text, so lookups after a
            // refused or partial file are covered too.
            for (int d = 0; d <= 6; ++d) (void)tuning.getTable(d);
            break;
        }
        case kExperiments: experiments(text); break;
        case kSettings: (void)GameConfig::applySettings(text); break;
        case kPropertyList: {
            engine::PlistValue value;
            (void)engine::parsePropertyList(text, &value);
            break;
        }
        case kSpriteSheet: {
            auto* cache = engine::SpriteFrameCache::getInstance();
            cache->addSpriteFramesWithFileContent(text, "fuzz.png", "fuzz.plist");
            // The cache is shared by the whole process, so the frames of this input are dropped
            // with the instance. The new instance has to be made permissive again, as bootOnce did
            // for the first.
            engine::SpriteFrameCache::destroyInstance();
            engine::SpriteFrameCache::getInstance()->setPermissive(true);
            break;
        }
        case kParticles: particles(text); break;
        default: break;
    }
    // What a frame's end would release.
    engine::AutoreleasePool::current().clear();
    return 0;
}
