#pragma once

#include "server/Router.h"

namespace mw::server {

// createGuest.php and login-token.php: the ways to a session that need no password.
void RegisterAccountHandlers(Router& router);

}  // namespace mw::server
