/*
 * Checks a base URL from the command line and later lays the ones given over the game's settings
 * with a closing slash; an empty address leaves its setting as it was.
 */
#include "ServiceAddresses.h"

#include "game/core/GameConfig.h"

namespace {

std::string withSlash(const std::string& url) { return url.back() == '/' ? url : url + "/"; }

}  // namespace

void ServiceAddresses::apply() const {
    if (!api.empty()) GameConfig::QAPI_URL = withSlash(api);
    if (!gateway.empty()) GameConfig::AWS_LINK = withSlash(gateway);
}

std::string ServiceAddresses::check(const std::string& url) {
    const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!web || url.size() <= url.find("://") + 3) return "an http:// or https:// URL";
    return {};
}
