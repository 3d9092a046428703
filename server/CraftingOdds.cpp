#include "server/CraftingOdds.h"

namespace mw::server {

int32_t CraftedSeed::Full() const {
    return rarity * CraftingOdds::kSeedRange + seed;
}

CraftedSeed CraftingOdds::Draw(RandomSource& random) {
    CraftedSeed out;
    uint32_t roll = random.Below(100);
    out.rarity = 1;
    for (const uint32_t percent : kPercent) {
        if (roll < percent) {
            break;
        }
        roll -= percent;
        ++out.rarity;
    }
    out.seed = static_cast<int32_t>(random.Below(static_cast<uint32_t>(kSeedRange)));
    return out;
}

}  // namespace mw::server
