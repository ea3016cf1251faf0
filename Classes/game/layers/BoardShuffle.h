#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/base/Random.h"

// The board's random picks, all from the engine's lrand48 stream so that one
// seed replays one game: a draw is lrand48 mod n, a shuffle is Fisher-Yates
// from the back, index i swapping with a draw mod (i + 1).
namespace BoardShuffle {

// A draw in [0, n); 0 for n of 0 or less (nothing is drawn then).
inline size_t draw(size_t n) { return n > 0 ? static_cast<size_t>(engine::Random::lrand48()) % n : 0; }

template <typename T>
void shuffle(std::vector<T>& v) {
    for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[draw(i)]);
}

}  // namespace BoardShuffle
