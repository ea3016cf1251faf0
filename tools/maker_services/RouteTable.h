#pragma once

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "tools/maker_services/ServiceExchange.h"

namespace maker {

// Routes by method and a pattern over the whole path as sent: nothing is
// normalised, so "//a" and "/a" are different paths.
class RouteTable {
public:
    using Handler = std::function<ServiceAnswer(const ServiceRequest&)>;

    void add(const std::string& method, const std::string& pattern, Handler handler);
    // The first route whose method and pattern match; its groups land in
    // request.captures. False when none matches.
    bool dispatch(ServiceRequest& request, ServiceAnswer& answer) const;

private:
    struct Route {
        std::string method;
        std::regex pattern;
        Handler handler;
    };
    std::vector<Route> routes_;
};

}  // namespace maker
