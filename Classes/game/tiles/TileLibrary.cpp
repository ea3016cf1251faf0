/*
 * Fills the tile, frost, blocker, hazard and item tables in code and answers lookups in them. The
 * tile table depends on the level settings and belongs to one catalogue, while the fixed entries
 * of the other four live in read-only vectors shared by the whole process. A shared vector is
 * never changed in place: to append, a catalogue turns its pointer to another vector, and other
 * catalogues keep theirs.
 */
#include "game/tiles/TileLibrary.h"

#include <utility>

#include "game/core/Constants.h"
#include "game/core/CoreLibrary.h"
#include "game/model/SwirletPattern.h"
#include "game/utils/Utilities.h"

namespace {

constexpr float kColourWeight = 0.15f;
constexpr float kButterflyWeight = 0.08f;

// One source for the whole process, made at first use, so it can be set before a catalogue exists.
// While it is empty, fromCurrentLevel reads the level's pattern itself.
TileLibrary::PatternCountSource& patternCountSource() {
    static TileLibrary::PatternCountSource source;
    return source;
}

template <typename T>
const T* byNumber(const std::vector<T>& table, int n) {
    // Number 1 is table[0] and number size() is the last entry; zero, negative and larger numbers
    // give null. The result points into the table and must not outlive it.
    if (n < 1 || n > static_cast<int>(table.size())) return nullptr;
    return &table[n - 1];
}

// Colours of the six tile colours as the catalogue records them (the board
// never reads them).
const engine::Color4F& recordColour(int index) {
    // Index 5, the sixth colour, has no case of its own and takes this default.
    static const engine::Color4F magenta(1.f, 0.f, 1.f, 1.f);
    switch (index) {
        case 0: return Constants::blue;
        case 1: return Constants::red;
        case 2: return Constants::orange;
        case 3: return Constants::green;
        case 4: return Constants::yellow;
        default: return magenta;
    }
}

template <typename T>
TileLibrary::Table<T> emptyTable() {
    // One empty vector per entry type. It gives the table pointers something to point at, so the
    // getters can dereference them without a null test, even after clear.
    static const TileLibrary::Table<T> empty = std::make_shared<const std::vector<T>>();
    return empty;
}

std::vector<FBlockerType> buildBlockerTypes() {
    struct Row {
        const char* frame;
        int hits;
        int colourUnder;
        bool locked;  // immovable and premium-swap lock
    };
    // The row order fixes the blocker numbers, because row i becomes kind i + 1. Rows 9 and 10
    // repeat rows 1 and 2 and differ from them only in that kind. The leaf, number 7, is the one
    // blocker left unlocked.
    static const Row rows[10] = {
        {"blocker_level_1.png", 1, 0, true},   {"blocker_level_2.png", 2, 0, true},
        {"blocker_level_3.png", 3, 0, true},   {"blocker_level_4.png", 4, 0, true},
        {"blocker_level_5.png", 5, 0, true},   {"blocker_cage.png", 1, 1, true},
        {"blocker_leaf.png", 1, 0, false},     {"tile07.png", 99999, 0, true},
        {"blocker_level_1.png", 1, 0, true},   {"blocker_level_2.png", 2, 0, true},
    };
    std::vector<FBlockerType> table;
    table.reserve(10);
    for (int i = 0; i < 10; ++i) {
        FBlockerType b;
        b.frameName = rows[i].frame;
        b.weight = 0.f;
        b.colourUnder = rows[i].colourUnder;
        b.hits = rows[i].hits;
        b.blockerKind = i + 1;
        b.flags[kTileFlagImmovable] = rows[i].locked ? 1 : 0;
        b.flags[kTileFlagPremiumSwapLock] = rows[i].locked ? 1 : 0;
        table.push_back(std::move(b));
    }
    return table;
}

std::vector<FFrostType> buildFrostTypes() {
    return {{Constants::AssetFrost01, 1}, {Constants::AssetFrost02, 2}};
}

std::vector<FHazardType> buildHazardTypes() {
    struct Row {
        int kind;
        int count;
        const char* skeleton;
        const char* animation;
    };
    // Kind, countdown, skeleton and animation differ by row; the frame, the single hit and both
    // lock flags are the same for all three and are set in the loop.
    static const Row rows[3] = {
        {1, 3, "Animations/skeleton", "randomizer"}, {2, 2, "", ""}, {3, 2, "", ""}};
    std::vector<FHazardType> table;
    table.reserve(3);
    for (const Row& r : rows) {
        FHazardType h;
        h.frameName = "hazard_water.png";
        h.hits = 1;
        h.count = r.count;
        h.hazardKind = r.kind;
        h.skeletonName = r.skeleton;
        h.animationName = r.animation;
        h.flags[kTileFlagImmovable] = 1;
        h.flags[kTileFlagPremiumSwapLock] = 1;
        table.push_back(std::move(h));
    }
    return table;
}

std::vector<FItemType> buildItemTypes() {
    std::vector<FItemType> table(6);
    // Kind and position are kept equal, so getItemType(4) returns the entry of kind 4. The other
    // fields keep their defaults.
    for (int kind = 1; kind <= 6; ++kind) table[kind - 1].itemKind = kind;
    return table;
}

// One copy of a fixed table, and the table as a second init leaves it (every
// entry twice); both built once for the process.
template <typename T>
struct FixedTable {
    TileLibrary::Table<T> once;
    TileLibrary::Table<T> twice;
    explicit FixedTable(std::vector<T> rows) {
        // Doubled before rows is moved into the single table, since rows can't be relied on after
        // the move.
        std::vector<T> doubled(rows);
        doubled.insert(doubled.end(), rows.begin(), rows.end());
        once = std::make_shared<const std::vector<T>>(std::move(rows));
        twice = std::make_shared<const std::vector<T>>(std::move(doubled));
    }
    // The table with the fixed entries appended once more.
    TileLibrary::Table<T> appendedTo(const TileLibrary::Table<T>& current) const {
        // Comparing pointers settles the first two inits without building a vector: an empty table
        // takes the single copy, and the single copy is replaced by the double one. A third init
        // copies and grows, taking the ten blockers from 20 entries to 30.
        if (!current || current->empty()) return once;
        if (current == once) return twice;
        auto grown = std::make_shared<std::vector<T>>(*current);
        grown->insert(grown->end(), once->begin(), once->end());
        return grown;
    }
};

const FixedTable<FBlockerType>& blockerTable() {
    static const FixedTable<FBlockerType> table(buildBlockerTypes());
    return table;
}
const FixedTable<FFrostType>& frostTable() {
    static const FixedTable<FFrostType> table(buildFrostTypes());
    return table;
}
const FixedTable<FHazardType>& hazardTable() {
    static const FixedTable<FHazardType> table(buildHazardTypes());
    return table;
}
const FixedTable<FItemType>& itemTable() {
    static const FixedTable<FItemType> table(buildItemTypes());
    return table;
}

}  // namespace

