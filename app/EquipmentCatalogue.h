#pragma once

#include "core/ScreenCatalogue.h"
#include "json/JSONObject.h"

namespace mw {

// The equipment panel's and the crafting reveal's entries of the game's catalogue.
class EquipmentCatalogue {
public:
    static void AddEquipmentScreens(ScreenCatalogue& catalogue);

    // getKennels.php's reply for a player with a full storage of `pieces` pieces (storage
    // `storage`), three of them worn by the first hound (one equipped ten minutes ago), and
    // 20 Crafting Materials.
    static JSONObject SampleEquipmentReply(int pieces, int storage);
};

}  // namespace mw
