/*
 * Animates overlays in and out with tweens owned by the engine's TweenManager. Open fades the
 * overlay's CanvasGroup up and scales the panel; Close fades the group down and destroys the
 * overlay at the end. The callbacks hold weak references, because the objects may be gone before a
 * tween has finished.
 */
#include "engine/platformui/OverlayMotion.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/tween/TweenManager.h"

namespace mw {

namespace {

// Adds the group on first use, so callers need not prepare the overlay.
CanvasGroup& Group(GameObject& overlay) {
    auto* group = overlay.GetComponent<CanvasGroup>();
    return group ? *group : *overlay.AddComponent<CanvasGroup>();
}

}  // namespace

void OverlayMotion::Open(GameObject& overlay, GameObject* panel) {
    TweenManager& tweens = overlay.GetEngine().Tweens();
    CanvasGroup& group = Group(overlay);
    // Set at once, so the overlay is not seen at full alpha before the fade's first step.
    group.alpha = 0.0f;
    WeakRef<CanvasGroup> fading(&group);
    tweens.Start(overlay.Id(), "fade", 0.0f, 1.0f, kSeconds, Easing::QuadOut, [fading](float a) {
        if (CanvasGroup* g = fading.Get())
            g->alpha = a;
    });
    // A panel without a rect is not scaled; the overlay still fades in.
    if (panel && panel->GetRect()) {
        panel->GetRect()->SetLocalScale({0.9f, 0.9f});
        WeakRef<GameObject> growing(panel);
        tweens.Start(panel->Id(), "open", 0.9f, 1.0f, kSeconds, Easing::BackOut,
                     [growing](float s) {
                         if (GameObject* p = growing.Get())
                             p->GetRect()->SetLocalScale({s, s});
                     });
    }
}

void OverlayMotion::Close(GameObject& overlay) {
    CanvasGroup& group = Group(overlay);
    // Still swallows clicks while it fades, so a double tap cannot reach the game behind.
    group.interactable = false;
    WeakRef<CanvasGroup> fading(&group);
    WeakRef<GameObject> closing(&overlay);
    overlay.GetEngine().Tweens().Start(
        overlay.Id(), "fade", group.alpha, 0.0f, kSeconds, Easing::QuadIn,
        [fading](float a) {
            if (CanvasGroup* g = fading.Get())
                g->alpha = a;
        },
        [closing] {
            if (GameObject* o = closing.Get())
                o->Destroy();
        });
}

}  // namespace mw
