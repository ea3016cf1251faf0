#pragma once

#include "tools/maker_services/PlayerOwnership.h"
#include "tools/maker_services/RouteTable.h"
#include "tools/maker_services/ServiceLimits.h"
#include "tools/maker_services/ServicesDatabase.h"

namespace maker {

// Per-player named values under "storage/v1/app/<app>/":
// - "blob/<name>/user/<player>": GET reads (absent: "No data"), POST creates,
//   PUT saves only with the blob's current compare-and-swap token, which
//   every write moves on by one;
// - "appendBlob/<name>/user/<player>": PUT appends the payload's value, GET
//   reads the whole list and with "delete-on-get=true" empties it ("ttl" is
//   kept and "cas-only" accepted; neither changes an answer).
// Every answer nests under data.<name>.<player>: "data" with "cas" (and
// "blob" for reads) on success, "error_data" with "reason" on failure.
// Blobs are read and written only by the account holding the player id;
// anyone with a session may append to an append blob (a friend's inbox),
// only its holder reads and empties it. The "metadata" blob is the server's
// own: it is written only through the admin route.
class BlobStorage {
public:
    BlobStorage(ServicesDatabase& db, const ServiceClock& clock, PlayerOwnership& owners,
                const ServiceLimits& limits)
        : db_(db), clock_(clock), owners_(owners), limits_(limits) {}
    void addRoutes(RouteTable& routes);

    ServiceAnswer getBlob(const ServiceRequest& request);
    ServiceAnswer createBlob(const ServiceRequest& request);
    ServiceAnswer saveBlob(const ServiceRequest& request);
    ServiceAnswer getAppendBlob(const ServiceRequest& request);
    ServiceAnswer appendToBlob(const ServiceRequest& request);

    static constexpr const char* kNoData = "No data";
    static constexpr const char* kServerBlob = "metadata";

private:
    ServicesDatabase& db_;
    const ServiceClock& clock_;
    PlayerOwnership& owners_;
    const ServiceLimits& limits_;
};

}  // namespace maker
