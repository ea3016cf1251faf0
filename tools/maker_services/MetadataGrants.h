#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "tools/maker_services/RouteTable.h"
#include "tools/maker_services/ServiceExchange.h"
#include "tools/maker_services/ServicesDatabase.h"

namespace maker {

// Writes the server-side "metadata" blob of a player: the account block and
// item and coin grants, each with its check value made with the test salts.
// A grant's key is its time stamp. The blob is kept as the game reads it:
// Base64 of the gzip of the JSON object. Outside the process it is written
// only through POST "admin/v1/app/<app>/user/<player>/metadata" with the
// admin key in "X-Admin-Key" (unset: refused), body any of
// {"coins": {"ts": n, "coins": n}, "items": {"ts": n, "counts": {"<item>": n}},
//  "coppaBlocked": bool}.
class MetadataGrants {
public:
    MetadataGrants(ServicesDatabase& db, const ServiceClock& clock) : db_(db), clock_(clock) {}
    void addRoutes(RouteTable& routes);
    void setAdminKey(const std::string& key);
    ServiceAnswer adminUpdate(const ServiceRequest& request);

    void setSalts(const std::string& itemSalt, const std::string& coinSalt);
    bool grantItems(const std::string& app, const std::string& playerId, int64_t ts,
                    const std::map<int, int>& counts);
    bool grantCoins(const std::string& app, const std::string& playerId, int64_t ts, int coins);
    bool setCoppaBlocked(const std::string& app, const std::string& playerId, bool blocked);

    // The JSON object held for the player (empty object when none).
    std::string metadataJson(const std::string& app, const std::string& playerId);

    static std::string checkValue(const std::string& text);  // 4 hex digits of MD5
    static std::string gzipBase64(const std::string& text);
    static std::string gunzipBase64(const std::string& text);

private:
    bool store(const std::string& app, const std::string& playerId, const std::string& json);

    ServicesDatabase& db_;
    const ServiceClock& clock_;
    std::mutex mutex_;
    std::string itemSalt_, coinSalt_, adminKey_;
};

}  // namespace maker
