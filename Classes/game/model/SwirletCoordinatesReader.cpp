/*
 * Turns slot file text into SwirletCoordinates by looking up each of kKeys in the root object and
 * filling the list at the same index. Text that does not parse, or a root that is no object,
 * leaves the lists empty.
 */
#include "game/model/SwirletCoordinatesReader.h"

#include <rapidjson/document.h>

#include "game/utils/JsonReader.h"

SwirletCoordinates SwirletCoordinatesReader::read(const std::string& text,
                                                  const std::string& file) {
    SwirletCoordinates coords;
    rapidjson::Document doc;
    if (text.empty() || !parseJsonText(doc, text, file)) return coords;
    JsonReader reader(file);
    if (!doc.IsObject()) {
        reader.report("(root)", "not an object, reads empty");
        return coords;
    }
    for (size_t k = 0; k < coords.slots.size(); ++k) {
        const char* key = SwirletCoordinates::kKeys[k];
        const rapidjson::Value* list = reader.array(doc, key, JsonReader::Need::Optional);
        if (!list) continue;
        for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
            const rapidjson::Value& point = (*list)[i];
            const std::string name = std::string(key) + "[" + std::to_string(i) + "]";
            if (!point.IsObject()) {
                reader.report(name, "not a point, skipped");
                // A skipped entry leaves no gap, so later points move down one place in the list.
                continue;
            }
            // The scope covers just the two reads of this point and is cleared before the next
            // one.
            reader.setScope(name);
            const float x = static_cast<float>(reader.readInt(point, "x"));
            const float y = static_cast<float>(reader.readInt(point, "y"));
            reader.setScope(std::string());
            coords.slots[k].emplace_back(x, y);
        }
    }
    return coords;
}
