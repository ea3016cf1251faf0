/*
 * Turns one JSON entry into a Level and then decides whether the board can play it. read fetches
 * the keys through the JsonReader, whose level number and scope name the place in its reports, and
 * fills the record even when some keys are bad. The finished record goes to findFault, and the
 * first fault found there becomes rejectedKey. Some keys are read only under a condition, such as
 * the belt keys under hasConveyerBelt, and findFault tests them under the same condition.
 */
#include "game/model/LevelReader.h"

#include "engine/base/Log.h"
#include "game/utils/JsonReader.h"

namespace {

using Need = JsonReader::Need;
constexpr Need kOptional = Need::Optional;

// Runs fn for every object element of the array under key, with the reader's
// scope naming the element.
template <typename Fn>
void forEachObject(const rapidjson::Value& entry, const char* key, JsonReader& reader, Fn fn) {
    const rapidjson::Value* list = reader.array(entry, key, kOptional);
    // Without a list fn does not run, so the caller's vector stays empty.
    if (!list) return;
    // The scope is saved and put back around each element, so a report made after the loop does
    // not carry the name of the last element.
    const std::string outer = reader.scope();
    for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
        const std::string name = std::string(key) + "[" + std::to_string(i) + "]";
        const rapidjson::Value& element = (*list)[i];
        if (!element.IsObject()) {
            reader.report(name, "not an object, skipped");
            continue;
        }
        // At top level the third belt is reported as "ConveyerBeltLayout[2]"; inside another scope
        // the outer name and a dot come first.
        reader.setScope(outer.empty() ? name : outer + "." + name);
        fn(element);
        reader.setScope(outer);
    }
}

// Addresses run from 0 to cells - 1: on a board of 81 cells 80 is valid, while 81 and -1 are not.
bool cellOnBoard(int cell, int cells) { return cell >= 0 && cell < cells; }

bool allCellsOnBoard(const std::vector<int32_t>& list, int cells) {
    for (int32_t c : list) {
        if (!cellOnBoard(c, cells)) return false;
    }
    return true;
}

// The board walks each belt from start along the next-cell table up to end;
// the walk must stay on the board and reach end.
bool beltWalkReachesEnd(const ConveyerBeltPos& belt, const std::vector<int32_t>& next, int cells) {
    // Both ends are tested first because the walk uses the cell as an index into next. The table
    // must hold one entry per cell; findFault checks that before it calls this.
    if (!cellOnBoard(belt.start, cells) || !cellOnBoard(belt.end, cells)) return false;
    int cell = belt.start;
    // The step limit ends a walk caught in a loop that misses the end cell. A walk that repeats no
    // cell visits at most `cells` of them, so one that has not met the end by then never will.
    for (int steps = 0; steps <= cells; ++steps) {
        // The end is tested before the table is read, so a belt whose start and end are the same
        // cell passes whatever its table entry says.
        if (cell == belt.end) return true;
        cell = next[static_cast<size_t>(cell)];
        // A -1 entry, which means no next cell, also fails here: the belt stops before its end.
        // The test must come before the next turn uses the cell as an index.
        if (!cellOnBoard(cell, cells)) return false;
    }
    return false;
}

}  // namespace

// Serves both tutorial lists. For a text step (boardStep false) powerupId stays 0 and
// onlyShowBlocker stays false, even if the entry has those keys.
FtueStep LevelReader::readFtueStep(const rapidjson::Value& entry, bool boardStep,
                                   JsonReader& reader) {
    FtueStep step;
    step.activeTiles = reader.readIntList(entry, "activeTiles");
    step.visibleTiles = reader.readIntList(entry, "visibleTiles");
    step.bannerString = reader.readString(entry, "bannerString");
    step.bannerPos = reader.readFloat(entry, "bannerPos");
    step.bannerScaleX = reader.readFloat(entry, "bannerScaleX");
    step.bannerScaleY = reader.readFloat(entry, "bannerScaleY");
    step.handPos = reader.readIntList(entry, "handPos");
    if (boardStep) {
        step.powerupId = reader.readInt(entry, "powerupId", kOptional);
        step.onlyShowBlocker = reader.readBool(entry, "onlyShowBlocker", kOptional);
    }
    return step;
}

