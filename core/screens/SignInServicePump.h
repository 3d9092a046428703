#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace mw {

class GameServicesSignIn;
class PushNotifications;

// Lets the push and game-services stand-ins deliver their results once a frame. It sits on
// the persistent application object, because both services outlive the sign-in scene (a
// notification may arrive during a race).
class SignInServicePump : public Component {
public:
    SignInServicePump(std::shared_ptr<PushNotifications> push,
                      std::shared_ptr<GameServicesSignIn> gameServices);

    // Puts a pump on the object unless one is there already.
    static void EnsureOn(GameObject& object, std::shared_ptr<PushNotifications> push,
                         std::shared_ptr<GameServicesSignIn> gameServices);

protected:
    void Update() override;

private:
    std::shared_ptr<PushNotifications> push_;
    std::shared_ptr<GameServicesSignIn> gameServices_;
};

}  // namespace mw
