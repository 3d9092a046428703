#pragma once

#include "server/Router.h"

namespace mw::server {

// getRaces.php, getRaceWin.php, getRace.php and get-act.php: the public programme, result
// seeds, one race with its result, and the activity feed.
void RegisterRaceHandlers(Router& router);

}  // namespace mw::server