// Fills a record that may already hold the values of an earlier entry, so each field has to be
// assigned, also when its key is absent.
void LevelReader::readAnimatedFtue(const rapidjson::Value& entry, AnimatedFtue& out,
                                   JsonReader& reader) {
    out.filePath = reader.readString(entry, "filePath");
    out.animation = reader.readString(entry, "animation");
    out.delayBeforeShowing = reader.readFloat(entry, "delayBeforeShowing");
    out.runTime = reader.readFloat(entry, "runTime");
    out.scale = reader.readFloat(entry, "scale");
    // Cleared first so that an entry without the array does not keep the position of the entry
    // before it.
    out.normalizedPosition[0] = 0.0f;
    out.normalizedPosition[1] = 0.0f;
    if (const rapidjson::Value* pos = reader.array(entry, "normalizedPosition")) {
        out.normalizedPosition[0] = reader.floatAt(*pos, 0, "normalizedPosition");
        out.normalizedPosition[1] = reader.floatAt(*pos, 1, "normalizedPosition");
    }
}

// Reads the keys in a fixed order, since some reads depend on earlier ones: GridWidth limits the
// cascade columns, hasConveyerBelt opens the belt keys and ObjectiveType opens the path keys.
Level LevelReader::read(const rapidjson::Value& entry, int number, JsonReader& reader) {
    Level level;
    level.number = number;
    // The reader is shared between levels, so the level number and an empty scope are set before
    // anything can be reported.
    reader.setLevel(number);
    reader.setScope(std::string());
    if (!entry.IsObject()) {
        reader.report("Levels[" + std::to_string(number - 1) + "]", "not an object, level refused");
        // The record keeps its number and gets a rejectedKey, so the caller can still store it in
        // its place in the list.
        level.rejectedKey = "Levels";
        return level;
    }

    level.assistanceFactor = reader.readInt(entry, "assistanceFactor", kOptional, 0);
    // The defaults are not all zero: this factor falls back to 1 and Difficulty below falls back
    // to 2, while assistanceFactor falls back to 0.
    level.levelEndAssistanceFactor = reader.readInt(entry, "levelEndAssistanceFactor", kOptional, 1);
    level.isMasterSwirletLvl = reader.readBool(entry, "isMasterSwirletLvl", kOptional);
    level.ObjectiveType = reader.readInt(entry, "ObjectiveType");
    level.GridWidth = reader.readInt(entry, "GridWidth");
    level.GridHeight = reader.readInt(entry, "GridHeight");
    level.Tiles = reader.readBoolList(entry, "Tiles");
    level.GridOffset = reader.readFloat(entry, "GridOffset");
    level.objectiveBoardPos = 0;  // only the key's presence was ever tested
    level.MovesAvailable = reader.readInt(entry, "MovesAvailable");
    level.Target1Star = reader.readInt(entry, "Target1Star");
    level.Target2Star = reader.readInt(entry, "Target2Star");
    level.Target3Star = reader.readInt(entry, "Target3Star");
    // The target score is not a key of its own; it equals the score for the first star.
    level.TargetScore = level.Target1Star;
    level.Difficulty = reader.readInt(entry, "Difficulty", kOptional, 2);
    level.GridLayout = reader.readIntList(entry, "GridLayout");
    level.BlockersLayout = reader.readInt8List(entry, "BlockersLayout", kOptional);
    level.FrostLayout = reader.readInt8List(entry, "FrostLayout", kOptional);
    level.hasConveyerBelt = reader.readBool(entry, "hasConveyerBelt", kOptional);
    // With the flag off the belt lists stay empty even if the file has them, and findFault skips
    // its belt checks.
    if (level.hasConveyerBelt) {
        level.ConveyerBeltMovement = reader.readIntList(entry, "ConveyerBeltMovement", kOptional);
        forEachObject(entry, "ConveyerBeltLayout", reader, [&](const rapidjson::Value& e) {
            ConveyerBeltPos belt;
            belt.start = reader.readInt(e, "start");
            belt.end = reader.readInt(e, "end");
            belt.connected = reader.readBool(e, "connected");
            level.ConveyerBeltLayout.push_back(belt);
        });
    }
    level.collectTileCount = reader.readIntList(entry, "collectTileCount", kOptional);
    forEachObject(entry, "hiddenPatternsLayout", reader, [&](const rapidjson::Value& e) {
        HiddenPattern pattern;
        pattern.pos = reader.readInt(e, "pos");
        pattern.type = reader.readInt(e, "type");
        level.hiddenPatternsLayout.push_back(pattern);
    });
    forEachObject(entry, "WallLayout", reader, [&](const rapidjson::Value& e) {
        WallPosition wall;
        wall.left = reader.readInt(e, "left");
        wall.right = reader.readInt(e, "right");
        level.WallLayout.push_back(wall);
    });
    level.spawnerInfo = reader.readBoolList(entry, "spawnerInfo", kOptional);
    level.SwirlCount = reader.readInt(entry, "SwirlCount", kOptional);
    // Only this objective uses the path columns. For the others both stay 0, which findFault would
    // refuse if it tested them without looking at the objective.
    if (level.ObjectiveType == 3) {
        level.PathStart = reader.readInt8(entry, "PathStart");
        level.PathEnd = reader.readInt8(entry, "PathEnd");
    }
    if (const rapidjson::Value* columns = reader.array(entry, "cascadeTiles", kOptional)) {
        // One list per column; arrays beyond the board's columns are ignored.
        const rapidjson::SizeType wanted =
            level.GridWidth > 0 ? static_cast<rapidjson::SizeType>(level.GridWidth) : 0;
        // With GridWidth 7 and nine arrays only the first seven are kept. With five arrays five
        // are kept, and findFault then refuses the level. A width of 0 or less keeps none.
        for (rapidjson::SizeType c = 0; c < columns->Size() && c < wanted; ++c) {
            std::vector<int32_t> column;
            const rapidjson::Value& inner = (*columns)[c];
            const std::string name = "cascadeTiles[" + std::to_string(c) + "]";
            if (inner.IsArray()) {
                for (rapidjson::SizeType i = 0; i < inner.Size(); ++i) {
                    column.push_back(reader.intAt(inner, i, name.c_str()));
                }
            } else {
                reader.report(name, "not a list, reads empty");
            }
            // Pushed even when the entry was not a list, so that list c still belongs to column c.
            level.cascadeTiles.push_back(std::move(column));
        }
    }
    forEachObject(entry, "ftueSteps", reader, [&](const rapidjson::Value& e) {
        level.ftueSteps.push_back(readFtueStep(e, true, reader));
    });
    forEachObject(entry, "textFtueSteps", reader, [&](const rapidjson::Value& e) {
        level.textFtueSteps.push_back(readFtueStep(e, false, reader));
    });
    // Every entry is read into the same record: the last one stands.
    forEachObject(entry, "animatedFtue", reader, [&](const rapidjson::Value& e) {
        readAnimatedFtue(e, level.animatedFtue, reader);
    });
    level.minItems = reader.readInt(entry, "minItems", kOptional);
    level.maxItems = reader.readInt(entry, "maxItems", kOptional);
    level.itemSpawnInfo = reader.readIntList(entry, "itemSpawnInfo", kOptional);
    level.itemEndInfo = reader.readIntList(entry, "itemEndInfo", kOptional);

    // Runs after all keys are read, so key problems are reported as well as the structural fault.
    // Only the first fault is named.
    const Fault fault = findFault(level);
    if (!fault.key.empty()) {
        level.rejectedKey = fault.key;
        reader.report(fault.key, fault.reason + ", level refused");
    }
    return level;
}

