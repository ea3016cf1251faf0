#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Sprite;
}

// One hidden pattern of a reveal level. A value record copied freely: copies
// share the sprites, the hidden flag and the cell marks.
struct RevealPattern {
    engine::Sprite* picture = nullptr;  // none for a type without a picture
    engine::Sprite* glow = nullptr;
    std::shared_ptr<bool> hidden = std::make_shared<bool>(true);
    int32_t anchor = 0;
    std::vector<int32_t> cells;
    int32_t type = 0;
    // One mark per cell of the board (width x height); 1 once the pattern's
    // cell has been cleared.
    std::shared_ptr<std::vector<uint8_t>> marks = std::make_shared<std::vector<uint8_t>>();

    bool isHidden() const { return hidden && *hidden; }
    bool allMarked() const;
};
