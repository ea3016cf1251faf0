/*
 * Turns objective progress into whole percents, without limiting them to 0..100.
 */
#include "game/core/LevelCompletion.h"

#include <cmath>
#include <limits>

namespace {

int truncateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

namespace LevelCompletion {

int percentOf(double achieved, double total) {
    // Written as a negation so that a NaN total also reads 0.
    if (!(total > 0.0)) return 0;
    return truncateToInt(static_cast<float>(achieved * 100.0 / total));
}

int percentDone(double remaining, double total) {
    if (!(total > 0.0)) return 0;
    // Narrowing to float absorbs double rounding error: 9 left of 10 gives 9.999999999999998,
    // which becomes 10 instead of truncating to 9.
    return truncateToInt(static_cast<float>((1.0 - remaining / total) * 100.0));
}

}  // namespace LevelCompletion
