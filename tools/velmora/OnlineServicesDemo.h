#pragma once

#include <functional>

namespace maker {
class MakerServices;
}

// The online services of a ready session on the local maker services:
// experiments fetched, a coin grant from the metadata applied, the phone
// login, and scores submitted to the leaderboards, each step printed.
// Prepare before the session starts; run once it is ready.
void prepareOnlineServicesDemo(maker::MakerServices& services);
// `until` runs frames until its condition holds (false on time-out).
bool runOnlineServicesDemo(maker::MakerServices& services,
                           const std::function<bool(const std::function<bool()>&)>& until);
