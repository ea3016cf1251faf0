/*
 * Turns the seconds until a player's next life into countdown text, letting the player regenerate
 * overdue lives first.
 */
#include "game/layers/LifeTimerText.h"

#include <cmath>
#include <cstdio>

#include "game/model/Player.h"

namespace LifeTimerText {

std::string format(double secondsLeft, float dt) {
    const double left = secondsLeft - static_cast<double>(dt);
    // A negative, NaN or infinite remainder becomes 0; 125.9 is cut to 125, which prints as 2:05.
    const long t = left > 0.0 && std::isfinite(left) ? static_cast<long>(left) : 0L;
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", t / 60, t % 60);
    return text;
}

std::string forPlayer(Player* player, float dt) {
    if (player == nullptr) return format(0.0, dt);
    if (player->timeTillNextLife() < 0) player->checkAndRegenLife();
    return format(static_cast<double>(player->timeTillNextLife()), dt);
}

}  // namespace LifeTimerText
