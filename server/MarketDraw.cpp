/*
 * Generates the market's five offers from a seed, so the same player and period give the same list
 * again without it being saved. Draw seeds a local generator through SeedOf, then walks the
 * breeder table in order and takes each hound's gender, price, name, looks and stats from that one
 * number stream. The order of the draws is therefore part of the result: adding, removing or
 * moving one changes the draws after it. Stored and FromStored carry an offer to JSON and back,
 * and Shown gives the part without weight and stats.
 */
#include "server/MarketDraw.h"

#include <algorithm>

#include "race/MersenneTwister.h"

namespace mw::server {

namespace {

// Price bands: the first two breeders always sell at or below a new account's cash, and their two
// hounds are of opposite genders, so every list has a male and a female a new player can pay.
const std::array<Breeder, 5> kBreeders = {{
    {1,
     300,
     700,
     {10, 25},
     {10, 25},
     {30, 50},
     {30, 50},
     {30, 50},
     {40, 60},
     {"A steady all-rounder from a family kennel.", "Cheerful, hardy and eager to please.",
      "Bred for a long and happy career."}},
    {2,
     500,
     1000,
     {20, 35},
     {5, 20},
     {25, 45},
     {40, 60},
     {25, 45},
     {35, 55},
     {"Quick off the mark, a born sprinter.", "Loves a short track and a fast break.",
      "Light on her feet and sharp at the boxes."}},
    {3,
     2000,
     6000,
     {10, 25},
     {25, 45},
     {30, 50},
     {25, 45},
     {45, 70},
     {35, 55},
     {"A stayer who grows stronger over the distance.", "Tireless and quick to recover.",
      "From a long line of marathon winners."}},
    {4,
     5000,
     15000,
     {15, 30},
     {15, 30},
     {50, 75},
     {35, 55},
     {35, 55},
     {55, 80},
     {"Calm in the middle boxes and quick to learn.", "A thinker who trains like a dream.",
      "Focused from the first bend to the line."}},
    {5,
     20000,
     60000,
     {30, 50},
     {30, 50},
     {45, 70},
     {55, 80},
     {45, 70},
     {45, 70},
     {"Royal blood and the stride to prove it.", "A champion's pedigree, top to tail.",
      "Bred for the grade one finals."}},
}};

// Draw gives each of the five hounds a different name, so this list must stay longer than the
// breeder table. Reordering or resizing it changes the names drawn for a given seed.
constexpr std::array<const char*, 48> kNames = {
    "Amber Dash",   "Biscuit Blaze",  "Copper Comet", "Dusty Bolt",    "Echo Flyer",
    "Fennel Flash", "Ginger Gale",    "Hazel Hurry",  "Indigo Rush",   "Jasper Jet",
    "Kestrel Run",  "Lucky Lark",     "Maple Streak", "Nutmeg Nova",   "Onyx Arrow",
    "Pepper Spark", "Quartz Quick",   "Rusty Rocket", "Saffron Swift", "Thistle Tear",
    "Umber Zoom",   "Velvet Vapour",  "Willow Whirl", "Xander Zip",    "Yarrow Yelp",
    "Zephyr Zest",  "Bramble Burst",  "Cobalt Chase", "Dandy Dart",    "Ember Ease",
    "Flint Fling",  "Gossamer Glide", "Heather Hop",  "Ivy Impulse",   "Juniper Jolt",
    "Kelpie Kick",  "Lavender Leap",  "Misty Motion", "Nettle Nip",    "Oakley Onrush",
    "Poppy Pace",   "Quill Quiver",   "Rowan Racer",  "Sable Sprint",  "Tansy Trot",
    "Umbra Uplift", "Violet Vault",   "Wren Wind",
};

// Coats fill the first and third colour of an offer, trims the second.
constexpr std::array<int64_t, 10> kCoats = {0x1E1E1E, 0xC8A165, 0x6B4A2B, 0xF2F0EA, 0x8A8D91,
                                            0xA0522D, 0x5B6B7A, 0xE8D5A8, 0x3B2F2F, 0xD9B38C};
constexpr std::array<int64_t, 10> kTrims = {0xC0392B, 0x2E86C1, 0x28B463, 0xF1C40F, 0x8E44AD,
                                            0xE67E22, 0x17A589, 0xD35400, 0x1F3A93, 0xAD1457};

// Callers pass size() - 1 as the upper bound, so both ends count as possible results. When the
// range holds a single value the generator is not called at all, which leaves the number stream
// where it was. Bounds must not be negative, because they are cast to unsigned.
int32_t Pick(MersenneTwister& mt, int64_t low, int64_t high) {
    return high <= low ? static_cast<int32_t>(low)
                       : static_cast<int32_t>(
                             mt.MT_rand(static_cast<uint32_t>(low), static_cast<uint32_t>(high)));
}

int32_t Pick(MersenneTwister& mt, const StatRange& range) {
    return Pick(mt, range.low, range.high);
}

// One number from the player and the period; the generator takes 31 bits.
int32_t SeedOf(int64_t uid, int64_t period) {
    // The products are taken first, in unsigned arithmetic that may wrap, and then combined with
    // XOR. Folding the bits from 31 up into the low ones lets them count before the mask cuts them
    // off. For uid 1 and period 0, mixed is 2654435761, the shifted part is 1, and the seed is
    // 506952112.
    const uint64_t mixed =
        static_cast<uint64_t>(uid) * 2654435761ULL ^ static_cast<uint64_t>(period) * 40503ULL;
    return static_cast<int32_t>((mixed ^ (mixed >> 31)) & 0x7FFFFFFF);
}

}  // namespace

const std::array<Breeder, 5>& MarketDraw::Breeders() {
    return kBreeders;
}

int64_t MarketDraw::PeriodOf(int64_t now) {
    const int64_t period = now / kPeriodSeconds;
    // Division rounds toward zero, so negative times that are not on a boundary need one less: -1
    // divides to 0 and becomes period -1, while -7200 is already exactly -1.
    return now < 0 && period * kPeriodSeconds != now ? period - 1 : period;
}

std::vector<MarketOffer> MarketDraw::Draw(int64_t uid, int64_t period) {
    MersenneTwister mt(SeedOf(uid, period));
    std::vector<MarketOffer> offers;
    std::vector<size_t> usedNames;
    int32_t firstGender = 1;
    for (const Breeder& breeder : kBreeders) {
        MarketOffer offer;
        offer.breeder = breeder.number;
        // The second breeder's gender is drawn as well and then replaced, so the number stream
        // advances alike for every breeder. 3 - firstGender turns 1 into 2 and 2 into 1.
        offer.gender = Pick(mt, 1, 2);
        if (breeder.number == 1) {
            firstGender = offer.gender;
        } else if (breeder.number == 2) {
            offer.gender = 3 - firstGender;
        }
        // Drawn in steps of 50 to give round prices: the first breeder's 300 to 700 becomes 6 to
        // 14, and a 9 costs 450. Band limits should be multiples of 50, as the division rounds
        // them down.
        offer.cost =
            static_cast<int64_t>(Pick(mt, breeder.lowPrice / 50, breeder.highPrice / 50)) * 50;
        size_t name = static_cast<size_t>(Pick(mt, 0, kNames.size() - 1));
        // A name already taken moves on to the next free one, wrapping from index 47 to 0, instead
        // of drawing again.
        while (std::find(usedNames.begin(), usedNames.end(), name) != usedNames.end()) {
            name = (name + 1) % kNames.size();
        }
        usedNames.push_back(name);
        offer.name = kNames[name];
        offer.description = breeder.descriptions[Pick(mt, 0, breeder.descriptions.size() - 1)];
        // A braced list is evaluated from left to right, so these three draws have a fixed order.
        offer.colors = {kCoats[Pick(mt, 0, kCoats.size() - 1)],
                        kTrims[Pick(mt, 0, kTrims.size() - 1)],
                        kCoats[Pick(mt, 0, kCoats.size() - 1)]};
        offer.weight = Pick(mt, 26, 34);
        offer.strength = Pick(mt, breeder.strength);
        offer.endurance = Pick(mt, breeder.endurance);
        offer.focus = Pick(mt, breeder.focus);
        offer.reflexes = Pick(mt, breeder.reflexes);
        offer.recovery = Pick(mt, breeder.recovery);
        offer.trainability = Pick(mt, breeder.trainability);
        offers.push_back(std::move(offer));
    }
    return offers;
}

JSONObject MarketOffer::Shown() const {
    return {{"name", name},        {"description", description},
            {"cost", cost},        {"breeder", breeder},
            {"color1", colors[0]}, {"color2", colors[1]},
            {"color3", colors[2]}, {"gender", gender}};
}

JSONObject MarketOffer::Stored() const {
    // Starts from Shown, so a key added there is stored too; the stats are added only here to keep
    // them out of the client's view.
    JSONObject j = Shown();
    j["weight"] = weight;
    j["strength"] = strength;
    j["endurance"] = endurance;
    j["focus"] = focus;
    j["reflexes"] = reflexes;
    j["recovery"] = recovery;
    j["trainability"] = trainability;
    return j;
}

// Reads the keys that Shown and Stored write, so a renamed key has to change in both places.
// Gender and weight fall back to the struct's own defaults.
MarketOffer MarketOffer::FromStored(const JSONObject& j) {
    MarketOffer o;
    o.breeder = json::GetInt(j, "breeder");
    o.name = json::GetString(j, "name");
    o.description = json::GetString(j, "description");
    o.cost = json::GetInt64(j, "cost");
    o.gender = json::GetInt(j, "gender", 1);
    o.colors = {json::GetInt64(j, "color1"), json::GetInt64(j, "color2"),
                json::GetInt64(j, "color3")};
    o.weight = json::GetInt(j, "weight", 30);
    o.strength = json::GetInt(j, "strength");
    o.endurance = json::GetInt(j, "endurance");
    o.focus = json::GetInt(j, "focus");
    o.reflexes = json::GetInt(j, "reflexes");
    o.recovery = json::GetInt(j, "recovery");
    o.trainability = json::GetInt(j, "trainability");
    return o;
}

}  // namespace mw::server
