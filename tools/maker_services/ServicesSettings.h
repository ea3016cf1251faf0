#pragma once

#include <string>

#include "tools/maker_services/ServiceLimits.h"

namespace maker {

class MakerServices;

// How one run of the services is set up: from a settings file (a JSON
// object), then flags over it. The file's names for the shared secrets are
// the game's own, so the game's settings file can serve both sides:
//   "port", "db", "AWS_KEY" (the gateway key), "MAKER_ADMIN_KEY",
//   "ADMIN_INV_GRANT_SALT", "ADMIN_ECON_GRANT_SALT", "assignments" (the
//   experiment table, an object), "max_body_bytes".
struct ServicesSettings {
    int port = 0;  // 0: any free port
    std::string db = "maker_services.sqlite";
    std::string gatewayKey, adminKey, itemSalt, coinSalt;
    std::string assignments;  // JSON object text; empty: the built-in table
    ServiceLimits limits;

    // False with a reason for a file that cannot be read or holds a member
    // of the wrong kind; members not named above are left alone.
    bool readFile(const std::string& path, std::string& error);
    // Hands keys, salts, table and limits to the services (before start).
    bool applyTo(MakerServices& services, std::string& error) const;
};

}  // namespace maker
