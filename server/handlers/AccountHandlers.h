#pragma once

#include "server/Router.h"

namespace mw::server {

// createGuest.php, login-token.php and login-password.php: the ways to a session.
void RegisterAccountHandlers(Router& router);

}  // namespace mw::server
