/*
 * Passes the first press to the current training game and ignores further presses until a release
 * clears pressing.
 */
#include "minigames/TrainingTap.h"

#include "minigames/TrainingMiniGame.h"

namespace mw {

void TrainingTap::OnPointerDown(const PointerEventData&) {
    if (!pressing && TrainingMiniGame::current) {
        TrainingMiniGame::current->TapAnywhere();
    }
    pressing = true;
}

void TrainingTap::OnPointerUp(const PointerEventData&) {
    pressing = false;
}

}  // namespace mw
