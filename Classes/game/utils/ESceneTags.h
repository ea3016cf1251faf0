#pragma once

// Scene tags: the map, game, title and sketchbook scenes carry theirs as node
// tag; the loading and admin scenes use theirs only for preloading, and 4 only
// picks a preload set.
namespace ESceneTags {
enum Tag : int {
    MAP = 1,
    GAME = 2,
    LOADING = 3,
    UNUSED_4 = 4,
    START = 5,
    ADMIN = 6,
    SKETCHBOOK = 7,
};
}  // namespace ESceneTags
