#include "engine/controls/ClickCatcher.h"

namespace mw {

void ClickCatcher::OnPointerDown(const PointerEventData&) {
    if (onPress) {
        auto action = onPress;  // the action may destroy this object
        action();
    }
}

}  // namespace mw
