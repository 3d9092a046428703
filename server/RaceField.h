#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "json/JSONObject.h"
#include "server/LoadedHound.h"
#include "server/RaceRecord.h"

namespace mw::server {

// The players' hounds of a race in the client's `b` form: [id, name, owner id, owner name,
// gender, colour 1 to 3, reflexes, race score, weight]. Clients take the score as sent, so the
// server's draw and every client's draw rest on the same numbers.
class RaceField {
public:
    struct Track {
        int32_t length = 0;
        int32_t condition = 0;       // 1 wet
        std::vector<int32_t> boxes;  // in the order drawn: players' hounds take the first ones
    };
    // What a details seed makes of a race of this grade (rules version 1.6).
    static Track TrackOf(int32_t detailsSeed, int32_t grade);

    // The race score of a hound in a box: its stats with worn bonuses (percent stats at most
    // 100), its happiness and energy as given, scored by the shared race code for version 1.6,
    // then times health/50 for a hound below 50 health.
    static int64_t Score(const LoadedHound& hound, const HoundCondition& condition,
                         const Track& track, int32_t box);
    static JSONObject Entry(const LoadedHound& hound, const std::string& ownerName, int64_t score);

    // The hounds, in entry order, with their condition at `at`.
    static JSONObject Build(const RaceRecord& race,
                            const std::vector<std::pair<LoadedHound, std::string>>& hounds,
                            const HoundLife& life, int64_t at);
};

}  // namespace mw::server
