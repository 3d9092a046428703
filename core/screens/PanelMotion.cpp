/*
 * Activates a panel and starts a scale tween on its box. A panel without that child, or whose
 * child has no rect, simply appears at its normal size.
 */
#include "core/screens/PanelMotion.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace mw {

void PanelMotion::Open(GameObject& root) {
    root.SetActive(true);
    GameObject* box = root.Find(kBox);
    if (!box || !box->GetRect()) {
        return;
    }
    // The tween outlives this call, so it holds the box weakly and skips its step once the box is
    // gone.
    WeakRef<GameObject> target(box);
    box->GetRect()->SetLocalScale({kFromScale, kFromScale});
    root.GetEngine().Tweens().Start(box->Id(), "PanelOpen", kFromScale, 1.0f, kDuration,
                                    Easing::BackOut, [target](float s) {
                                        if (GameObject* o = target.Get()) {
                                            o->GetRect()->SetLocalScale({s, s});
                                        }
                                    });
}

}  // namespace mw
