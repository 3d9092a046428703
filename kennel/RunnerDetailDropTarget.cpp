/*
 * Turns a drop into a feeding request while an item is dragged and a short profile exists.
 */
#include "kennel/RunnerDetailDropTarget.h"

#include "kennel/DragHandler.h"
#include "kennel/RunnerDetailShort.h"

namespace mw {

void RunnerDetailDropTarget::OnDrop(const PointerEventData&) {
    if (kennel::DragHandler::itemBeingDragged && RunnerDetailShort::current) {
        RunnerDetailShort::current->GiveBuddyBite();
    }
}

}  // namespace mw
