#pragma once

#include "server/LoadedHound.h"
#include "server/RequestContext.h"
#include "server/Router.h"

namespace mw::server {

// getRunners.php?type=alive and enterRace.php: the hounds that may race and their entry into a
// programme race.
void RegisterEntryHandlers(Router& router);

// runnerReturn.php of a hound entered in a race: home with its fee refunded while entries are
// open, refused once they have closed.
void ScratchRunner(RequestContext& ctx, LoadedHound& hound);

}  // namespace mw::server
