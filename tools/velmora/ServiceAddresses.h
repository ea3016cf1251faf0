#pragma once

#include <string>

// Where the online modes send the game: `--api URL` (the maker's web API,
// GameConfig::QAPI_URL) and `--gateway URL` (the API gateway,
// GameConfig::AWS_LINK), laid over the game's settings once they are read.
struct ServiceAddresses {
    std::string api;
    std::string gateway;

    bool empty() const { return api.empty() && gateway.empty(); }
    // Sets the game's two base URLs (each ends in "/", as the game appends
    // paths to it) from whichever was given.
    void apply() const;
    // "" for an http or https URL, else why not (a CLI11 check).
    static std::string check(const std::string& url);
};
