#pragma once

// Which piece of a generated button's frame is wanted.
enum class SpritePos : int {
    TOP = 0,
    RIGHT = 1,
    BOTTOM = 2,
    LEFT = 3,
    TOP_RIGHT = 4,
    TOP_LEFT = 5,
    BOTTOM_RIGHT = 6,
    BOTTOM_LEFT = 7,
};
