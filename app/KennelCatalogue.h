#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ScreenCatalogue.h"
#include "json/JSONObject.h"

namespace mw {

class RunnerData;

// The kennel and racing screens' entries of the game's catalogue, with their sample data.
class KennelCatalogue {
public:
    static void AddKennelScreens(ScreenCatalogue& catalogue);
    static void AddRacingScreens(ScreenCatalogue& catalogue);

    // A hound of the player as getKennels.php sends it: long name, a full record; gender 0
    // takes turns by id.
    static JSONObject SampleHoundJSON(int64_t id, const std::string& name, int gender = 0,
                                      int age = 9, int state = 0);
    // A friend's hound as getRunner.php sends it: no racing stats, its owner, the seeds it
    // wears, its public form and a treat it may have; the friend is made a cached user.
    static JSONObject SampleFriendsHound(int64_t id);
    // getKennels.php's reply with these hounds, kennels and seven kinds of food and toys.
    static JSONObject SampleKennelsReply(const std::vector<JSONObject>& dogs, int kennels);
    // The player's three sample hounds, now the player's list.
    static void SampleKennel();
    // A programme reply of `count` races from firstID, a minute apart from firstStart: results,
    // races taking bets, open races and sweepstakes.
    static JSONObject SampleProgramme(int64_t firstID, int count, int64_t firstStart);
    // getRunners.php's reply with the three sample hounds.
    static JSONObject SampleRunnersReply();
    // The entry screen opened on an open race with the sample hounds.
    static void SampleKennelForEntry();
};

}  // namespace mw
