#pragma once

#include "server/Router.h"

namespace mw::server {

// The scripts of one hound: runnerFeed.php, runnerPlay.php, runnerReturn.php, runnerStud.php,
// runnerSetFree.php, runnerFriendFeed.php and getRunner.php.
void RegisterRunnerHandlers(Router& router);

}  // namespace mw::server
