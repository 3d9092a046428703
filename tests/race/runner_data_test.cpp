/*
 * Checks how hounds are read from JSON and how their texts, item bonuses and stat bars are
 * derived. There are two ways in: an object with named keys, as sent for a kennel hound, and a
 * positional array from a race entry, which also yields the entry's weighting. Input lacking
 * something required gives a null pointer instead of a partly filled hound. Bonuses are summed
 * into the hound first and the stat bars then read them from there.
 */
#include "race/RunnerData.h"

#include <gtest/gtest.h>

#include "race/ItemData.h"
#include "race/RunnerRaceData.h"
#include "race/RunnerStatBar.h"
#include "tests/race/RaceTestHooks.h"

namespace mw {
namespace {

class RunnerDataTest : public test::RaceFixture {};

// The smallest object that gives a hound: each of its seven keys is required. The name carries an
// escaped slash and escaped quotes, which the reader has to undo.
JSONObject Required() {
    return {{"id", 31},           {"name", "Rex \\/ \\\"Two\\\""},
            {"gender", 1},        {"age", 4},
            {"color1", 0xFF8000}, {"color2", 0},
            {"color3", 0xFFFFFF}};
}

TEST_F(RunnerDataTest, OnlyRequiredKeysGiveTheDefaults) {
    hooks->playerID = 88;
    auto r = RunnerData::GetRunnerData(Required());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->id, 31);
    EXPECT_EQ(r->name, "Rex / \"Two\"");
    EXPECT_EQ(r->alive, 1);
    EXPECT_EQ(r->trainability, 50);
    // Without an ownerID the hound is taken to belong to the local player, set to 88 above.
    EXPECT_EQ(r->ownerID, 88);
    EXPECT_EQ(r->breederName, "");
    EXPECT_EQ(r->GetShortHistory(), "N/A");
    EXPECT_EQ(r->lookSeed, 1);
    // The track statistics stay unset, rather than empty, when the object has no extStats.
    EXPECT_FALSE(r->statsWet);
    EXPECT_EQ(r->color1, (HoundColor{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
    EXPECT_EQ(r->color3, (HoundColor{1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST_F(RunnerDataTest, OptionalKeysAndMissingRequiredOnes) {
    JSONObject j = Required();
    // The new keys are merged over the required ones, so the object still passes the check for
    // those.
    j.update(
        JSONObject{{"ownerID", 5},
                   {"owner", "A\\/B"},
                   {"alive", 0},
                   {"training", 77},
                   {"prizemoney", 1200},
                   {"weight", 31.9},
                   {"history", "1 2 3"},
                   {"enteredIn", 9000},
                   {"state", 1},
                   {"breeder", 2},
                   {"extStats",
                    {{"wet", "w"}, {"dry", "d"}, {"short", "s"}, {"medium", "m"}, {"long", "l"}}}});
    auto r = RunnerData::GetRunnerData(j);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ownerID, 5);
    EXPECT_EQ(r->owner, "A/B");
    EXPECT_EQ(r->trainingEnd, 77);
    EXPECT_EQ(r->prizeMoney, 1200);
    EXPECT_EQ(r->weight, 31.0f);  // whole kilograms only
    EXPECT_EQ(r->enteredIn, 9000);
    EXPECT_EQ(r->breeder, 2);
    EXPECT_EQ(r->statsLong, "l");
    // The hound is also entered in a race (state 1), but alive 0 takes precedence over the state.
    EXPECT_EQ(r->GetStatus(), "Retired from racing");

    // Removes one key at a time from a fresh object, so each null result is down to that key
    // alone.
    for (const char* key : {"id", "name", "gender", "age", "color1", "color2", "color3"}) {
        JSONObject missing = Required();
        missing.erase(key);
        EXPECT_EQ(RunnerData::GetRunnerData(missing), nullptr) << key;
    }
    JSONObject badExt = Required();
    // extStats may be left out, but once present it must be complete: having only wet rejects the
    // whole hound.
    badExt["extStats"] = {{"wet", "w"}};
    EXPECT_EQ(RunnerData::GetRunnerData(badExt), nullptr);
}

TEST_F(RunnerDataTest, Texts) {
    RunnerData r;
    struct HistoryCase {
        const char* history;
        const char* shortForm;
    };
    // Spaces and letters are dropped, so "R1 x2" becomes "12", and an empty history reads N/A.
    for (const auto& c : std::initializer_list<HistoryCase>{
             {"1 2 3", "123"}, {"R1 x2", "12"}, {"5", "5"}, {"1  2", "12"}, {"", "N/A"}}) {
        r.history = c.history;
        EXPECT_EQ(r.GetShortHistory(), c.shortForm) << c.history;
    }
    struct WeightCase {
        float weight;
        int32_t age;
        const char* text;
    };
    // Up to 27 kg is light, 28 to 32 is mid and 33 or more is heavy. At age 0 the number is left
    // out and only the icon remains.
    for (const auto& c : std::initializer_list<WeightCase>{{27, 3, "27kg <sprite name=light>"},
                                                           {28, 3, "28kg <sprite name=mid>"},
                                                           {32, 3, "32kg <sprite name=mid>"},
                                                           {33, 1, "33kg <sprite name=heavy>"},
                                                           {30, 0, "<sprite name=mid>"}}) {
        r.weight = c.weight;
        r.age = c.age;
        EXPECT_EQ(r.GetWeight(), c.text);
    }
    struct StatusCase {
        int32_t alive, state;
        const char* text;
    };
    // The alive value is looked at before the state: alive 2 with state 2 reads "Set free", not
    // "Out for stud". The state counts only for alive 1, and state 0 gives an empty text.
    for (const auto& c : std::initializer_list<StatusCase>{{0, 1, "Retired from racing"},
                                                           {3, 0, "Cryo frozen"},
                                                           {2, 2, "Set free"},
                                                           {1, 1, "Entered in race"},
                                                           {1, 2, "Out for stud"},
                                                           {1, 3, "On maternity leave"},
                                                           {1, 0, ""}}) {
        r.alive = c.alive;
        r.state = c.state;
        EXPECT_EQ(r.GetStatus(), c.text);
    }
    r.grade = 6;
    EXPECT_EQ(r.GetGradeText(), "M");
    // Only the text turns grade 6 into M; the icon name keeps the number.
    EXPECT_EQ(r.GetGradeIcon(), "<sprite name=\"grade-6\">");
    r.grade = 2;
    EXPECT_EQ(r.GetGradeText(), "2");
}

TEST_F(RunnerDataTest, WornItemBonusesAddUp) {
    RunnerData r;
    r.id = 12;
    // Makes a piece worn by the given runner. A bonus consists of a name, a stat index and an
    // amount, and the index decides where the amount is added.
    auto piece = [](int64_t runner, std::vector<ItemBonusData> bonuses) {
        ItemData item;
        item.itemType = 3;
        item.runnerID = runner;
        item.bonuses = std::move(bonuses);
        return item;
    };
    // For hound 12 the strength bonuses add up to 3 + 2 = 5. The 50 belongs to hound 99 and must
    // not count, and the stat indexes 12 and -1 are out of range and have to be skipped instead of
    // written.
    hooks->worn = {piece(12, {{"Strength", 1, 3}, {"Focus", 3, 5}}),
                   piece(12, {{"Strength", 1, 2}}), piece(99, {{"Strength", 1, 50}}),
                   piece(12, {{"Odd", 12, 4}, {"Odd", -1, 4}})};
    r.bonuses[4] = 9;  // stale values are replaced
    // This must run before the bars below are made, as they use the sums stored in the hound.
    r.GetAllItemBonuses();
    EXPECT_EQ(r.bonuses[1], 5);
    EXPECT_EQ(r.bonuses[3], 5);
    EXPECT_EQ(r.bonuses[4], 0);

    r.focus = 98;
    RunnerStatBar focus = RunnerStatBar::ForStat(r, 3);
    // 98 + 5 = 103 is cut to 100 in the text, while withBonus keeps 1.03, so code that draws the
    // bar must expect a value above 1.
    EXPECT_EQ(focus.text, "100%");
    EXPECT_FLOAT_EQ(focus.base, 0.98f);
    EXPECT_FLOAT_EQ(focus.withBonus, 1.03f);
    r.strength = 40;
    RunnerStatBar strength = RunnerStatBar::ForStat(r, 1);
    EXPECT_EQ(strength.text, "40");  // the base value, no percent
    // Strength is shown on a shifted scale: (40 + 20) / 90 without the bonus and (40 + 5 + 20) /
    // 90 with it.
    EXPECT_FLOAT_EQ(strength.base, 60.0f / 90.0f);
    EXPECT_FLOAT_EQ(strength.withBonus, 65.0f / 90.0f);
    EXPECT_EQ(RunnerStatBar::Plain(45).base, 0.45f);
}

TEST_F(RunnerDataTest, PlayerRunnerFromRaceEntry) {
    auto entry = RunnerData::GetPlayerRunnerRaceData(
        JSONObject::array({4, "Zip", 8, "Ann", 2, 1, 2, 3, 66, 123456}));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->weighting, 123456.0f);
    EXPECT_EQ(entry->runnerData->owner, "Ann");
    EXPECT_EQ(entry->runnerData->weight, 0.0f);
    EXPECT_EQ(entry->runnerData->gender, 2);
    // Two elements are too few for a hound, and an object has no positions to read, so both give
    // null.
    EXPECT_EQ(RunnerData::GetPlayerRunnerRaceData(JSONObject::array({4, "Zip"})), nullptr);
    EXPECT_EQ(RunnerData::GetPlayerRunnerRaceData(JSONObject::object()), nullptr);
}

}  // namespace
}  // namespace mw
