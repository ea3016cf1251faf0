#pragma once

#include <cstdint>
#include <string>

#include "tools/maker_services/ServicesDatabase.h"

namespace maker {

// Which player ids an account holds at an app: its own qid (a device
// account's player id is its qid), the player ids assigned to it, and the
// qids of the device accounts associated into it.
class PlayerOwnership {
public:
    explicit PlayerOwnership(ServicesDatabase& db) : db_(db) {}

    bool holds(int64_t account, const std::string& app, const std::string& playerId);
    // Whether the account may take this player id as its own: its qid or an
    // associated device account's (an id another account was given stays
    // that account's).
    bool mayClaim(int64_t account, const std::string& playerId);
    // Makes `member` (a device account) part of `owner` (a social account).
    bool link(int64_t member, int64_t owner, int64_t now);

private:
    bool linked(int64_t member, int64_t owner);

    ServicesDatabase& db_;
};

}  // namespace maker
