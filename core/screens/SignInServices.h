#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/BuildVersion.h"

namespace mw {

class Analytics;
class GameServicesSignIn;
class PushNotifications;

// The platform services the sign-in screen uses; each may be missing (a platform without it):
// no game services keeps the platform button hidden, no push service registers nothing.
struct SignInServices {
    std::shared_ptr<PushNotifications> push;
    std::shared_ptr<GameServicesSignIn> gameServices;
    std::shared_ptr<Analytics> analytics;
    // Shown as "v" + version on the screen.
    std::string appVersion = std::string(BuildVersion());
    // Seeds the tip choice; 0 takes one from the device.
    uint32_t tipSeed = 0;
};

}  // namespace mw
