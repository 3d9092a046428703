/*
 * Stores a renderer's sorting order and tells the engine when it really changes.
 */
#include "engine/draw/WorldRenderer.h"

#include "engine/core/Engine.h"

namespace mw {

void WorldRenderer::SetSortingOrder(int order) {
    if (order != sortingOrder_) {
        sortingOrder_ = order;
        GetEngine().MarkDrawOrderChanged();
    }
}

}  // namespace mw
