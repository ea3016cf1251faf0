#pragma once

#include <cstddef>
#include <cstdint>

namespace maker {

// What one client may make the services hold or do.
struct ServiceLimits {
    // One request body, plain or chunked; larger ones get 413 before they
    // are read whole.
    size_t maxBodyBytes = 16u << 20;
    // Body bytes held at once over all requests; a body waits for room up
    // to the read time-out, then gets 503.
    size_t bodiesInFlightBytes = 48u << 20;
    // One blob's value (413), and the entries waiting in one append blob (429).
    size_t maxBlobBytes = 1u << 20;
    size_t maxInboxEntries = 500;
    // Analytics events one player may send per UTC day (429).
    int64_t analyticsRowsPerDay = 100000;
    // Connections served at once: idle ones hold a thread until the read
    // time-out, so there are plenty.
    int threads = 256;
    int readTimeoutSeconds = 5;
    // A connection that sends nothing is closed after this long.
    int idleTimeoutSeconds = 1;
    int writeTimeoutSeconds = 5;
};

}  // namespace maker
