#pragma once

#include <string>
#include <vector>

#include "json/JSONObject.h"
#include "server/HoundLife.h"
#include "server/KennelRecords.h"

namespace mw::server {

// The hound object the client reads, with its life values at the time of the reply.
class HoundJSON {
public:
    enum class View {
        Owner,   // everything the owner's screens read
        Public,  // another player's hound: racing stats 0, no timers or condition, the seeds of
                 // what it wears (`slot1` to `slot3`) and `nextTreat`
    };

    static JSONObject Build(const RunnerRecord& hound, const JSONObject& attrs,
                            const std::string& ownerName, const HoundCondition& condition,
                            View view, const std::vector<EquipmentRecord>& worn = {});

    // The public-race form in the short profile's layout, "6 4-2-0" (starts, then firsts,
    // seconds and thirds) for wet, dry, short (to 375 m), medium and long (from 525 m) tracks;
    // null without starts.
    static JSONObject ExtStats(const std::vector<RunnerStart>& starts);

    // The stored attributes as an object (an unreadable text gives an empty one).
    static JSONObject Attributes(const RunnerRecord& hound);
};

}  // namespace mw::server
