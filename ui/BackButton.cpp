/*
 * Sends the Escape key, through a listener registered in Awake, to a hit test at the screen's
 * middle and from there up to the panel, which closes itself.
 */
#include "ui/BackButton.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/SceneDrawer.h"
#include "engine/input/EventSystem.h"
#include "ui/BackClosable.h"

namespace mw {

void BackButton::Awake() {
    WeakRef<BackButton> self(this);
    // The listener holds only a weak reference, so a key that arrives after this component is gone
    // does nothing.
    GetEngine().Events().OnKey([self](KeyCode key) {
        BackButton* b = self.Get();
        if (!b || key != KeyCode::Escape || !b->IsActiveAndEnabled()) {
            return;
        }
        Engine& engine = b->GetEngine();
        if (engine.Events().Focus()) {
            return;  // the text field takes this one to end its typing
        }
        CloseTopmost(engine);
    });
}

bool BackButton::CloseTopmost(Engine& engine) {
    const Vec2 middle{engine.ScreenWidth() / 2.0f, engine.ScreenHeight() / 2.0f};
    GameObject* hit = engine.Drawer().HitTest(middle).object;
    BackClosable* panel = hit ? hit->GetComponentInParent<BackClosable>() : nullptr;
    // Covers both a hit on nothing and a hit with no BackClosable above it.
    if (!panel) {
        return false;
    }
    panel->CloseFromBack();
    return true;
}

}  // namespace mw
