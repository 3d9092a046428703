/*
 * Swaps the sprite of a toggle's target graphic as the value changes; the listener and the initial
 * state share OnChanged.
 */
#include "ui/ToggleSpriteSwap.h"

#include "engine/controls/Toggle.h"
#include "engine/draw/UIImage.h"

namespace mw {

void ToggleSpriteSwap::Start() {
    Toggle* t = targetToggle.Get();
    if (!t) {
        return;
    }
    // The picture does the showing, not the tint.
    t->SetColors(t->normalColor, t->normalColor);
    WeakRef<ToggleSpriteSwap> self(this);
    listener_ = t->onValueChanged.AddListener([self](bool on) {
        if (ToggleSpriteSwap* s = self.Get()) {
            s->OnChanged(on);
        }
    });
    // A toggle that is off already shows its own picture, so nothing needs applying.
    if (t->IsOn()) {
        OnChanged(true);
    }
}

void ToggleSpriteSwap::OnDestroy() {
    if (Toggle* t = targetToggle.Get(); t && listener_) {
        t->onValueChanged.RemoveListener(listener_);
    }
}

void ToggleSpriteSwap::OnChanged(bool on) {
    Toggle* t = targetToggle.Get();
    auto* image = t ? dynamic_cast<UIImage*>(t->targetGraphic.Get()) : nullptr;
    if (!image) {
        return;
    }
    // The image's own sprite is saved once, before the first overwrite. The flag is needed because
    // that sprite may itself be null.
    if (!haveOwn_) {
        own_ = image->sprite;
        haveOwn_ = true;
    }
    image->sprite = on ? selectedSprite : own_;
}

}  // namespace mw
