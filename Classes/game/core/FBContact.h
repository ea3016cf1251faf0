#pragma once

#include <cstdint>
#include <string>

// One Facebook friend who plays, as stored in "fbfriends".
struct FBContact {
    std::string fbId;
    std::string name;
    std::string picurl;
    std::string picbuffer;  // the picture, Base64
    int64_t lastgiftts = 0;  // the last life request sent to them, seconds
};
