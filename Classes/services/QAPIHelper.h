#pragma once

#include <string>

// Helpers shared by the builders of requests to the maker's web services.
class QAPIHelper {
public:
    QAPIHelper() = delete;

    // The account id sent while the player has none.
    static const std::string QID_INVALID;  // "%%%%QID%%%"
};
