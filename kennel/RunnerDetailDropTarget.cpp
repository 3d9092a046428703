#include "kennel/RunnerDetailDropTarget.h"

#include "kennel/ItemDragHandler.h"
#include "kennel/RunnerDetailShort.h"

namespace mw {

void RunnerDetailDropTarget::OnDrop(const PointerEventData&) {
    if (ItemDragHandler::itemBeingDragged && RunnerDetailShort::current) {
        RunnerDetailShort::current->GiveBuddyBite();
    }
}

}  // namespace mw
