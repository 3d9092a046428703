/*
 * Draws a crafted piece's rarity and seed from a random source and packs both into one number.
 */
#include "server/CraftingOdds.h"

namespace mw::server {

int32_t CraftedSeed::Full() const {
    return rarity * CraftingOdds::kSeedRange + seed;
}

CraftedSeed CraftingOdds::Draw(RandomSource& random) {
    CraftedSeed out;
    out.rarity = RarityOf(random.Uniform(100));
    out.seed = static_cast<int32_t>(random.Uniform(static_cast<uint32_t>(kSeedRange)));
    return out;
}

int32_t CraftingOdds::RarityOf(uint32_t roll) {
    int32_t rarity = 1;
    for (const uint32_t percent : kPercent) {
        if (roll < percent) {
            break;
        }
        // Passed shares are subtracted: a roll of 60 leaves 5, below 27, so rarity 2.
        roll -= percent;
        ++rarity;
    }
    return rarity;
}

}  // namespace mw::server
