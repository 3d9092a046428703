#pragma once

#include "server/RandomSource.h"
#include "server/Router.h"

namespace mw::server {

// craftItem.php, runnerEquip.php, destroyItem.php and buyStorage.php: equipment pieces and their
// storage. Crafts draw from `random`, which must outlive the router.
void RegisterEquipmentHandlers(Router& router, RandomSource& random);

}  // namespace mw::server