// The order of the checks matters: later ones rely on what earlier ones have established, first of
// all a valid width and height, then a movement table of the right size.
LevelReader::Fault LevelReader::findFault(const Level& level) {
    const int w = level.GridWidth;
    const int h = level.GridHeight;
    // The width comes first because the height check divides by it.
    if (w < 1 || w > kMaxColumns) return {"GridWidth", "must be 1 to 9"};
    // Divided, not multiplied: a huge height must not wrap the cell count
    // round to a small one.
    if (h < 1 || h > kMaxCells / w) return {"GridHeight", "board must hold 1 to 128 cells"};
    // Both sides are now in range, so the product cannot overflow. At width 9 the height limit is
    // 128 / 9 = 14, which allows 126 cells; a height of 15 would make 135 and is refused.
    const size_t cells = static_cast<size_t>(w * h);
    // Level::load reads flags 0 to 7 with at(), so a shorter list would throw there.
    if (level.Tiles.size() < 8) return {"Tiles", "fewer than 8 flags"};
    if (level.GridLayout.size() != cells) return {"GridLayout", "not GridWidth x GridHeight entries"};
    // An empty list is accepted for the optional layouts; a list that is present must cover the
    // whole board.
    if (!level.BlockersLayout.empty() && level.BlockersLayout.size() != cells) {
        return {"BlockersLayout", "not GridWidth x GridHeight entries"};
    }
    if (!level.FrostLayout.empty() && level.FrostLayout.size() != cells) {
        return {"FrostLayout", "not GridWidth x GridHeight entries"};
    }
    // read already drops surplus columns, so for its records a mismatch here means too few. No
    // list at all is accepted.
    if (!level.cascadeTiles.empty() && level.cascadeTiles.size() != static_cast<size_t>(w)) {
        return {"cascadeTiles", "fewer lists than columns"};
    }
    if (level.hasConveyerBelt) {
        const auto& next = level.ConveyerBeltMovement;
        // An empty table passes at this point and is refused further down only if there are belts
        // to walk.
        if (!next.empty() && next.size() != cells) {
            return {"ConveyerBeltMovement", "not GridWidth x GridHeight entries"};
        }
        for (int32_t v : next) {
            if (v != -1 && !cellOnBoard(v, w * h)) {
                return {"ConveyerBeltMovement", "names a cell outside the board"};
            }
        }
        // This must stay ahead of the walks below, which index the table without checking its
        // size.
        if (!level.ConveyerBeltLayout.empty() && next.empty()) {
            return {"ConveyerBeltMovement", "missing for the belts"};
        }
        for (const ConveyerBeltPos& belt : level.ConveyerBeltLayout) {
            if (!beltWalkReachesEnd(belt, next, w * h)) {
                return {"ConveyerBeltLayout", "belt does not run from start to end on the board"};
            }
        }
    }
    for (const WallPosition& wall : level.WallLayout) {
        if (!cellOnBoard(wall.left, w * h) || !cellOnBoard(wall.right, w * h)) {
            return {"WallLayout", "names a cell outside the board"};
        }
    }
    for (const HiddenPattern& p : level.hiddenPatternsLayout) {
        if (!cellOnBoard(p.pos, w * h)) return {"hiddenPatternsLayout", "names a cell outside the board"};
    }
    if (level.ObjectiveType == 3) {
        // Path columns count from 1, so on a board 9 wide 1 and 9 are valid and 0 is not.
        if (level.PathStart < 1 || level.PathStart > w) return {"PathStart", "not a column of the board"};
        if (level.PathEnd < 1 || level.PathEnd > w) return {"PathEnd", "not a column of the board"};
    }
    if (level.ObjectiveType == 2 && level.collectTileCount.size() < 6) {
        return {"collectTileCount", "fewer than 6 targets"};
    }
    if (!allCellsOnBoard(level.itemEndInfo, w * h)) return {"itemEndInfo", "names a cell outside the board"};
    for (const auto* steps : {&level.ftueSteps, &level.textFtueSteps}) {
        // The loop variable points at one of the two lists of this level, so comparing addresses
        // tells which key to name.
        const char* key = steps == &level.ftueSteps ? "ftueSteps" : "textFtueSteps";
        for (const FtueStep& s : *steps) {
            if (!allCellsOnBoard(s.activeTiles, w * h) || !allCellsOnBoard(s.visibleTiles, w * h) ||
                !allCellsOnBoard(s.handPos, w * h)) {
                return {key, "names a cell outside the board"};
            }
        }
    }
    // An empty key is the sign for a playable record; read tests only the key.
    return {};
}
