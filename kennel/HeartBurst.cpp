/*
 * Spreads a ring of hearts outwards from the centre while they grow and fade. Enabling the object
 * puts them back at the start and runs a tween from 0 to 1, which calls Place with each value.
 */
#include "kennel/HeartBurst.h"

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/UIImage.h"
#include "engine/tween/TweenManager.h"

namespace mw {

void HeartBurst::OnEnable() {
    // Resets the hearts at once, so a repeated showing does not start with the faded end of the
    // last one.
    Place(0.0f);
    WeakRef<HeartBurst> self(this);
    GetEngine().Tweens().Start(Owner().Id(), "burst", 0.0f, 1.0f, kSeconds, Easing::QuadOut,
                               [self](float t) {
                                   if (HeartBurst* b = self.Get()) {
                                       b->Place(t);
                                   }
                               });
}

void HeartBurst::Place(float progress) {
    const size_t n = hearts.size();
    for (size_t i = 0; i < n; ++i) {
        UIImage* heart = hearts[i].Get();
        if (!heart) {
            continue;
        }
        // Spaces the hearts evenly by index, turned by 0.3 radians. A missing heart leaves its
        // gap, and an empty list never reaches this division.
        const float angle =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n) + 0.3f;
        // Every other heart flies a little less far, so the ring looks scattered.
        const float reach = radius * progress * (i % 2 == 0 ? 1.0f : 0.7f);
        RectTransform* rect = heart->Owner().GetRect();
        rect->SetAnchoredPosition({std::cos(angle) * reach, std::sin(angle) * reach});
        const float scale = 0.4f + 0.8f * progress;
        rect->SetLocalScale({scale, scale});
        // Fades slowly at first: halfway the alpha is still 0.75.
        heart->color = heart->color.WithAlpha(1.0f - progress * progress);
    }
}

}  // namespace mw
