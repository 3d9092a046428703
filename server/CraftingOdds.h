#pragma once

#include <array>
#include <cstdint>

#include "server/RandomSource.h"

namespace mw::server {

// A crafted piece's seed: the rarity by the crafting odds, then a generator seed, as the client
// reads them back (`s` = rarity × 100,000,000 + seed).
struct CraftedSeed {
    int32_t rarity = 0;  // 1 common .. 5 legendary
    int32_t seed = 0;    // below kSeedRange

    int32_t Full() const;
};

class CraftingOdds {
public:
    static constexpr int32_t kSeedRange = 100'000'000;
    // Percent chances of rarity 1 (common) to 5 (legendary).
    static constexpr std::array<uint32_t, 5> kPercent = {55, 27, 12, 5, 1};

    // Two draws from the source, in this order: the rarity (below 100), the seed.
    static CraftedSeed Draw(RandomSource& random);
    // The rarity a roll from 0 to 99 gives: 0-54 common, 55-81 uncommon, 82-93 rare, 94-98
    // epic, 99 legendary.
    static int32_t RarityOf(uint32_t roll);
};

}  // namespace mw::server
