#pragma once

#include "server/Router.h"

namespace mw::server {

// Training a hound: runnerStartTraining.php hands out a one-time check, runnerTrainNew.php
// reports a won game with it.
void RegisterTrainingHandlers(Router& router);

}  // namespace mw::server
