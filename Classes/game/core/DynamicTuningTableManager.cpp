/*
 * Reads one table of weight rows per difficulty from a JSON file and picks the row that the tile
 * supply draws from. getTuningTable gathers the global flags, the experiment value and the
 * player's record, then passes them to chooseSimulatorRow or chooseRow, which decide from their
 * arguments, the loaded tables and the static thresholds. Both finish in usableRow, which swaps an
 * unusable row for equal weights, so a bad or absent file still gives a result. The chosen index
 * is written back to CoreLibrary::assistanceFactor when the choice says so. The item suggested in
 * tips is picked here too, from candidates filled at the same load.
 */
#include "game/core/DynamicTuningTableManager.h"

#include <rapidjson/document.h>

#include <limits>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/core/CoreLibrary.h"
#include "game/core/GameManager.h"
#include "game/core/ItemManager.h"
#include "game/model/Player.h"
#include "game/utils/JsonReader.h"
#include "game/utils/Utilities.h"
#include "services/QXPManager.h"

// Four weights of 1, then 0 in the last place, which is the butterfly override and not a weight.
const TuningRow DynamicTuningTableManager::kEqualWeightsRow = {1, 1, 1, 1, 0};
const char* const DynamicTuningTableManager::kTuningFile = "config/dynamic_tuning.json";

int DynamicTuningTableManager::minFailCountForAssistChange = 3;
int DynamicTuningTableManager::maxCompletionPercentageForAssistChange = 75;
int DynamicTuningTableManager::failCountForTip = 4;
int DynamicTuningTableManager::suggestedItemId = -1;
int DynamicTuningTableManager::lastTipShownLevel = -1;
// Keyed by item id; pickTipItemId looks only at the keys.
std::map<int, int> DynamicTuningTableManager::levelIntroPowerupProbability;

namespace {

const char* const kStartLevelVariable = "DYNAMIC_TUNING_START_LEVEL";

// The difficulty is part of the text, so logOnce reports each difficulty separately.
std::string where(int difficulty) {
    return std::string("DynamicTuning: ") + DynamicTuningTableManager::kTuningFile +
           ": difficulty " + std::to_string(difficulty);
}

}  // namespace

DynamicTuningTableManager* DynamicTuningTableManager::getInstance() {
    static DynamicTuningTableManager* instance = nullptr;
    if (!instance) {
        instance = new DynamicTuningTableManager();
        instance->initTable();
    }
    return instance;
}

void DynamicTuningTableManager::initTable() {
    parseDynamicTuningTableData(Utilities::readFileContents(kTuningFile));
}

// Empty or unparsable text leaves the tables empty, and usableRow then answers with equal weights.
void DynamicTuningTableManager::parseDynamicTuningTableData(const std::string& text) {
    rapidjson::Document doc;
    if (!text.empty() && parseJsonText(doc, text, kTuningFile)) {
        JsonReader reader(kTuningFile);
        if (!doc.IsObject()) {
            reader.report("(top level)", "is not an object");
        } else {
            for (const auto& member : doc.GetObject()) {
                const std::string name(member.name.GetString(), member.name.GetStringLength());
                // Tables are keyed by number, so if two names convert to the same one, the later
                // replaces the earlier.
                const int difficulty = static_cast<int>(Utilities::stringToInt(name));
                tables[difficulty] = readRows(reader, name, member.value);
            }
        }
    }
    // Runs even when the file could not be read, so tips still have candidates. The map sorts its
    // keys, so they are tried as 1, 2, 3 whatever the order here.
    for (int itemId : {2, 3, 1}) levelIntroPowerupProbability.emplace(itemId, 30);
}

TuningTable DynamicTuningTableManager::readRows(JsonReader& reader, const std::string& name,
                                                const rapidjson::Value& difficulty) {
    TuningTable rows;
    reader.setScope("");
    if (!difficulty.IsObject()) {
        reader.report(name, "is not an object, the difficulty has no rows");
        return rows;
    }
    reader.setScope(name);
    const rapidjson::Value* values = reader.object(difficulty, "values");
    if (!values) return rows;
    for (const auto& member : values->GetObject()) {
        const std::string rowName(member.name.GetString(), member.name.GetStringLength());
        reader.setScope(name + ".values");
        TuningRow row;
        if (!member.value.IsArray()) {
            reader.report(rowName, "not a list, the row is empty");
        } else {
            for (rapidjson::SizeType i = 0; i < member.value.Size(); ++i) {
                row.push_back(reader.intAt(member.value, i, rowName.c_str()));
            }
        }
        // A row that is not a list is still added, empty, because a row is found by its position
        // and not its name. Dropping the second of three would move the third from index 2 to 1.
        rows.push_back(row);
    }
    return rows;
}

