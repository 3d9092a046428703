#pragma once

#include "server/Router.h"

namespace mw::server {

// The dog designer: runnerName.php renames and recolours one of the player's hounds.
void RegisterDesignerHandlers(Router& router);

}  // namespace mw::server
