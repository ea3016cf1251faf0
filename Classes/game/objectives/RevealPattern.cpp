/*
 * Checks a pattern's cells against the shared marks; no cells passes, an out-of-range cell fails.
 */
#include "game/objectives/RevealPattern.h"

bool RevealPattern::allMarked() const {
    for (int32_t c : cells)
        if (c < 0 || c >= static_cast<int32_t>(marks->size()) || !(*marks)[static_cast<size_t>(c)]) return false;
    return true;
}
