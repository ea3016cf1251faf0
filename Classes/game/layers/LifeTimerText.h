#pragma once

#include <string>

class Player;

// The "M:SS" countdown to the next life shown by the lives pop-ups.
namespace LifeTimerText {
// The seconds left less the frame's delta, truncated; never below 0:00.
std::string format(double secondsLeft, float dt);
// The player's countdown, after granting the lives already due.
std::string forPlayer(Player* player, float dt);
}  // namespace LifeTimerText
