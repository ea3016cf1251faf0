#pragma once

#include <string>

namespace maker {

// One event as the analytics intake stored it.
struct AnalyticsEvent {
    std::string event;  // "count", "visit", ...
    std::string qid;
    std::string json;   // the event's object, compact
};

}  // namespace maker
