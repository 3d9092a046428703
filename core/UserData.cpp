/*
 * Merges player objects from JSON into one shared record per id. Create finds the record through
 * GetCached or adds a new one, then overwrites just the fields whose keys are present, so a short
 * reply keeps what a fuller one stored. Holders of the pointer see the change at once, because the
 * record is updated in place.
 */
#include "core/UserData.h"

#include "core/Utils.h"

namespace mw {

std::map<int64_t, std::shared_ptr<UserData>>& UserData::cached() {
    static std::map<int64_t, std::shared_ptr<UserData>> records;
    return records;
}

std::shared_ptr<UserData> UserData::GetCached(int64_t userID) {
    // A lookup with operator[] would insert a null record for an unknown id; find leaves the map
    // as it was.
    auto it = cached().find(userID);
    return it == cached().end() ? nullptr : it->second;
}

std::shared_ptr<UserData> UserData::Create(const JSONObject& j) {
    int64_t uid = json::GetInt64(j, "uid");
    std::shared_ptr<UserData> user = GetCached(uid);
    if (!user) {
        user = std::make_shared<UserData>();
        user->uid = uid;
        cached()[uid] = user;
    }
    if (json::Has(j, "name"))
        user->name = Utils::FixJsonSlashed(json::GetString(j, "name"));
    if (json::Has(j, "prize_money"))
        user->prizeMoney = json::GetInt64(j, "prize_money");
    if (json::Has(j, "friends"))
        user->isFriend = json::GetInt64(j, "friends") == 1;
    if (json::Has(j, "last_active_minutes"))
        user->lastActiveMinutes = json::GetInt(j, "last_active_minutes");
    if (json::Has(j, "rank"))
        user->rank = json::GetInt(j, "rank");
    if (json::Has(j, "cash"))
        user->cash = json::GetInt(j, "cash");
    // A number is kept as its JSON text, so 12 becomes "12"; a value of another type clears the
    // score.
    if (const JSONObject* pvp = json::Find(j, "pvp"))
        user->pvpScore = pvp->is_string()   ? pvp->get<std::string>()
                         : pvp->is_number() ? json::Dump(*pvp)
                                            : std::string();
    if (json::Has(j, "kennels"))
        user->kennels = json::GetInt(j, "kennels");
    if (const JSONObject* dogs = json::Find(j, "dogs")) {
        // Cleared before the type check, so a "dogs" value that is not an array leaves the list
        // empty.
        user->runners.clear();
        if (dogs->is_array()) {
            for (const JSONObject& dog : *dogs) {
                std::shared_ptr<RunnerData> runner = RunnerData::GetRunnerData(dog);
                if (!runner)
                    continue;
                // Set before the push, since the move leaves runner null.
                runner->ownerID = static_cast<int32_t>(user->uid);
                user->runners.push_back(std::move(runner));
            }
        }
    }
    return user;
}

}  // namespace mw
