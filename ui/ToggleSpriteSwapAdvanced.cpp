/*
 * Adds its effects after the base swap; a toggle already on at Start sets them off too.
 */
#include "ui/ToggleSpriteSwapAdvanced.h"

#include "ui/SoundEffectPlayer.h"

namespace mw {

void ToggleSpriteSwapAdvanced::OnChanged(bool on) {
    ToggleSpriteSwap::OnChanged(on);
    if (!on) {
        return;
    }
    if (!selectSound.empty() && SoundEffectPlayer::current) {
        SoundEffectPlayer::current->PlaySound(selectSound);
    }
    if (customCallback) {
        customCallback();
    }
}

}  // namespace mw
