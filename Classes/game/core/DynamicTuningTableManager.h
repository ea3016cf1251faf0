#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <rapidjson/document.h>

struct Item;
class JsonReader;

// One tuning row: the weights of the four fall patterns, then the butterfly
// chance override.
using TuningRow = std::vector<int32_t>;
// The rows of one difficulty, in file order (row i is assistance factor i).
using TuningTable = std::vector<TuningRow>;

// The difficulty tuning tables of "config/dynamic_tuning.json" and the rules
// that pick a row for the board's tile supply, adapting the row to a player
// who keeps failing a level. Also picks the power-up the lose screen's tip
// suggests.
class DynamicTuningTableManager {
public:
    // The shared instance; the first call reads the table file.
    static DynamicTuningTableManager* getInstance();

    // An instance without tables (tests and tools fill it with
    // parseDynamicTuningTableData).
    DynamicTuningTableManager() = default;

    // The row for the board: difficulty, current assistance factor, the
    // player's failures and wins of the current level, and whether the
    // level-end sequence asks. Sets CoreLibrary::assistanceFactor to the row
    // index chosen. A difficulty without usable rows, or a row without
    // positive weights, gives equal weights (logged) instead.
    static TuningRow getTuningTable(int difficulty, int factor, int failCount, int successCount,
                                    bool levelEnd);

    // The item the lose screen's tip suggests; stores its id in suggestedItemId.
    static Item* getItemToSuggestForTip();
    // The rule behind it: the first candidate the player owns, else item
    // (draw mod 2) + 1.
    static int pickTipItemId(long draw, const std::map<int, int>& candidates,
                             bool (*owns)(int itemId));

    void initTable();
    void parseDynamicTuningTableData(const std::string& text);

    // Null when the difficulty has no table.
    const TuningTable* getTable(int difficulty) const;

    // The player's stored tuning data of the current level.
    struct StoredTuning {
        int assistanceFactor = 0;
        int failCount = 0;
        int completionPercent = 0;
    };
    // The outcome of a row choice.
    struct RowChoice {
        TuningRow row;
        int index = 0;        // the row index chosen
        bool setsFactor = false;  // whether CoreLibrary::assistanceFactor takes index
    };
    // The row choice outside the simulator, without reading any global:
    // adaptationOn is the experiment-and-level test, stored the player's data.
    RowChoice chooseRow(int difficulty, int factor, int failCount, int successCount, bool levelEnd,
                        bool adaptationOn, const StoredTuning& stored,
                        int levelEndAssistanceFactor) const;
    // The row choice while the level simulator runs (the factor is never set).
    RowChoice chooseSimulatorRow(int difficulty, int factor, bool levelEnd,
                                 int levelEndAssistanceFactor) const;

    // Four equal pattern weights and no butterfly override.
    static const TuningRow kEqualWeightsRow;
    static const char* const kTuningFile;  // "config/dynamic_tuning.json"

    static int minFailCountForAssistChange;             // 3
    static int maxCompletionPercentageForAssistChange;  // 75
    static int failCountForTip;                         // 4
    static int suggestedItemId;                         // -1
    static int lastTipShownLevel;                       // -1
    // Candidate items of the tip by id (ascending); the values are not read.
    static std::map<int, int> levelIntroPowerupProbability;

private:
    // The rows of one difficulty's object (checked: a bad row is empty, a bad
    // element reads 0).
    static TuningTable readRows(JsonReader& reader, const std::string& name,
                                const rapidjson::Value& difficulty);
    // rows[index], or row 0 when index lies beyond; equal weights when there
    // are no rows or the row has no positive weight.
    TuningRow usableRow(int difficulty, const TuningTable* rows, int index) const;

    // A fallback is logged once per distinct cause, so a board that keeps
    // asking does not flood the log.
    void logOnce(const std::string& line) const;

    std::map<int, TuningTable> tables;
    mutable std::set<std::string> loggedFallbacks;
};
