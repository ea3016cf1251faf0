#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "game/tiles/FBlockerType.h"
#include "game/tiles/FFrostType.h"
#include "game/tiles/FHazardType.h"
#include "game/tiles/FItemType.h"
#include "game/tiles/FTileType.h"

// The catalogue of everything that can stand on a board cell: tile colours
// (with the butterflies of fill levels and two reserve types), frost levels,
// blockers, hazards and items. Written in code; there is no catalogue file.
// Tile types are looked up by colour id, the others by a number counted from 1.
class TileLibrary {
public:
    // What the catalogue depends on in the current level.
    struct Settings {
        std::array<bool, 6> colourEnabled{};        // Tile1 .. Tile6
        bool fillLevel = false;                     // ObjectiveType 5
        std::array<int, 6> patternColourCounts{};   // the level pattern's colour counts
        static Settings fromCurrentLevel();
    };

    TileLibrary();  // empty tables, then init()
    ~TileLibrary() = default;
    TileLibrary(const TileLibrary&) = default;
    TileLibrary& operator=(const TileLibrary&) = default;

    // Builds the tables from the current level. A second call rebuilds the
    // tile and item tables but appends frost, blockers and hazards once more;
    // lookups by number reach the first copy, so that is harmless.
    void init();
    void init(const Settings& settings);
    // Empties the tile, frost and blocker tables.
    void clear();

    const std::vector<FTileType>& getTileTypes() const { return tileTypes_; }
    const std::vector<FFrostType>& getFrostTypes() const { return *frostTypes_; }
    const std::vector<FBlockerType>& getBlockerTypes() const { return *blockerTypes_; }
    const std::vector<FHazardType>& getHazardTypes() const { return *hazardTypes_; }
    const std::vector<FItemType>& getItemTypes() const { return *itemTypes_; }

    // First tile type with that colour id; null when there is none.
    const FTileType* getTileType(int colourId) const;
    // Sets the spawn weight of the first tile type with that colour id (the
    // fill objective stops a finished colour's butterflies); false when none.
    bool setTileTypeWeight(int colourId, float weight);
    // The catalogue's last tile type ("tile08.png", the empty-cell look).
    const FTileType* getLastTileType() const;
    // Number n is the n-th entry (from 1); null outside the table.
    const FFrostType* getFrostType(int n) const;
    const FBlockerType* getBlockerType(int n) const;
    const FHazardType* getHazardType(int n) const;
    const FItemType* getItemType(int n) const;

    // Where the fill level's pattern colour counts come from: the current
    // level's pattern (Utilities::getSwirlet(-1)) unless a source is set here
    // (tests and tools); null restores the default.
    using PatternCountSource = std::function<std::array<int, 6>()>;
    static void setPatternCountSource(PatternCountSource source);

    // The frost, blocker, hazard and item tables never depend on the level:
    // every catalogue shares one built copy of each (the level simulator
    // builds a catalogue per board and per blocker, hazard and item tile).
    template <typename T>
    using Table = std::shared_ptr<const std::vector<T>>;

private:
    void appendColourTypes(const Settings& settings);
    void appendButterflies(const Settings& settings);
    void appendReserveTypes();

    std::vector<FTileType> tileTypes_;
    Table<FFrostType> frostTypes_;
    Table<FBlockerType> blockerTypes_;
    Table<FHazardType> hazardTypes_;
    Table<FItemType> itemTypes_;
};
