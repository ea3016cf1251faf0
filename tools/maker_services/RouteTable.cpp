#include "tools/maker_services/RouteTable.h"

namespace maker {

void RouteTable::add(const std::string& method, const std::string& pattern, Handler handler) {
    routes_.push_back(Route{method, std::regex(pattern), std::move(handler)});
}

bool RouteTable::dispatch(ServiceRequest& request, ServiceAnswer& answer) const {
    for (const Route& route : routes_) {
        if (route.method != request.method) continue;
        std::smatch match;
        if (!std::regex_match(request.path, match, route.pattern)) continue;
        request.captures.clear();
        for (size_t i = 1; i < match.size(); ++i) request.captures.push_back(match[i].str());
        answer = route.handler(request);
        return true;
    }
    return false;
}

}  // namespace maker
