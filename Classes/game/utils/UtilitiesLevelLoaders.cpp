/*
 * Reads the level list from JSON text into CoreLibrary::Levels, followed by the master swirlets,
 * and answers questions about single levels. Level numbers start at 1 while the list starts at 0,
 * so lookups subtract one.
 */
#include <stdexcept>

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/model/Level.h"
#include "game/model/LevelReader.h"
#include "game/utils/JsonReader.h"
#include "game/utils/Utilities.h"

bool Utilities::isLevelLoaded = false;

void Utilities::loadLevels() {
    // A second pass would append the master swirlets again, since loadMasterSwirlets adds to its
    // list without clearing it.
    if (isLevelLoaded) return;
    CoreLibrary::Levels = loadLevels(readFileContents(Constants::LevelDataFile));
    loadMasterSwirlets();
    isLevelLoaded = true;
}

std::vector<Level> Utilities::loadLevels(std::string text) {
    std::vector<Level> levels;
    if (text.empty()) return levels;
    const std::string& file = Constants::LevelDataFile;
    rapidjson::Document doc;
    if (!parseJsonText(doc, text, file)) return levels;
    JsonReader reader(file);
    if (!doc.IsObject() || !doc.HasMember("Levels")) return levels;
    const rapidjson::Value& list = doc["Levels"];
    if (!list.IsArray()) {
        reader.report("Levels", "not a list, no levels");
        return levels;
    }
    // Set only once a real list is found, so the earlier returns leave the old value.
    CoreLibrary::maxLevels = static_cast<int>(list.Size());
    levels.reserve(list.Size());
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
        levels.push_back(LevelReader::read(list[i], static_cast<int>(i) + 1, reader));
    }
    return levels;
}

bool Utilities::isValidLevelId(int id) { return id >= 1 && id <= CoreLibrary::maxLevels; }

// Level 3 reads entry 2. A level outside the list throws std::out_of_range.
int Utilities::getObjectiveType(int level) {
    if (level < 1) throw std::out_of_range("level below 1");
    return CoreLibrary::Levels.at(static_cast<size_t>(level - 1)).ObjectiveType;
}
