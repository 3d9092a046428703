#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/input/PointerHandlers.h"
#include "json/JSONObject.h"

namespace mw {

// The recycling bin of the equipment panel: a piece from storage dropped on it is, once the
// player agrees, destroyed for as many Crafting Materials as its rarity. Worn pieces are refused.
class Bin : public Component, public DropHandler {
public:
    // The piece chosen for recycling.
    static int32_t binItemID;

    void OnDrop(const PointerEventData& data) override;
    void DestroyItem();
    static void DestroyReturn(const JSONObject& reply);
};

}  // namespace mw