// Null means the difficulty has no table. The pointer refers into the map, so it must not outlive
// a change to that entry.
const TuningTable* DynamicTuningTableManager::getTable(int difficulty) const {
    auto it = tables.find(difficulty);
    return it == tables.end() ? nullptr : &it->second;
}

// The set of lines already written suppresses repeats, as a fallback can recur on every request
// for a row.
void DynamicTuningTableManager::logOnce(const std::string& line) const {
    if (loggedFallbacks.insert(line).second) engine::log("%s", line.c_str());
}

TuningRow DynamicTuningTableManager::usableRow(int difficulty, const TuningTable* rows,
                                               int index) const {
    if (!rows || rows->empty()) {
        logOnce(where(difficulty) + (rows ? " has no rows" : " has no table") +
                "; using equal weights");
        return kEqualWeightsRow;
    }
    // A negative index becomes a huge unsigned number, so -1 fails the range test like any index
    // past the end and gives row 0.
    const size_t at = static_cast<unsigned>(index) < rows->size() ? static_cast<unsigned>(index) : 0;
    const TuningRow& row = (*rows)[at];
    if (row.size() < 2) {
        logOnce(where(difficulty) + " row " + std::to_string(at) +
                " has no pattern weights; using equal weights");
        return kEqualWeightsRow;
    }
    // Summed in 64 bits so that large int weights cannot wrap before the range check. The last
    // element is left out.
    long long sum = 0;
    for (size_t i = 0; i + 1 < row.size(); ++i) sum += row[i];
    // The tile supply draws below the sum in 32 bits: it must be positive
    // and fit.
    if (sum <= 0 || sum > std::numeric_limits<int32_t>::max()) {
        logOnce(where(difficulty) + " row " + std::to_string(at) +
                (sum <= 0 ? " has no positive weights" : " has weights beyond 32 bits") +
                "; using equal weights");
        // Keeps the row's length, so {0, 0, 0, 0, 5} becomes {1, 1, 1, 1, 5}.
        TuningRow equal(row.size(), 1);
        equal.back() = row.back();  // keep the row's butterfly override
        return equal;
    }
    return row;
}

// Uses no player history and leaves setsFactor false, so a simulated game does not alter the
// assistance factor.
DynamicTuningTableManager::RowChoice DynamicTuningTableManager::chooseSimulatorRow(
    int difficulty, int factor, bool levelEnd, int levelEndFactor) const {
    RowChoice choice;
    choice.index = (levelEnd && factor != 0) ? levelEndFactor : factor;
    choice.row = usableRow(difficulty, getTable(difficulty), choice.index);
    choice.setsFactor = false;
    return choice;
}

