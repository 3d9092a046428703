#pragma once

#include "server/Router.h"

namespace mw::server {

// getKennels.php: the player's kennels, hounds, items and equipment.
void RegisterKennelHandlers(Router& router);

}  // namespace mw::server
