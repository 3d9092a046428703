/*
 * Drives the race programme by passing times straight to Advance and then reading what it left in
 * a SQLite file in a temporary directory. Advance creates races ahead of the given time and moves
 * existing ones from open through betting and running to finished. The tests check both the stored
 * records and the JSON built from them, since the result seed must stay out of the JSON until
 * shortly before the start. Race generation is also repeated through RaceData, as a client would
 * do it, to show that both sides reach the same race.
 */
#include <gtest/gtest.h>

#include <set>

#include "race/RaceData.h"
#include "race/RunnerRaceData.h"
#include "server/RaceProgramme.h"
#include "server/sqlite/SqliteStorage.h"
#include "tests/server/ServerFixture.h"

namespace mw::server {
namespace {

class RaceProgrammeTest : public ::testing::Test {
protected:
    // Lies 20 seconds past a full minute, so the checks that races start on whole minutes cannot
    // pass just because the clock did.
    static constexpr int64_t kNow = 1'700'000'000;

    RaceProgrammeTest()
        : storage_((dir_.Path() / "r.db").string()),
          log_((dir_.Path() / "r.log").string()),
          programme_(storage_, settings_, log_) {}
    // The cache belongs to the RaceData class and outlives the fixture, so records made in one
    // test could otherwise be met by the next.
    ~RaceProgrammeTest() override { RaceData::ClearCache(); }

    std::vector<RaceRecord> Races(int64_t from, int64_t to) {
        auto tx = storage_.Begin(TransactionMode::Read);
        return tx->RacesBetween(from, to);
    }
    // Dereferences the lookup directly, so the id must belong to a stored race.
    RaceRecord Race(int64_t id) {
        auto tx = storage_.Begin(TransactionMode::Read);
        return *tx->FindRace(id);
    }