// Starts from the given factor and moves to another row only for a level failed at least once and
// not yet won, with adaptation on. The level-end rule comes last and can replace the index.
DynamicTuningTableManager::RowChoice DynamicTuningTableManager::chooseRow(
    int difficulty, int factor, int failCount, int successCount, bool levelEnd,
    bool adaptationOn, const StoredTuning& stored, int levelEndFactor) const {
    RowChoice choice;
    const TuningTable* rows = getTable(difficulty);
    if (!rows || rows->empty()) {
        // The assistance factor keeps its value.
        choice.index = factor;
        choice.row = usableRow(difficulty, rows, factor);
        choice.setsFactor = false;
        return choice;
    }
    int rowsDifficulty = difficulty;
    int index = factor;
    int test = factor;
    if (adaptationOn && failCount > 0 && successCount == 0) {
        const int a = stored.assistanceFactor;
        // From here the level-end test below looks at the stored factor instead of the one passed
        // in.
        test = a;
        // Compared as unsigned, so a negative stored factor counts as beyond.
        const unsigned ua = static_cast<unsigned>(a);
        // The table is not empty here, so n - 1 cannot wrap. With 5 rows, a stored 0 to 3 may
        // advance, 4 or 5 counts as the end of the table, and 6 or more falls back to the given
        // factor.
        const unsigned n = static_cast<unsigned>(rows->size());
        if (ua > n) {
            index = factor;
        } else if (ua >= n - 1) {
            if (difficulty <= 1) {
                index = a;
            } else {
                // Past the last row the choice continues at the first row of the next lower
                // difficulty: stored factor 4 of 5 rows at difficulty 3 gives row 0 of table 2. If
                // that table is absent, usableRow supplies equal weights.
                rowsDifficulty = difficulty - 1;
                rows = getTable(rowsDifficulty);
                index = 0;
            }
        } else {
            const int percent = stored.completionPercent;
            const int threshold = maxCompletionPercentageForAssistChange;
            // With the defaults 75 and 3, 60 percent advances, and 80 percent advances only at a
            // stored fail count of 3. Exactly 75 keeps the given factor.
            const bool moveOn =
                percent < threshold ||
                (percent > threshold && stored.failCount == minFailCountForAssistChange);
            index = moveOn ? a + 1 : factor;
        }
    }
    // Replaces only the index; a switch to the lower table made above still holds.
    if (levelEnd && test != 0) index = levelEndFactor;
    choice.index = index;
    choice.row = usableRow(rowsDifficulty, rows, index);
    choice.setsFactor = true;
    return choice;
}

TuningRow DynamicTuningTableManager::getTuningTable(int difficulty, int factor, int failCount,
                                                    int successCount, bool levelEnd) {
    DynamicTuningTableManager* manager = getInstance();
    if (CoreLibrary::simulation) {
        return manager
            ->chooseSimulatorRow(difficulty, factor, levelEnd,
                                 CoreLibrary::levelEndAssistanceFactor)
            .row;
    }
    const int startLevel = QXPManager::getInstance()->getExperimentVariableInt(kStartLevelVariable);
    // A start level of -1 turns adaptation off, and so does a factor of 0.
    const bool adaptationOn =
        CoreLibrary::currentLevel >= startLevel && startLevel != -1 && factor != 0;
    StoredTuning stored;
    const TuningTable* rows = manager->getTable(difficulty);
    // The player's record is fetched only when chooseRow will use it.
    if (adaptationOn && rows && !rows->empty()) {
        // A local copy, so looking up a missing key adds a 0 here and not to the player's data.
        std::map<std::string, int> data =
            GameManager::getInstance()->getPlayer()->currentLevelPerformanceData();
        stored.assistanceFactor = data["assistance_factor"];
        stored.failCount = data["fail_count"];
        stored.completionPercent = data["last_level_completion_percent"];
    }
    RowChoice choice = manager->chooseRow(difficulty, factor, failCount, successCount, levelEnd,
                                          adaptationOn, stored,
                                          CoreLibrary::levelEndAssistanceFactor);
    if (choice.setsFactor) CoreLibrary::assistanceFactor = choice.index;
    return choice.row;
}

// The owned candidate with the lowest id wins. If none is owned, an even draw gives item 1 and an
// odd one item 2; the draw must not be negative, or the result could be 0.
int DynamicTuningTableManager::pickTipItemId(long draw, const std::map<int, int>& candidates,
                                             bool (*owns)(int itemId)) {
    for (const auto& candidate : candidates) {
        if (owns(candidate.first)) return candidate.first;
    }
    return static_cast<int>(draw % 2) + 1;
}

Item* DynamicTuningTableManager::getItemToSuggestForTip() {
    getInstance();  // the candidates are filled when the table is read
    // Drawn even if an owned item makes it unnecessary, so each call advances the random sequence
    // by one step.
    const long draw = engine::Random::lrand48();
    suggestedItemId = pickTipItemId(draw, levelIntroPowerupProbability, [](int itemId) {
        return GameManager::getInstance()->getPlayer()->hasItem(itemId);
    });
    // May be null for an id the item list lacks; that is logged and the null is returned, so
    // callers must check.
    Item* item = ItemManager::getInstance()->getItem(suggestedItemId);
    if (!item) {
        engine::log("DynamicTuning: suggested item %d is not in %s", suggestedItemId,
                    ItemManager::kItemsFile);
    }
    return item;
}
