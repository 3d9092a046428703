/*
 * Builds items from two sources: a fixed catalogue looked up by id, and equipment generated from a
 * seed. The Create functions set the raw fields and then call Populate, which branches on
 * itemType, with 3 meaning equipment. Catalogue items copy their fields from the table, while
 * equipment replays a seeded random sequence to get its bonuses and then builds its name from
 * them. The remaining methods turn the populated fields into display text, so they depend on that
 * step having run.
 */
#include "race/ItemData.h"

#include "race/MersenneTwister.h"
#include "race/RaceHooks.h"
#include "race/RaceUtils.h"

namespace mw {

namespace {

// The two text fields select one of four cases in PopulateCatalogue: body and tail are joined,
// body alone gets the crafting sentence, tail alone is used as it stands, and neither leaves the
// description unset.
struct CatalogueEntry {
    int32_t id;
    const char* name;
    int32_t type;
    bool stackable;
    int32_t cost;
    int32_t tokenCost;
    int32_t rankLocked;
    const char* body;  // nullptr: description is whole (or none)
    const char* tail;  // whole description when body is nullptr
};

constexpr const char* kPickaxeText =
    "Used to dig up the backyard when you have enough Ride Duvev Odurav.";

// The item catalogue, by item id. Ids 12, 15 and 16 are the equipment icons.
constexpr CatalogueEntry kCatalogue[] = {
    {0, "Game Cash", 0, true, 0, 0, 0, nullptr, "Can be spent on a variety of things."},
    {1, "Bulk Chow", 1, true, 10, 0, 0, "Increase the weight of your dog.", "</i>\n\n10 Health"},
    {2, "Balance Kibble", 1, true, 10, 0, 0, "Maintain the weight of your dog.",
     "</i>\n\n15 Health"},
    {3, "Lean Mince", 1, true, 10, 0, 0, "Decrease the weight of your dog.", "</i>\n\n10 Health"},
    {4, "Bone", 1, true, 30, 0, 0, nullptr, "<i>Dogs love them!</i>\n\n2 Health\n12 Happiness"},
    {5, "Biscuits", 1, true, 80, 0, 0, "A healthy treat for your dog.",
     "</i>\n\n4 Health\n18 Happiness"},
    {6, "Furious Treats", 1, true, 0, 5, 0, "Advanced formula dog treats.",
     "</i>\n\n5 Health\n60 Recovery\n18 Happiness"},
    {7, "Dog Lead", 2, false, 250, 0, 0, "Cheer up your dog with a nice walk.",
     "</i>\n\n12 Happiness"},
    {8, "Ball", 2, false, 1000, 0, 0, "Throw the ball to your dog and put a spring in their step.",
     "</i>\n\n18 Happiness"},
    {9, "Frisbee", 2, false, 5000, 0, 0, "Playing frisbee with your dog is loads of fun.",
     "</i>\n\n24 Happiness"},
    {10, "Quillon Toy", 2, false, 0, 15, 0, "Quillon you're the one.", "</i>\n\n30 Happiness"},
    {11, "Performance Analyzer", 4, true, 0, 10, 0,
     "Shows extended stats for your hounds for a week.", "</i>"},
    {13, "Time Remote", 4, true, 0, 5, 0, "Allows you to fast forward player races for a week.",
     "</i>"},
    {14, "Crafting Materials", 5, true, 0, 0, 0, "Used to craft new equipment for your hounds.",
     nullptr},
    {17, "Buddy Bites", 1, true, 50, 0, 2, "Treats you can give to your friends hounds.",
     "</i>\n\n5 Happiness (to friends hound)\n1 Good Doggo Point (to yourself)"},
    {91, "Copper Pickaxe", 6, true, 100, 0, 2, kPickaxeText, "</i><br><br>Mining Level +3"},
    {92, "Iron Pickaxe", 6, true, 500, 0, 2, kPickaxeText, "</i><br><br>Mining Level +5"},
    {93, "Silver Pickaxe", 6, true, 1500, 0, 2, kPickaxeText, "</i><br><br>Mining Level +6"},
    {94, "Gold Pickaxe", 6, true, 5000, 0, 3, kPickaxeText, "</i><br><br>Mining Level +7"},
    {95, "Platinum Pickaxe", 6, true, 15000, 0, 3, kPickaxeText, "</i><br><br>Mining Level +8"},
    {96, "Mythril Pickaxe", 6, true, 0, 10, 3, kPickaxeText, "</i><br><br>Mining Level +9"},
    {97, "Adamantine Pickaxe", 6, true, 0, 30, 3, kPickaxeText, "</i><br><br>Mining Level +10"},
    {100, "5,000 Game Cash", 10, true, 5000, 30, 0, nullptr, nullptr},
    {101, "18,000 Game Cash", 10, true, 18000, 100, 0, nullptr, nullptr},
    {102, "50,000 Game Cash", 10, true, 50000, 250, 0, nullptr, nullptr},
};

// The title goes into the equipment name and bonusName is what GetBonusName returns; they differ
// for Feeding (Nutrition, Health) and Life (Longevity, Life).
struct StatInfo {
    const char* statName;
    const char* title;
    const char* colour;
    const char* bonusName;
};

// By bonus stat type 1 to 10.
constexpr StatInfo kStats[] = {
    {"Strength", "Might", "D05C71", "Might"},
    {"Endurance", "Vigor", "ED9614", "Vigor"},
    {"Focus", "Concentration", "5CD571", "Concentration"},
    {"Trainability", "Study", "9574FF", "Study"},
    {"Reflexes", "Reaction", "0DE5E5", "Reaction"},
    {"Recovery", "Rest", "6399E3", "Rest"},
    {"Prize Money", "Riches", "46662D", "Riches"},
    {"Happiness", "Cheer", "FFF22D", "Cheer"},
    {"Feeding", "Nutrition", "761140", "Health"},
    {"Life", "Longevity", "feffe3", "Life"},
};

// Types start at 1 and the table at 0. Type 0, which means no leading stat in GetItemProcName,
// gives null.
const StatInfo* Stat(int32_t statType) {
    return statType >= 1 && statType <= 10 ? &kStats[statType - 1] : nullptr;
}

// Uses of one new pickaxe, indexed by item id minus 91, so the order must follow the catalogue ids
// 91 to 97.
constexpr int32_t kPickaxeUses[] = {3, 4, 5, 10, 15, 20, 25};

}  // namespace

ItemData ItemData::Create(int32_t itemID, int32_t quantity, int64_t itemUserID) {
    ItemData item;
    item.itemID = itemID;
    item.quantity = quantity;
    item.itemUserID = itemUserID;
    // Must come after quantity is set, because Populate converts the quantity of a pickaxe.
    Populate(item);
    return item;
}

ItemData ItemData::CreateEquipment(int32_t itemID, int32_t seed, int32_t slot, int64_t runnerID,
                                   int64_t lastEquip) {
    ItemData item;
    item.itemID = itemID;
    item.itemType = 3;
    item.quantity = 1;
    item.stackable = false;
    // The incoming number packs two values: the rarity is in front of the last eight digits and
    // the generator seed is those digits. For example, 312345678 gives rarity 3 and seed 12345678.
    item.seed = seed % 100000000;
    item.rarity = seed / 100000000;
    item.slot = slot;
    item.runnerID = runnerID;
    item.lastEquip = static_cast<int32_t>(lastEquip);
    item.itemIconID = slot == 1 ? 16 : slot == 2 ? 12 : slot == 3 ? 15 : 0;
    // Needs itemType, seed, rarity and slot in place: the type selects the equipment path and the
    // others feed the bonuses and the name.
    Populate(item);
    return item;
}

// Calls PopulateEquipment directly, so the piece has bonuses and perhaps a requirement but no
// generated name, colour or icon.
ItemData ItemData::EquipmentPiece(int32_t seed, int32_t slot) {
    ItemData item;
    item.itemType = 3;
    item.seed = seed % 100000000;
    item.rarity = seed / 100000000;
    item.slot = slot;
    item.PopulateEquipment();
    return item;
}

std::vector<ItemBonusData> ItemData::EquipmentBonuses(int32_t seed) {
    // Slot 0 will do, since the slot plays no part in rolling bonuses.
    return EquipmentPiece(seed, 0).bonuses;
}

void ItemData::Populate(ItemData& item) {
    if (item.itemType == 3) {
        item.PopulateEquipment();
        // This call does more than log: GetItemProcName also stores itemName and statColor, so
        // without it new equipment would have no generated name.
        RaceHooks::Get().Log(item.GetItemProcName());
        return;
    }
    item.PopulateCatalogue();
}

void ItemData::PopulateCatalogue() {
    // The icon number equals the item id unless the item is unknown or a pickaxe, both of which
    // are overridden below.
    itemIconID = itemID;
    const CatalogueEntry* entry = nullptr;
    for (const auto& e : kCatalogue) {
        if (e.id == itemID) {
            entry = &e;
            break;
        }
    }
    if (!entry) {
        itemName = "Unknown";
        itemType = 0;
        itemIconID = 0;
        return;
    }
    itemName = entry->name;
    itemType = entry->type;
    stackable = entry->stackable;
    cost = entry->cost;
    tokenCost = entry->tokenCost;
    rankLocked = entry->rankLocked;
    if (entry->body) {
        // The italic tag opened here is closed by the text appended next, so a tail used with a
        // body has to begin with the closing tag.
        description = "<i>" + RaceUtils::NoOrphanText(entry->body);
        if (entry->tail) {
            description += entry->tail;
        } else {
            // Crafting materials: a second sentence, kept together the same way.
            description += "</i><br><br>" + RaceUtils::NoOrphanText(
                                                "Tap on your Hound and and then tap on an "
                                                "equipment slot to bring up storage and "
                                                "crafting.");
        }
    } else if (entry->tail) {
        description = entry->tail;
    }
    if (itemType == 6) {
        itemIconID = 18;
        // The index stays in range because the catalogue gives type 6 to ids 91 to 97 alone.
        uses = kPickaxeUses[itemID - 91];
        // The server counts uses; the client holds whole pickaxes and the uses of the one in hand.
        remainingUses = quantity % uses == 0 ? uses : quantity % uses;
        // This has to follow remainingUses, which needs the quantity still counted in uses. An
        // Iron Pickaxe has 4 uses, so 10 uses become 3 pickaxes with 2 uses left on the one in
        // hand, and 8 become 2 with all 4 left. Populating the same item again would divide a
        // second time.
        quantity = quantity / uses + (quantity % uses != 0 ? 1 : 0);
    }
}

// The same seed and rarity give the same piece, because the values come from one seeded generator
// in a fixed order. Adding, dropping or reordering a draw would change the later bonuses and the
// requirement of existing equipment.
void ItemData::PopulateEquipment() {
    MersenneTwister mt(seed);
    bonuses.clear();
    // Shrinks by one after each bonus, so earlier rolls get the larger addition: at rarity 3 a
    // Strength bonus adds 3 in the first round and 1 in the third.
    int32_t r = rarity;
    for (int32_t round = 0; round < rarity; ++round) {
        uint32_t roll = mt.MT_rand(1, 100);
        int32_t type = 0;
        int32_t amount = 0;
        if (roll <= 10) {
            type = 1;
            amount = static_cast<int32_t>(mt.MT_rand(1, 5)) + r;
        } else if (roll <= 20) {
            type = 2;
            amount = static_cast<int32_t>(mt.MT_rand(1, 5)) + r;
        } else if (roll <= 60) {
            // Four bands of ten rolls map to types 3 to 6. A roll of 47 gives (47 - 21) / 10 = 2,
            // so type 5, Reflexes.
            type = 3 + static_cast<int32_t>((roll - 21) / 10);
            amount = static_cast<int32_t>(mt.MT_rand(4, 20)) + 2 * r;
        } else if (roll <= 65) {
            type = 7;
            amount = static_cast<int32_t>(mt.MT_rand(2, 8)) + r;
        } else if (roll <= 75) {
            type = roll <= 70 ? 8 : 9;
            amount = static_cast<int32_t>(mt.MT_rand(4, 20)) + 2 * r;
        } else if (roll <= 80) {
            type = 10;
            amount = static_cast<int32_t>(mt.MT_rand(2, 8)) + r;
        } else {
            return;  // a blank roll ends the piece: no further bonus and no requirement
        }
        --r;
        bool merged = false;
        // A type rolled twice is added to its first entry, so bonuses holds a type once and
        // GetItemProcName scores the total.
        for (auto& bonus : bonuses) {
            if (bonus.statType == type) {
                bonus.amount += amount;
                merged = true;
                break;
            }
        }
        if (!merged)
            bonuses.push_back({Stat(type)->statName, type, amount});
    }
    // Drawn from the same generator after the last round, so its value depends on the draws before
    // it. GetReqIcon turns the codes 1 to 5 into icons.
    if (rarity >= 3)
        req = static_cast<int32_t>(mt.MT_rand(1, 5));
}

std::string ItemData::GetItemInfo(bool showUses) const {
    if (itemType == 6) {
        // Without showUses the text describes a fresh pickaxe with its full number of uses;
        // otherwise it tells of the one in hand, and quantity - 1 leaves that one out of the
        // storage count.
        if (!showUses)
            return description + "\n" + std::to_string(uses) + " Uses Left";
        if (quantity > 1) {
            return description + "\n" + std::to_string(remainingUses) + " Uses Left\n" +
                   std::to_string(quantity - 1) + " More In Storage";
        }
        return description + "\n" + std::to_string(remainingUses) + " Uses Left";
    }
    if (itemType == 2) {
        // For this type quantity counts uses, not pieces; without showUses a fixed 20 is shown.
        if (showUses)
            return description + "\n" + std::to_string(quantity) + " Uses Left";
        return description + "\n20 Uses Left";
    }
    if ((itemID == 11 || itemID == 13) && showUses) {
        // For these two items quantity holds an end time on the clock of GetSyncTime, not a count.
        // The subtraction is done in 64 bits, and a difference of exactly 0 does not yet count as
        // expired.
        int64_t left = static_cast<int64_t>(quantity) - RaceHooks::Get().GetSyncTime();
        if (left < 0)
            return description + "\nTIME EXPIRED";
        return description + "\n" + RaceUtils::TimeUntil(left) + " Left";
    }
    return description;
}

// Tests the icon, not the item id, so it gives a meaningful answer only after the item has been
// populated.
bool ItemData::IsDraggable() const {
    return itemIconID != 11 && itemIconID != 13 && itemIconID != 14;
}

std::string ItemData::GetItemProcName() {
    if (itemType != 3)
        return "";
    static constexpr const char* kRarity[] = {"Common", "Uncommon", "Rare", "Epic", "Legendary"};
    // A rarity of 1 to 5 replaces the old name, so calling this again rebuilds the name instead of
    // lengthening it.
    if (rarity >= 1 && rarity <= 5)
        itemName = kRarity[rarity - 1];
    if (slot == 1)
        itemName += " Blanket of ";
    else if (slot == 2)
        itemName += " Goggles of ";
    else if (slot == 3)
        itemName += " Collar of ";
    int32_t s = 0;
    int32_t main = 0;
    for (const auto& bonus : bonuses) {
        int32_t score = 0;
        if (bonus.statType == 1 || bonus.statType == 2) {
            // Strength and Endurance roll smaller amounts, so they weigh four times as much here:
            // Strength 5 scores 20 and beats Focus 18.
            score = 4 * bonus.amount;
        } else if (bonus.statType == 7) {
            // Prize money always takes the title.
            s = 2 * bonus.amount;
            main = 7;
            continue;
        } else if (bonus.statType == 10) {
            score = 2 * bonus.amount;
        } else {
            score = bonus.amount;
        }
        // The strict comparison lets the earlier bonus keep the title on equal scores.
        if (s < score) {
            s = score;
            main = bonus.statType;
        }
    }
    // With no bonuses main is still 0, so no title is added and statColor is left alone.
    if (const StatInfo* stat = Stat(main)) {
        itemName += stat->title;
        statColor = stat->colour;
    }
    return itemName;
}

std::string ItemData::GetEffects(const std::string& delim) const {
    std::string out;
    for (size_t i = 0; i < bonuses.size(); ++i) {
        if (i > 0)
            out += delim;
        // Appended piece by piece: GCC 12 at -O3 warns falsely on the chained operator+.
        out += '+';
        out += bonuses[i].GetAmount();
        // A no-break space in UTF-8, which keeps the amount and the stat name on one line, as in
        // "+12% Prize Money".
        out += "\xC2\xA0";
        out += bonuses[i].statName;
    }
    return out;
}

std::string ItemData::GetReqIcon() const {
    // A piece without a requirement code from 1 to 5 gets no icon.
    switch (req) {
        case 1:
            return "<sprite name=male>";
        case 2:
            return "<sprite name=female>";
        case 3:
            return "<sprite name=light>";
        case 4:
            return "<sprite name=mid>";
        case 5:
            return "<sprite name=heavy>";
        default:
            return "";
    }
}

std::string ItemData::GetBonusName(int32_t statType) {
    const StatInfo* stat = Stat(statType);
    // Types outside 1 to 10 give an empty string.
    return stat ? stat->bonusName : "";
}

}  // namespace mw
