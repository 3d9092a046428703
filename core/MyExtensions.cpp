/*
 * Keeps one random generator whose state is shared by reference, so each draw advances the same
 * sequence, and starts opacity tweens through the tween manager it is given.
 */
#include "core/MyExtensions.h"

#include "engine/tween/TweenManager.h"

namespace mw {

std::mt19937& MyExtensions::Rng() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}

Tween MyExtensions::FadeIn(TweenManager& tweens, uint64_t objectId, const std::string& objectName,
                           std::function<void(float)> setOpacity, float duration) {
    return tweens.Start(objectId, objectName + "fadeIn", 0.0f, 1.0f, duration, Easing::Linear,
                        std::move(setOpacity));
}

}  // namespace mw
