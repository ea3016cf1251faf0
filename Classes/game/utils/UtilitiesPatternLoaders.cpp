/*
 * Finds the pattern for a level in two steps, first level to pattern number, then number to an
 * entry of the pattern list, and loads the master swirlets that mark stretches of levels. Pattern
 * files are read on demand, while master swirlets stay in CoreLibrary.
 */
#include "engine/base/Log.h"
#include "game/core/CoreLibrary.h"
#include "game/model/Level.h"
#include "game/model/MasterSwirlet.h"
#include "game/model/MasterSwirletReader.h"
#include "game/model/SwirletCoordinates.h"
#include "game/model/SwirletCoordinatesReader.h"
#include "game/model/SwirletPattern.h"
#include "game/model/SwirletPatternReader.h"
#include "game/utils/Utilities.h"

namespace {

const char* const kLevelSwirletMapFile = "Swirlets/level_swirlet_map.json";
const char* const kSwirletListFile = "Swirlets/swirlet_list.json";
const char* const kMasterSwirletsFile = "master_swirlets/master_swirlets.json";

}  // namespace

std::vector<std::pair<int, int>> Utilities::loadLevelSwirletMap(std::string text) {
    return SwirletPatternReader::readLevelMap(text, kLevelSwirletMapFile);
}

std::vector<SwirletPattern> Utilities::loadSwirlet(std::string text) {
    return SwirletPatternReader::readList(text, kSwirletListFile);
}

// Passing -1 asks for the current level. out is reset first, so on false it holds a default
// pattern.
bool Utilities::findSwirlet(int level, SwirletPattern& out) {
    out = SwirletPattern();
    if (level == -1) level = CoreLibrary::currentLevel;
    // Zero means no pair matched and fails the range check below.
    int number = 0;
    for (const auto& pair : loadLevelSwirletMap(readFileContents(kLevelSwirletMapFile))) {
        if (pair.first == level) number = pair.second;  // the last pair wins
    }
    if (number == -1) engine::log("Incorrect mapping for swirlet map and levels.json");
    // Not cached: both files are read at every call.
    const std::vector<SwirletPattern> patterns = loadSwirlet(readFileContents(kSwirletListFile));
    // Testing for values below 1 first keeps a negative number from turning huge in the cast.
    if (number < 1 || static_cast<size_t>(number) > patterns.size()) {
        engine::log("Swirlet: level %d has no pattern (pattern number %d, %zu patterns listed)",
                    level, number, patterns.size());
        return false;
    }
    out = patterns[static_cast<size_t>(number - 1)];  // by position, not by SwirletNo
    return true;
}

// Gives a default pattern when none is found; use findSwirlet to tell the cases apart.
SwirletPattern Utilities::getSwirlet(int level) {
    SwirletPattern pattern;
    findSwirlet(level, pattern);
    return pattern;
}

bool Utilities::isDropObjective(int level) {
    if (level < 1 || static_cast<size_t>(level) > CoreLibrary::Levels.size()) return false;
    // Checked before getSwirlet, which spares other levels the reading of both files.
    if (CoreLibrary::Levels[static_cast<size_t>(level - 1)].ObjectiveType != 5) return false;
    const SwirletPattern p = getSwirlet(level);
    return p.I1 > 0 || p.I2 > 0 || p.I3 > 0 || p.I4 > 0 || p.I5 > 0 || p.I6 > 0;
}

SwirletCoordinates Utilities::loadSwirletCoordinates(std::string path) {
    return SwirletCoordinatesReader::read(readFileContents(path), path);
}

// Appends to the shared list, so each further call would add the entries again.
void Utilities::loadMasterSwirlets() {
    for (MasterSwirlet& m :
         MasterSwirletReader::read(readFileContents(kMasterSwirletsFile), kMasterSwirletsFile)) {
        CoreLibrary::masterSwirlets.push_back(std::move(m));
    }
}

// Counts the master swirlets that start below the level and stops at the first that does not, so
// the list must be in ascending order of start_lvl. With starts 5, 20 and 40, level 20 gives 1 and
// level 21 gives 2.
int Utilities::masterSwirletMapIdForLevel(int level) {
    int count = 0;
    for (const MasterSwirlet& m : CoreLibrary::masterSwirlets) {
        if (m.start_lvl >= level) break;
        ++count;
    }
    return count;
}