TileLibrary::Settings TileLibrary::Settings::fromCurrentLevel() {
    Settings s;
    s.colourEnabled = {CoreLibrary::Tile1, CoreLibrary::Tile2, CoreLibrary::Tile3,
                       CoreLibrary::Tile4, CoreLibrary::Tile5, CoreLibrary::Tile6};
    s.fillLevel = CoreLibrary::ObjectiveType == 5;
    // Only fill levels have butterflies, so elsewhere the pattern is not read and its counts stay
    // zero.
    if (!s.fillLevel) return s;
    if (patternCountSource()) {
        s.patternColourCounts = patternCountSource()();
    } else {
        SwirletPattern p = Utilities::getSwirlet(-1);
        // The order has to match the colour indexes 0 to 5, because appendButterflies reads the
        // count and the enabled flag of a colour with the same index.
        s.patternColourCounts = {p.B, p.R, p.O, p.G, p.Y, p.P};
    }
    return s;
}

void TileLibrary::setPatternCountSource(PatternCountSource source) {
    patternCountSource() = std::move(source);
}

// Starting from empty tables makes the first init take the shared single copies.
TileLibrary::TileLibrary()
    : frostTypes_(emptyTable<FFrostType>()),
      blockerTypes_(emptyTable<FBlockerType>()),
      hazardTypes_(emptyTable<FHazardType>()),
      itemTypes_(emptyTable<FItemType>()) {
    init();
}

void TileLibrary::init() { init(Settings::fromCurrentLevel()); }

void TileLibrary::init(const Settings& settings) {
    // The tile types are rebuilt from nothing, so pointers handed out earlier by getTileType and
    // getLastTileType no longer hold.
    tileTypes_.clear();
    // Six colours and two reserve types make 8; six butterflies more make 14.
    tileTypes_.reserve(settings.fillLevel ? 14 : 8);
    appendColourTypes(settings);
    if (settings.fillLevel) appendButterflies(settings);
    // Comes after the other tile types, because getLastTileType counts on the second reserve type
    // being the last entry.
    appendReserveTypes();
    blockerTypes_ = blockerTable().appendedTo(blockerTypes_);
    frostTypes_ = frostTable().appendedTo(frostTypes_);
    hazardTypes_ = hazardTable().appendedTo(hazardTypes_);
    // Assigned rather than appended, so the item table stays at six entries however often init
    // runs.
    itemTypes_ = itemTable().once;
}

