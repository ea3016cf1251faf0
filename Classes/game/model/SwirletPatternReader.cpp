/*
 * Parses the two pattern texts into plain vectors, both through rootList, which checks the root
 * object and finds the wanted array. A bad entry is treated differently in each: readLevelMap
 * drops it, as its pairs carry their own level, while readList stores a default pattern, as the
 * position in that list is the pattern number.
 */
#include "game/model/SwirletPatternReader.h"

#include <rapidjson/document.h>

#include "game/utils/JsonReader.h"

namespace {

// The array under key of the document's root object, or null (silently for a
// missing key, as an absent list reads empty).
const rapidjson::Value* rootList(rapidjson::Document& doc, const std::string& text,
                                 const std::string& file, const char* key, JsonReader& reader) {
    if (text.empty() || !parseJsonText(doc, text, file)) return nullptr;
    if (!doc.IsObject()) {
        reader.report("(root)", "not an object, reads empty");
        return nullptr;
    }
    // The returned pointer refers into doc, so the caller must keep doc alive and unchanged while
    // it walks the list.
    return reader.array(doc, key, JsonReader::Need::Optional);
}

}  // namespace

std::vector<std::pair<int, int>> SwirletPatternReader::readLevelMap(const std::string& text,
                                                                    const std::string& file) {
    std::vector<std::pair<int, int>> pairs;
    rapidjson::Document doc;
    JsonReader reader(file);
    const rapidjson::Value* list = rootList(doc, text, file, "level_swirlet_map", reader);
    if (!list) return pairs;
    for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
        const rapidjson::Value& e = (*list)[i];
        const std::string name = "level_swirlet_map[" + std::to_string(i) + "]";
        if (!e.IsObject()) {
            reader.report(name, "not an object, skipped");
            continue;
        }
        reader.setScope(name);
        const int level = reader.readInt(e, "level");
        const int swirlet = reader.readInt(e, "swirlet");
        reader.setScope(std::string());
        // Pairs are stored as read: a level listed twice gives two pairs, and choosing between
        // them is left to the caller.
        pairs.emplace_back(level, swirlet);
    }
    return pairs;
}

std::vector<SwirletPattern> SwirletPatternReader::readList(const std::string& text,
                                                           const std::string& file) {
    std::vector<SwirletPattern> patterns;
    rapidjson::Document doc;
    JsonReader reader(file);
    const rapidjson::Value* list = rootList(doc, text, file, "Swirlets", reader);
    if (!list) return patterns;
    for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
        const rapidjson::Value& e = (*list)[i];
        // A fresh pattern per entry starts with zeros, so an entry that is no object is stored
        // with SwirletNo and the piece counts at 0.
        SwirletPattern p;
        // Set before the type check, because the report in the else branch passes an empty name
        // and relies on this scope to tell the entry.
        reader.setScope("Swirlets[" + std::to_string(i) + "]");
        if (e.IsObject()) {
            p.SwirletNo = reader.readInt(e, "SwirletNo");
            p.B = reader.readInt(e, "B");
            p.R = reader.readInt(e, "R");
            p.O = reader.readInt(e, "O");
            p.G = reader.readInt(e, "G");
            p.Y = reader.readInt(e, "Y");
            p.P = reader.readInt(e, "P");
            p.I1 = reader.readInt(e, "I1");
            p.I2 = reader.readInt(e, "I2");
            p.I3 = reader.readInt(e, "I3");
            p.I4 = reader.readInt(e, "I4");
            p.I5 = reader.readInt(e, "I5");
            p.I6 = reader.readInt(e, "I6");
        } else {
            // Keep the entry so that later patterns keep their numbers.
            reader.report("", "not an object, reads an empty pattern");
        }
        reader.setScope(std::string());
        patterns.push_back(p);
    }
    return patterns;
}
