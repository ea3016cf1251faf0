/*
 * Answers wall questions by scanning the current level's WallLayout on each call. Nothing is
 * cached, so a change of CoreLibrary::currentLevel takes effect with the next query.
 */
#include "game/layers/BoardWalls.h"

#include "game/core/CoreLibrary.h"
#include "game/model/Level.h"
#include "game/model/WallPosition.h"

namespace {

// Levels count from 1 but are stored from 0: currentLevel 1 reads Levels[0]. Null when the number
// falls outside the table, which the queries below answer with false.
const std::vector<WallPosition>* walls() {
    const int index = CoreLibrary::currentLevel - 1;
    if (index < 0 || index >= static_cast<int>(CoreLibrary::Levels.size())) return nullptr;
    return &CoreLibrary::Levels[static_cast<size_t>(index)].WallLayout;
}

}  // namespace

namespace BoardWalls {

bool between(int a, int b) {
    if (const auto* list = walls())
        for (const WallPosition& w : *list)
            if ((w.left == a && w.right == b) || (w.left == b && w.right == a)) return true;
    return false;
}

bool hasLeft(int cell) {
    if (const auto* list = walls())
        for (const WallPosition& w : *list)
            if (w.left == cell) return true;
    return false;
}

bool hasRight(int cell) {
    if (const auto* list = walls())
        for (const WallPosition& w : *list)
            if (w.right == cell) return true;
    return false;
}

bool any() {
    const auto* list = walls();
    return list && !list->empty();
}

}  // namespace BoardWalls