    // The order of these members matters: the storage and log paths come from dir_, and programme_
    // is built from the three before it. Destruction runs in reverse, so programme_ goes first and
    // dir_ last.
    testing::TempDir dir_;
    ServerSettings settings_;
    SqliteStorage storage_;
    Logger log_;
    RaceProgramme programme_;
};

TEST_F(RaceProgrammeTest, KeepsConsecutiveRacesFilledAhead) {
    programme_.Advance(kNow);
    programme_.Advance(kNow);  // a second tick at the same time adds nothing
    auto races = Races(kNow - 3600, kNow + 10 * 3600);
    EXPECT_EQ(races.size(), static_cast<size_t>(settings_.racesAhead));

    programme_.Advance(kNow + 1800);
    races = Races(0, kNow + 10 * 3600);
    EXPECT_GE(races.back().raceTime, kNow + 1800 + settings_.racesAhead * 60 - 60);
    std::set<int32_t> grades;
    std::set<int32_t> lengths;
    for (size_t i = 0; i < races.size(); ++i) {
        const RaceRecord& r = races[i];
        // Ids and start times rise in step, one id per 60 seconds, so a race's id can be worked
        // out from its distance to another.
        EXPECT_EQ(r.id, races[0].id + static_cast<int64_t>(i));
        EXPECT_EQ(r.raceTime, races[0].raceTime + 60 * static_cast<int64_t>(i));
        EXPECT_EQ(r.raceTime % 60, 0);
        EXPECT_EQ(r.version, "1.6");
        EXPECT_GE(r.grade, 2);
        EXPECT_LE(r.grade, 6);
        // Lengths are 300 plus a multiple of 25; 575, for example, is 300 + 11 * 25.
        EXPECT_EQ((r.length - 300) % 25, 0);
        EXPECT_GT(r.detailsSeed, 0);
        EXPECT_GT(r.resultSeed, 0);
        grades.insert(r.grade);
        lengths.insert(r.length);
    }
    // Guards against a constant draw: at least three grades and four lengths must turn up.
    EXPECT_GT(grades.size(), 2u);
    EXPECT_GT(lengths.size(), 3u);

    // The stored length is the one a client generates from the details seed.
    RaceData client;
    client.grade = races[7].grade;
    client.version = 1.6f;
    client.GenerateRaceEntryDetails(races[7].detailsSeed);
    EXPECT_EQ(client.raceLength, races[7].length);
}

TEST_F(RaceProgrammeTest, StatusAndResultSeedFollowTheClock) {
    programme_.Advance(kNow);
    // Starting the window 600 seconds beyond entryClose puts even the first step below later than
    // kNow, so the clock passed to Advance only moves forward.
    const RaceRecord race = Races(kNow + settings_.entryClose + 600, kNow + 7200).front();
    const int64_t start = race.raceTime;
    struct Step {
        int64_t at;
        int32_t status;
        bool rid;
    };
    // Each boundary is tested one second before and exactly on it, which pins the change to the
    // boundary second itself.
    const std::vector<Step> steps = {
        {start - settings_.entryClose - 1, kRaceOpen, false},
        {start - settings_.entryClose, kRaceBetting, false},
        {start - settings_.resultLead - 1, kRaceBetting, false},
        {start - settings_.resultLead, kRaceBetting, true},
        {start, kRaceRunning, true},
    };
    for (const Step& step : steps) {
        programme_.Advance(step.at);
        const RaceRecord stored = Race(race.id);
        EXPECT_EQ(stored.status, step.status) << step.at - start;
        const JSONObject j = programme_.RaceJSON(stored, step.at);
        EXPECT_EQ(json::GetInt(j, "st"), step.status);
        EXPECT_EQ(json::Has(j, "rid"), step.rid) << step.at - start;
        if (step.rid) {
            EXPECT_EQ(json::GetInt(j, "rid"), race.resultSeed);
        }
        EXPECT_EQ(json::GetInt(j, "did"), race.detailsSeed);
        EXPECT_EQ(json::GetString(j, "id"), std::to_string(race.id));
        EXPECT_EQ(json::GetString(j, "rt"), std::to_string(start));
    }
    // The outcome is already stored while the race runs, but the status turns to finished only
    // when the time reaches finishTime, not a second earlier.
    const RaceRecord running = Race(race.id);
    ASSERT_FALSE(running.outcome.empty());
    EXPECT_GT(running.finishTime, start + 10);
    programme_.Advance(running.finishTime - 1);
    EXPECT_EQ(Race(race.id).status, kRaceRunning);
    programme_.Advance(running.finishTime);
    EXPECT_EQ(Race(race.id).status, kRaceFinished);
}

TEST_F(RaceProgrammeTest, ServerOutcomeIsTheClientsDraw) {
    programme_.Advance(kNow);
    const int64_t later = kNow + 1200;
    programme_.Advance(later);
    // Stops 120 seconds short of the current time so that the races picked have had time to
    // finish; that leaves 1080 seconds, or 18 one-minute slots.
    const auto finished = Races(0, later - 120);
    ASSERT_GE(finished.size(), 10u);
    for (const RaceRecord& race : finished) {
        ASSERT_EQ(race.status, kRaceFinished);
        const RaceOutcome server = RaceProgramme::OutcomeFromJSON(race.outcome);
        ASSERT_EQ(server.order.size(), 8u);
        // The client's road: the race JSON as sent, populated into a record.
        const auto client = RaceData::Create(programme_.RaceJSON(race, later));
        ASSERT_TRUE(client->winProcessed) << race.id;
        ASSERT_EQ(client->positions.size(), 8u);
        // Place i on the server is a barrier number in order[i] with its time in times[i]; the
        // client keeps pointers to its runners in the same finishing order.
        for (size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(client->positions[i]->barrier, server.order[i]) << race.id << " " << i;
            EXPECT_FLOAT_EQ(client->positions[i]->time, server.times[i]);
        }
    }
}

TEST_F(RaceProgrammeTest, ResumesAfterDowntimeAndSettlesWhatWasLeft) {
    programme_.Advance(kNow);
    const RaceRecord lastBefore = Races(0, kNow + 86400).back();
    // A day is a whole number of minutes, so this is 20 + 17 = 37 seconds past the minute and the
    // next slot is 23 seconds away.
    const int64_t back = kNow + 86400 + 17;
    programme_.Advance(back);
    auto tx = storage_.Begin(TransactionMode::Read);
    EXPECT_TRUE(tx->UnfinishedRacesBefore(back - 120).empty());
    const auto resumed = tx->RacesBetween(kNow + 86400, back + 86400);
    ASSERT_FALSE(resumed.empty());
    // Ids carry on without a gap although a day of slots has passed, so no races are created for
    // the downtime.
    EXPECT_EQ(resumed.front().id, lastBefore.id + 1);
    EXPECT_GT(resumed.front().raceTime, back);
    EXPECT_LE(resumed.front().raceTime, back + 60);
}

}  // namespace
}  // namespace mw::server