// The frost and blocker vectors may be in use by other catalogues, so this one turns to the empty
// vectors instead of emptying them.
void TileLibrary::clear() {
    tileTypes_.clear();
    frostTypes_ = emptyTable<FFrostType>();
    blockerTypes_ = emptyTable<FBlockerType>();
}

void TileLibrary::appendColourTypes(const Settings& settings) {
    const std::string* frames[6] = {&Constants::AssetTile01, &Constants::AssetTile02,
                                    &Constants::AssetTile03, &Constants::AssetTile04,
                                    &Constants::AssetTile05, &Constants::AssetTile06};
    for (int i = 0; i < 6; ++i) {
        FTileType t;
        t.frameName = *frames[i];
        t.colourId = i;
        // A colour that is switched off stays in the table with weight zero, so its look can still
        // be found by colour id.
        t.weight = settings.colourEnabled[i] ? kColourWeight : 0.f;
        t.colour = recordColour(i);
        tileTypes_.push_back(std::move(t));
    }
}

void TileLibrary::appendButterflies(const Settings& settings) {
    static const char* const frames[6] = {"bfly01.png", "bfly02.png", "bfly03.png",
                                          "bfly04.png", "bfly05.png", "bfly06.png"};
    static const char* const particles[6] = {
        "FXButterflySparkle/FX_ButterflySparkle_Blue.plist",
        "FXButterflySparkle/FX_ButterflySparkle_Red.plist",
        "FXButterflySparkle/FX_ButterflySparkle_Orange.plist",
        "FXButterflySparkle/FX_ButterflySparkle_Green.plist",
        "FXButterflySparkle/FX_ButterflySparkle_Yellow.plist",
        "FXButterflySparkle/FX_ButterflySparkle_Pink.plist"};
    for (int i = 0; i < 6; ++i) {
        FTileType t;
        t.frameName = frames[i];
        t.particleFile = particles[i];
        // Ids 10 to 15 keep butterflies apart from the colours (0 to 5) and the reserve types (6
        // and 7): the butterfly of colour 2 is 12.
        t.colourId = 10 + i;
        // A butterfly gets a weight only if its colour is enabled and the pattern needs at least
        // one of it; an enabled colour with a count of 0 still gets weight zero.
        bool inPlay = settings.colourEnabled[i] && settings.patternColourCounts[i] > 0;
        t.weight = inPlay ? kButterflyWeight : 0.f;
        t.flags[kTileFlagSparkle] = 1;
        t.colour = recordColour(i);
        tileTypes_.push_back(std::move(t));
    }
}

void TileLibrary::appendReserveTypes() {
    const std::string* frames[2] = {&Constants::AssetTile07, &Constants::AssetTile08};
    for (int i = 0; i < 2; ++i) {
        FTileType t;
        t.frameName = *frames[i];
        t.colourId = 6 + i;
        t.weight = 0.f;
        t.flags[kTileFlagImmovable] = 1;
        tileTypes_.push_back(std::move(t));
    }
}

const FTileType* TileLibrary::getTileType(int colourId) const {
    for (const FTileType& t : tileTypes_)
        if (t.colourId == colourId) return &t;
    return nullptr;
}

// Changes this catalogue alone, since a copy has its own tile table, and lasts until the next init
// builds the weights again.
bool TileLibrary::setTileTypeWeight(int colourId, float weight) {
    for (FTileType& t : tileTypes_) {
        if (t.colourId != colourId) continue;
        t.weight = weight;
        return true;
    }
    return false;
}

const FTileType* TileLibrary::getLastTileType() const {
    return tileTypes_.empty() ? nullptr : &tileTypes_.back();
}

const FFrostType* TileLibrary::getFrostType(int n) const { return byNumber(*frostTypes_, n); }
const FBlockerType* TileLibrary::getBlockerType(int n) const { return byNumber(*blockerTypes_, n); }
const FHazardType* TileLibrary::getHazardType(int n) const { return byNumber(*hazardTypes_, n); }
const FItemType* TileLibrary::getItemType(int n) const { return byNumber(*itemTypes_, n); }
