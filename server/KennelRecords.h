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

}  // namespace mw::server
