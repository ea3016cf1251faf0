/*
 * Parses a map piece's JSON text into a MapInfo and reads the number of map pieces from the map
 * list file. read takes three top-level numbers and then four lists, each element going through a
 * lambda that appends one record in file order. Both functions stop early on empty or unparsable
 * text, read with a default record and readMapCount with -1. The definitions of the map globals
 * are here too.
 */
#include "game/model/MapInfoReader.h"

#include "game/core/CoreLibrary.h"
#include "game/utils/JsonReader.h"

// CoreLibrary members whose type is a map record live here.
std::vector<MapInfo> CoreLibrary::mapInfoArray;
std::map<int, MapInfo> CoreLibrary::mapData;
int max_height = 0;

namespace {

using Need = JsonReader::Need;

template <typename Fn>
void forEachObject(const rapidjson::Value& root, const char* key, JsonReader& reader, Fn fn) {
    const rapidjson::Value* list = reader.array(root, key, Need::Optional);
    if (!list) return;
    for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
        const std::string name = std::string(key) + "[" + std::to_string(i) + "]";
        if (!(*list)[i].IsObject()) {
            reader.report(name, "not an object, skipped");
            continue;
        }
        // The element name is set only while fn runs and is cleared afterwards; unlike a nested
        // scope, no outer name has to be restored.
        reader.setScope(name);
        fn((*list)[i]);
        reader.setScope(std::string());
    }
}

}  // namespace

MapInfo MapInfoReader::read(const std::string& text, const std::string& file) {
    MapInfo info;
    rapidjson::Document doc;
    // The caller gets the same default record for empty text as for text that does not parse: zero
    // numbers and empty lists.
    if (text.empty() || !parseJsonText(doc, text, file)) return info;
    JsonReader reader(file);
    if (!doc.IsObject()) {
        reader.report("(root)", "not an object, reads empty");
        return info;
    }
    info.map_index = reader.readInt(doc, "map_index", Need::Optional);
    info.lvl_start = reader.readInt(doc, "lvl_start", Need::Optional);
    info.lvl_end = reader.readInt(doc, "lvl_end", Need::Optional);
    forEachObject(doc, "nodes", reader, [&](const rapidjson::Value& e) {
        MapNode node;
        node.id = reader.readInt(e, "id");
        node.posX = reader.readInt(e, "posX");
        node.posY = reader.readInt(e, "posY");
        info.nodes.push_back(node);
    });
    // Width, height and shaderState are not read from the file; they keep 0 and null until the map
    // scene sets them.
    forEachObject(doc, "child_images", reader, [&](const rapidjson::Value& e) {
        MapImg img;
        img.name = reader.readString(e, "name");
        img.posX = reader.readInt(e, "posX");
        img.posY = reader.readInt(e, "posY");
        img.shaderOffset = reader.readInt(e, "shaderOffset");
        info.child_images.push_back(img);
    });
    forEachObject(doc, "child_anims", reader, [&](const rapidjson::Value& e) {
        MapAnim anim;
        anim.name = reader.readString(e, "name");
        anim.anim = reader.readStringList(e, "anim");
        anim.posX = reader.readInt(e, "posX");
        anim.posY = reader.readInt(e, "posY");
        anim.shaderOffset = reader.readInt(e, "shaderOffset");
        info.child_anims.push_back(anim);
    });
    forEachObject(doc, "part_effs", reader, [&](const rapidjson::Value& e) {
        MapPartEff eff;
        eff.name = reader.readString(e, "name");
        eff.posX = reader.readInt(e, "posX");
        eff.posY = reader.readInt(e, "posY");
        info.part_effs.push_back(eff);
    });
    return info;
}

int MapInfoReader::readMapCount(const std::string& text, const std::string& file) {
    rapidjson::Document doc;
    if (text.empty() || !parseJsonText(doc, text, file)) return -1;
    // The key is tested before the read so that a missing count gives -1, not the default of
    // readInt.
    if (!JsonReader::has(doc, "mapcount")) return -1;
    JsonReader reader(file);
    return reader.readInt(doc, "mapcount");
}
