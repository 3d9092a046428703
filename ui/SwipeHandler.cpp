/*
 * Sums the pointer's movement over a drag, snaps the object to one of three x positions meanwhile,
 * and picks the swipe on release from the same total. A drag brought back within the threshold
 * therefore fires nothing.
 */
#include "ui/SwipeHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/log/Log.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {

void SwipeHandler::OnBeginDrag(const PointerEventData&) {
    if (!enabled) {
        return;
    }
    // Without this reset the last drag's distance would count towards this one.
    dragTracker = {};
    if (!pickUpSound.empty() && SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlaySound(pickUpSound);
    }
}

void SwipeHandler::OnDrag(const PointerEventData& data) {
    if (!enabled) {
        return;
    }
    // Screen pixels (y down) to canvas units (y up).
    int screenH = GetEngine().ScreenHeight();
    // Both ends of the move are converted, and their difference is the move in canvas units.
    Vec2 now = EventSystem::ScreenToCanvas(Owner(), data.position, screenH);
    Vec2 before = EventSystem::ScreenToCanvas(Owner(), data.position - data.delta, screenH);
    dragTracker += now - before;
    RectTransform* rect = GetRect();
    float x = rect ? rect->AnchoredPosition().x : GetTransform().LocalPosition().x;
    Log::Info("LOCALX=" + std::to_string(x));
    // Moves of 30 and 25 total 55 and show at 50; a total of exactly 50 still shows at 0.
    float shown = dragTracker.x < -kThreshold  ? -kThreshold
                  : dragTracker.x > kThreshold ? kThreshold
                                               : 0.0f;
    if (rect) {
        rect->SetAnchoredPosition({shown, rect->AnchoredPosition().y});
    } else {
        GetTransform().SetLocalPosition({shown, GetTransform().LocalPosition().y});
    }
}

void SwipeHandler::OnEndDrag(const PointerEventData&) {
    if (!enabled) {
        return;
    }
    // The object is not moved back here: its x stays where the last OnDrag put it.
    if (dragTracker.x < -kThreshold) {
        if (SwipeLeft) {
            SwipeLeft();
        }
    } else if (dragTracker.x > kThreshold) {
        if (SwipeRight) {
            SwipeRight();
        }
    }
}

}  // namespace mw
