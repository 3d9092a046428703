#pragma once

#include "server/Router.h"

namespace mw::server {

// getMarket.php and buyMarketRunner.php: the five computer breeders' hounds on offer.
void RegisterMarketHandlers(Router& router);

}  // namespace mw::server
