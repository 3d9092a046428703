/*
 * Fills an empty stud market with 24 house studs and answers for their fees and breeder names.
 * Ensure first inserts the house player, whose id every stud carries, then draws each hound from
 * one fixed-seed generator, stores it and registers it as a stud under the id the insert returned.
 * The stud's index drives everything: fee, name, stats, career and age.
 */
#include "server/HouseStuds.h"

#include <algorithm>
#include <array>

#include "race/MersenneTwister.h"
#include "server/HoundGenetics.h"
#include "server/HoundLife.h"

namespace mw::server {

namespace {

constexpr int kStuds = 3 * HouseStuds::kPerBand;

// Spread over the bands 0–50,000, 50,000–500,000 and 500,000–5,000,000 (the fee cap is
// 4,000,000, as for players' studs).
constexpr std::array<int64_t, kStuds> kFees = {
    200,     500,     1'000,     2'500,     5'000,     10'000,    20'000,    40'000,
    50'000,  70'000,  100'000,   150'000,   200'000,   275'000,   350'000,   450'000,
    500'000, 750'000, 1'000'000, 1'500'000, 2'000'000, 2'500'000, 3'000'000, 4'000'000};

// Matched to kFees by index, so both lists must keep the same order and length.
constexpr std::array<const char*, kStuds> kNames = {
    "Biscuit Baron", "Muddy Buddy",     "Sir Waggington", "Rusty Rocket",    "Duke of Bones",
    "Copper Comet",  "Tailwind Tom",    "Barnaby Blaze",  "Captain Zoom",    "Lord Fetchwell",
    "Midnight Dash", "Thunder Paws",    "Silver Streak",  "Baron Bolt",      "Jet Setter",
    "Count Sprintz", "Golden Gale",     "King Kibble",    "Emperor Swift",   "Phantom Flash",
    "Royal Rumble",  "Sultan of Speed", "Majestic Max",   "Legend Lightning"};

constexpr std::array<const char*, 5> kBreeders = {"Collars McGee", "Bella Borzoi", "Snouts Dogwart",
                                                  "Livina Schnauzer", "Prince Greyblood"};

constexpr int32_t kHouseSeed = 5'060'708;

}  // namespace

std::string HouseStuds::BreederName(int32_t breeder) {
    return breeder >= 1 && breeder <= 5 ? kBreeders[static_cast<size_t>(breeder - 1)] : "";
}

// An index outside the range gives the nearest end: 200 below it, 4,000,000 above.
int64_t HouseStuds::Fee(int index) {
    return kFees[static_cast<size_t>(std::clamp(index, 0, kStuds - 1))];
}

int HouseStuds::Ensure(StorageTransaction& tx, const ServerSettings& settings, int64_t now) {
    // One existing house stud is enough to skip the whole set, so repeated calls add nothing.
    if (!tx.HouseStuds().empty()) {
        return 0;
    }
    PlayerRecord house;
    const int64_t uid = tx.InsertPlayer(house, now);
    const HoundLife life(settings.daySeconds);
    // Every draw comes from this one sequence. Adding, removing or reordering a draw changes all
    // the traits drawn after it.
    MersenneTwister mt(kHouseSeed);
    for (int i = 0; i < kStuds; ++i) {
        // Dearer studs are better hounds with longer careers.
        HoundTraits t;
        t.gender = 1;
        for (size_t s = 0; s < t.stats.size(); ++s) {
            // Strength and endurance start lower because their ceiling is 70: the last stud (i =
            // 23) has a base of 64 there and 84 in the other stats.
            const int32_t base = (s < 2 ? 18 : 38) + 2 * i;
            t.stats[s] =
                std::min(HoundGenetics::Ceiling(s), base + static_cast<int32_t>(mt.MT_rand(0, 6)));
        }
        t.weight = 27 + static_cast<int32_t>(mt.MT_rand(0, 6));
        for (int64_t& color : t.colors) {
            color = mt.MT_rand(0, 0xFFFFFE);
        }
        // Starts at 30, the number from which StudPrice gives a fee. The last stud has 122 races,
        // 20 + 11 = 31 wins, and 24 each of places and shows.
        const int32_t races = 30 + 4 * i;
        const int32_t wins = races / 6 + i / 2;
        JSONObject attrs = JSONObject::object();
        HoundGenetics::Write(t, attrs);
        attrs["grade"] = std::max(1, 6 - i / 4);
        // Cycles through 1 to 5, the numbers BreederName knows.
        attrs["breeder"] = 1 + i % 5;
        attrs["races"] = races;
        attrs["wins"] = wins;
        attrs["places"] = races / 5;
        attrs["shows"] = races / 5;
        attrs["prizemoney"] = kFees[static_cast<size_t>(i)] * 3;
        attrs["history"] = "1 2 1 3 1";
        RunnerRecord r;
        r.uid = uid;
        r.position = i;
        r.name = kNames[static_cast<size_t>(i)];
        r.state = 2;
        r.attrs = json::Dump(attrs);
        // Ages run from 5 to 12 game days, well below the retirement age of 42.
        r.bornAt = life.BirthForAge(5 + i % 8, now);
        // Left at 0, these times would make health and happiness decay from the epoch on.
        r.healthSince = r.happinessSince = r.fatigueAt = now;
        r.hungry = r.playtime = r.training = now;
        const int64_t id = tx.InsertRunner(r);
        tx.SetStud({id, uid, kFees[static_cast<size_t>(i)], true});
    }
    return kStuds;
}

}  // namespace mw::server
