#pragma once

#include <functional>

namespace maker {
class MakerServices;
}

// The online services of a ready session: experiments fetched, a coin grant
// from the metadata applied, the phone login, the progress saved to the
// cloud and scores submitted to the leaderboards, each step printed.
// Prepare (in-process services only) before the session starts; run once it
// is ready. `local` is null when the game talks to a running server: the
// grant then needs the admin key in the game's settings ("MAKER_ADMIN_KEY")
// and is skipped without it.
void prepareOnlineServicesDemo(maker::MakerServices& local);
// `until` runs frames until its condition holds (false on time-out).
bool runOnlineServicesDemo(maker::MakerServices* local,
                           const std::function<bool(const std::function<bool()>&)>& until);
