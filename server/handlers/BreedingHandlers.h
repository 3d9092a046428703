#pragma once

#include "server/Router.h"

namespace mw::server {

// Breeding: getStuds.php lists studs in a price band, buyStud.php breeds the player's female
// with one, getRunnerDNA.php shows a bred hound with its parents.
void RegisterBreedingHandlers(Router& router);

}  // namespace mw::server
