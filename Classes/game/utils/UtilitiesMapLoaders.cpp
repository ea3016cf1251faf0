/*
 * Reads the map piece count and descriptions, keeps them in CoreLibrary, and works out from a
 * level which piece the map window starts at.
 */
#include "engine/base/Log.h"
#include "game/core/CoreLibrary.h"
#include "game/model/MapInfo.h"
#include "game/model/MapInfoReader.h"
#include "game/utils/Utilities.h"

namespace {

const char* const kMapCountFile = "map/maps.json";

std::string pieceFile(int piece) {
    return "map/map_" + std::to_string(piece) + "/map_desc.json";
}

}  // namespace

// A negative mapCount means not read yet.
int Utilities::getMapCount() {
    if (CoreLibrary::mapCount >= 0) return CoreLibrary::mapCount;
    const int count = MapInfoReader::readMapCount(readFileContents(kMapCountFile), kMapCountFile);
    // A file without the key leaves the count unread, so it is asked again.
    if (count != -1) CoreLibrary::mapCount = count;
    return CoreLibrary::mapCount;
}

// Returns a copy. An empty or missing file gives a default MapInfo that is not cached, so the next
// call tries again.
MapInfo Utilities::loadMap(int piece) {
    auto cached = CoreLibrary::mapData.find(piece);
    if (cached != CoreLibrary::mapData.end()) return cached->second;
    const std::string file = pieceFile(piece);
    const std::string text = readFileContents(file);
    if (text.empty()) return MapInfo();
    MapInfo info = MapInfoReader::read(text, file);
    CoreLibrary::mapData[piece] = info;
    return info;
}

void Utilities::setMapIndexForLevel(int level) {
    // Stays 0 when no piece covers the level, which puts the window at the start.
    int currentIndex = 0;
    const int count = getMapCount();
    for (int i = 1; i <= count; ++i) {
        const MapInfo piece = loadMap(i);
        if (piece.lvl_start <= level && level <= piece.lvl_end) {
            currentIndex = piece.map_index;
            break;
        }
    }
    int firstNodePiece = 1;
    if (currentIndex > 4) {
        // Integer division moves the window in steps of three: index 5 to 7 gives start 3 and
        // first piece 5, index 8 gives start 6 and piece 8.
        CoreLibrary::mapStartIndex = 3 * ((currentIndex - 2) / 3);
        firstNodePiece = CoreLibrary::mapStartIndex + 2;
    } else {
        CoreLibrary::mapStartIndex = 0;
    }
    CoreLibrary::levelStartIndex = loadMap(firstNodePiece).lvl_start - 1;
}
