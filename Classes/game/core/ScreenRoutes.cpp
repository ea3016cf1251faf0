/*
 * Holds one set of callbacks, created on first use, which install replaces as a whole.
 */
#include "game/core/ScreenRoutes.h"

#include <utility>

namespace ScreenRoutes {
namespace {
Routes& installed() {
    static Routes routes;
    return routes;
}
}  // namespace

void install(Routes routes) { installed() = std::move(routes); }

const Routes& get() { return installed(); }

}  // namespace ScreenRoutes
