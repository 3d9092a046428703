/*
 * Hands SortingOrder to the object's world renderer in Awake; without a renderer it does nothing.
 */
#include "ui/ExposeSortingLayer.h"

#include "engine/core/GameObject.h"
#include "engine/draw/WorldRenderer.h"

namespace mw {

void ExposeSortingLayer::Awake() {
    if (WorldRenderer* r = Owner().GetComponent<WorldRenderer>()) {
        r->SetSortingOrder(SortingOrder);
    }
}

}  // namespace mw
