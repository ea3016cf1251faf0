#pragma once

#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "game/model/Level.h"

class JsonReader;

// Reads the level file's entries into Level records with checked reads, and
// refuses records whose layout the board could not use safely.
class LevelReader {
public:
    // Board limits: the fall tables hold nine columns and cell addresses are
    // kept in signed bytes.
    static constexpr int kMaxColumns = 9;
    static constexpr int kMaxCells = 128;

    // Entry `number - 1` of "Levels". Never fails: key problems read the
    // defaults (logged), and a record with a structural fault comes back with
    // its rejectedKey set (logged once).
    static Level read(const rapidjson::Value& entry, int number, JsonReader& reader);

    // The key of the first structural fault of a record, with a short reason,
    // or an empty key for a playable record.
    struct Fault {
        std::string key;
        std::string reason;
    };
    static Fault findFault(const Level& level);

private:
    static FtueStep readFtueStep(const rapidjson::Value& entry, bool boardStep, JsonReader& reader);
    static void readAnimatedFtue(const rapidjson::Value& entry, AnimatedFtue& out,
                                 JsonReader& reader);
};
