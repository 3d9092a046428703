#pragma once

#include "server/Router.h"

namespace mw::server {

// sendBugReport.php (a problem report, kept and e-mailed to the support address) and
// request-platform-data-delete-logged-in.php (the player asks for their account to be deleted).
void RegisterSupportHandlers(Router& router);

}  // namespace mw::server
