#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/maker_services/RouteTable.h"
#include "tools/maker_services/ServicesDatabase.h"

namespace maker {

// The purchase routes: "iap/v3/screen" answers by the setting "screen"
// ("allow", the default, or "deny"); "iap/v3/transactions" and
// "iap/v3/failed_transactions" keep each record as sent, in the table
// "purchases" (kind "success" or "failure"), unless the setting "uploads" is
// "refuse"; GET "iap/v3/transactions" lists the player's kept successes;
// "iap/v3/products" answers the setting "products" (a JSON array text; the
// game's seven product ids by default). Settings live in the state file, so a
// test or a second process sets them with setSetting. Every route but the
// product list needs a session; its "Qid" header, when sent, names the
// session's account.
class PurchaseService {
public:
    PurchaseService(ServicesDatabase& db, const ServiceClock& clock);
    void addRoutes(RouteTable& routes);

    ServiceAnswer screen(const ServiceRequest& request);
    ServiceAnswer keepTransaction(const ServiceRequest& request, const char* kind);
    ServiceAnswer listTransactions(const ServiceRequest& request);
    ServiceAnswer products(const ServiceRequest& request);

    // Writes a setting into a state file (its own connection).
    static bool setSetting(const std::string& databasePath, const std::string& key,
                           const std::string& value);
    // The kept records of a state file: (kind, body), in arrival order.
    static std::vector<std::pair<std::string, std::string>> keptTransactions(
        const std::string& databasePath);

private:
    bool allowed(const ServiceRequest& request, ServiceAnswer& refused) const;
    std::string setting(const std::string& key, const std::string& fallback);

    ServicesDatabase& db_;
    const ServiceClock& clock_;
};

}  // namespace maker
