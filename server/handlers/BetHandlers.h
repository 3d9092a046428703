#pragma once

#include "server/Router.h"

namespace mw::server {

// makeBet.php and getBetWin.php: placing a bet on the public programme and collecting it.
void RegisterBetHandlers(Router& router);

}  // namespace mw::server
