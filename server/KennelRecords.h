#pragma once

#include <cstdint>
#include <string>

namespace mw::server {

// A player's hound. The fields that screens and scripts select on are columns; the rest of the
// hound object (stats, colours, timers, career) is kept as a JSON object in `attrs`.
struct RunnerRecord {
    int64_t id = 0;
    int64_t uid = 0;
    int32_t position = 0;  // kennel order
    std::string name;
    int32_t state = 0;
    int64_t enteredIn = 0;
    std::string attrs = "{}";
    // Life as last stored; HoundLife turns it into the values at any time.
    int32_t alive = 1;  // 0 retired (also reached by age alone), 1 active, 2 set free
    int64_t bornAt = 0;
    int32_t health = 100;
    int64_t healthSince = 0;  // health falls from max(hungry, healthSince) on
    int32_t happiness = 100;
    int64_t happinessSince = 0;  // happiness falls from max(playtime, happinessSince) on
    int32_t fatigue = 100;       // energy
    int64_t fatigueAt = 0;       // energy recovers from here on
    int64_t hungry = 0;
    int64_t playtime = 0;
    int64_t training = 0;
    int64_t studEnd = 0;
    int64_t nextTreat = 0;
};

// The price quoted for the next kennel; a confirm spends it.
struct KennelQuote {
    int32_t kennels = 0;  // the count it was quoted at
    int64_t price = 0;
    int64_t quotedAt = 0;
};

// The market list last served to a player: the offers as JSON, and the breeders' slots bought in
// that period.
struct MarketListRecord {
    int64_t period = 0;
    std::string served = "[]";
    std::string bought = "[]";
};

// A male out for stud and the fee asked, fixed when he went out (a stud does not race, so his
// record and fee stay as they were). House studs belong to the breeders: their fees go to nobody.
struct StudRecord {
    int64_t runnerId = 0;
    int64_t uid = 0;
    int64_t fee = 0;
    bool house = false;
};

// One breeding: the puppy, its parents, the seed its genetics were drawn from, and the line the
// breeder may post once to the chat.
struct BreedingRecord {
    int64_t puppyId = 0;
    int64_t uid = 0;
    int64_t sire = 0;
    int64_t dam = 0;
    int64_t seed = 0;
    int64_t fee = 0;
    int64_t bredAt = 0;
    std::string chatLine;
    bool chatPosted = false;
};

// A started training: the one-time check handed to the client, stored by its hash.
struct TrainingCheckRecord {
    int64_t uid = 0;
    int64_t runnerId = 0;
    int64_t issuedAt = 0;
    int64_t spentAt = 0;  // 0 while unused
};

// One finish of a hound in a public race.
struct RunnerStart {
    int64_t raceId = 0;
    int32_t place = 0;  // 1 first
    bool wet = false;
    int32_t length = 0;  // metres
};

// A stack of a stackable item (food, toys, potions, materials); for timed items the quantity is
// the server time at which it runs out.
struct ItemRecord {
    int64_t id = 0;  // the item's user id (`iu`)
    int64_t uid = 0;
    int32_t itemId = 0;
    int64_t quantity = 0;
};

// One equipment piece; runnerId 0 is storage.
struct EquipmentRecord {
    int64_t id = 0;  // `ie`
    int64_t uid = 0;
    int64_t seed = 0;
    int32_t slot = 0;
    int64_t runnerId = 0;
    int64_t lastEquip = 0;
};

// A crafting of rarity 3 or more, kept so that the chat can take the one "crafting" line it
// earns; the seed and slot stay after the piece is recycled.
struct CraftingRecord {
    int64_t id = 0;
    int64_t uid = 0;
    int64_t pieceId = 0;
    int64_t seed = 0;  // as the client reads it (rarity × 100,000,000 + seed)
    int32_t slot = 0;
    int64_t craftedAt = 0;
};

}  // namespace mw::server
