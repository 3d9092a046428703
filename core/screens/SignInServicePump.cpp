/*
 * A component that passes each frame's elapsed time on to two shared services, either of which may
 * be null. EnsureOn attaches it, and Update then does the work.
 */
#include "core/screens/SignInServicePump.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/GameServicesSignIn.h"
#include "engine/services/PushNotifications.h"

namespace mw {

SignInServicePump::SignInServicePump(std::shared_ptr<PushNotifications> push,
                                     std::shared_ptr<GameServicesSignIn> gameServices)
    : push_(std::move(push)), gameServices_(std::move(gameServices)) {}

void SignInServicePump::EnsureOn(GameObject& object, std::shared_ptr<PushNotifications> push,
                                 std::shared_ptr<GameServicesSignIn> gameServices) {
    // An existing pump keeps the services it was built with; the ones passed now are dropped.
    if (object.GetComponent<SignInServicePump>()) {
        return;
    }
    object.AddComponent<SignInServicePump>(std::move(push), std::move(gameServices));
}

void SignInServicePump::Update() {
    // Unscaled time keeps the services at their normal pace when game time is slowed or stopped.
    const double dt = GetEngine().GetTime().unscaledDeltaTime;
    if (push_) {
        push_->Update(dt);
    }
    if (gameServices_) {
        gameServices_->Update(dt);
    }
}

}  // namespace mw
