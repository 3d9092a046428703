#pragma once

#include "server/Router.h"

namespace mw::server {

// getRaceChoices.php and instantRace.php: the private races offered to a player and one of them
// run at once with the player's hound.
void RegisterInstantRaceHandlers(Router& router);

}  // namespace mw::server
