/*
 * Builds the list of master patterns from a JSON array and makes sure that each pattern has
 * exactly one milestone per piece. Counts are corrected in order: a negative count becomes 0, a
 * count above the number of milestones is cut down, and then surplus milestones are dropped. Bad
 * elements still produce a record, so positions match the file.
 */
#include "game/model/MasterSwirletReader.h"

#include <rapidjson/document.h>

#include "game/core/CoreLibrary.h"
#include "game/utils/JsonReader.h"

// The CoreLibrary member whose type is this record lives here.
std::vector<MasterSwirlet> CoreLibrary::masterSwirlets;

std::vector<MasterSwirlet> MasterSwirletReader::read(const std::string& text,
                                                     const std::string& file) {
    std::vector<MasterSwirlet> out;
    if (text.size() <= 1) return out;
    rapidjson::Document doc;
    if (!parseJsonText(doc, text, file)) return out;
    JsonReader reader(file);
    if (!doc.IsArray()) {
        reader.report("(root)", "not a list, no master patterns");
        return out;
    }
    for (rapidjson::SizeType i = 0; i < doc.Size(); ++i) {
        const rapidjson::Value& e = doc[i];
        const std::string name = "[" + std::to_string(i) + "]";
        reader.setScope(name);
        MasterSwirlet m;
        if (e.IsObject()) {
            m.swirlet_count = reader.readInt(e, "swirlet_count");
            m.start_lvl = reader.readInt(e, "start_lvl");
            m.end_lvl = reader.readInt(e, "end_lvl");
            std::vector<int32_t> milestones = reader.readIntList(e, "milestones");
            // This must come before the cast to size_t below, where a negative count would look
            // like a huge one.
            if (m.swirlet_count < 0) {
                reader.report("swirlet_count", "negative, reads 0");
                m.swirlet_count = 0;
            }
            // The sketchbook reads one milestone per piece.
            if (milestones.size() < static_cast<size_t>(m.swirlet_count)) {
                // With 5 pieces and 3 milestones the pattern ends up with 3 pieces.
                reader.report("milestones", "fewer than swirlet_count, pieces cut to " +
                                                std::to_string(milestones.size()));
                m.swirlet_count = static_cast<int32_t>(milestones.size());
            }
            // The count is at most the list size here, so this can only shorten the list: 7
            // milestones for 5 pieces become 5.
            milestones.resize(static_cast<size_t>(m.swirlet_count));
            m.milestones = std::move(milestones);
            m.title = reader.readString(e, "title");
            m.desc = reader.readString(e, "desc");
        } else {
            reader.report("", "not an object, reads an empty pattern");
        }
        reader.setScope(std::string());
        // An entry that is not an object is added as an empty pattern, so element i of the result
        // is entry i of the file.
        out.push_back(m);
    }
    return out;
}
