#pragma once

// Which touch of a multi-touch gesture reached a tile.
struct ETouchIndex {
    enum Type : int { TOUCH_1 = 0, TOUCH_2, TOUCH_3, TOUCH_4, TOUCH_5 };
};
