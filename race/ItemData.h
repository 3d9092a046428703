#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "race/ItemBonusData.h"

namespace mw {

// An item of the catalogue or an equipment piece generated from its seed. The server only
// sends ids and seeds; names, texts, prices and bonuses come from here.
class ItemData {
public:
    int32_t itemID = 0;
    int64_t itemUserID = 0;
    int32_t itemIconID = 0;
    int32_t itemType = 0;  // 0 cash/unknown, 1 food, 2 toys, 3 equipment, 4 boosters,
                           // 5 materials, 6 pickaxes, 10 cash packs
    std::string itemName;
    bool stackable = false;
    int32_t quantity = 1;
    std::string description;
    int32_t cost = 0;
    int32_t tokenCost = 0;
    int32_t seed = 0;
    int32_t rarity = 0;  // 1 common .. 5 legendary
    int32_t slot = 0;    // 1 blanket, 2 goggles, 3 collar
    int64_t runnerID = 0;
    std::vector<ItemBonusData> bonuses;
    std::string statColor = "FFFFFF";
    int32_t lastEquip = 0;
    int32_t req = 0;
    int32_t uses = 0;
    int32_t remainingUses = 0;
    int32_t rankLocked = 0;

    // Price of the next equipment-storage expansion, by current storage size.
    static constexpr std::array<int32_t, 15> storageCosts = {
        0,     0,     5000,   10000,  15000,  25000,  35000, 50000,
        65000, 80000, 100000, 125000, 150000, 180000, 210000};

    static ItemData Create(int32_t itemID, int32_t quantity, int64_t itemUserID);
    // The seed's hundred-millions digit is the rarity, the rest the generator seed.
    static ItemData CreateEquipment(int32_t itemID, int32_t seed, int32_t slot, int64_t runnerID,
                                    int64_t lastEquip);
    // The piece a seed makes, generated as CreateEquipment does but without logging its name
    // (the server regenerates pieces for every hound it shows and every piece it equips).
    static ItemData EquipmentPiece(int32_t seed, int32_t slot);
    static std::vector<ItemBonusData> EquipmentBonuses(int32_t seed);
    // Fills the record from its itemID (equipment is generated from seed and rarity instead).
    static void Populate(ItemData& item);

    std::string GetItemInfo(bool showUses) const;
    bool IsDraggable() const;
    // Equipment name ("Rare Blanket of Might"), also stored in itemName and statColor.
    std::string GetItemProcName();
    std::string GetEffects(const std::string& delim) const;
    std::string GetReqIcon() const;
    static std::string GetBonusName(int32_t statType);

private:
    void PopulateCatalogue();
    void PopulateEquipment();
};

}  // namespace mw
