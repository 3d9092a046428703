#pragma once

#include "server/Router.h"

namespace mw::server {

// createUser.php (a new account, or a guest's registration) and password-reset.php; both send
// their link by e-mail through the outbox.
void RegisterRegistrationHandlers(Router& router);

}  // namespace mw::server
