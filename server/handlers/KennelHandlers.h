#pragma once

#include "server/Router.h"

namespace mw::server {

// getKennels.php (the player's kennels, hounds, items and equipment) and buyKennel.php.
void RegisterKennelHandlers(Router& router);

}  // namespace mw::server
