#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "json/JSONObject.h"
#include "race/RunnerData.h"

namespace mw {

// Another player as friend lists and profiles show them; one record per user id, shared by
// every screen that shows that player.
class UserData {
public:
    int64_t uid = 0;
    std::string name;
    int64_t prizeMoney = 0;
    bool isFriend = false;
    int32_t lastActiveMinutes = 0;
    int32_t rank = 0;
    int32_t cash = 0;
    std::string pvpScore;
    int32_t kennels = 0;
    std::vector<std::shared_ptr<RunnerData>> runners;

    // The cached record, or nullptr.
    static std::shared_ptr<UserData> GetCached(int64_t userID);
    // Updates the cached record for j's "uid" (or makes and caches a new one) from the keys
    // present in j; "dogs" replaces the hounds, each owned by this player. Hound objects that
    // lack required keys are skipped.
    static std::shared_ptr<UserData> Create(const JSONObject& j);

    // Every record seen this run; never emptied.
    static std::map<int64_t, std::shared_ptr<UserData>>& cached();
};

}  // namespace mw
