#pragma once

#include <string>

#include "game/model/MapInfo.h"

// Reads a map piece description. Every top-level key is optional; the keys of
// the list elements are checked reads (logged when missing or wrong-typed).
class MapInfoReader {
public:
    static MapInfo read(const std::string& text, const std::string& file);
    // "mapcount" of "map/maps.json", or -1 when the file is empty, unreadable or
    // has no such key (a wrong-typed value reads 0).
    static int readMapCount(const std::string& text, const std::string& file);
};
