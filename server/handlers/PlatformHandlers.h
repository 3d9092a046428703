#pragma once

#include "server/Router.h"

namespace mw::server {

// google/login.php (game-services sign-in with a signed authorisation code) and
// setFirebaseToken.php (the push-notification device token).
void RegisterPlatformHandlers(Router& router);

}  // namespace mw::server
