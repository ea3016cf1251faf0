#pragma once

#include <string>

namespace engine {
class Sprite;
}

// A friend's stored picture as a sprite (scale 1.62), or, when none is
// stored or its bytes do not decode, the leaderboard placeholder picked by
// the row index (scale 0.6, named "placeholder").
namespace FriendPicture {
engine::Sprite* create(const std::string& fbId, int rowIndex);
}
