#include "server/RaceProgramme.h"

#include <sodium.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "json/JSONObject.h"
#include "race/RaceData.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"
#include "server/ActivityText.h"
#include "server/BetBook.h"

namespace mw::server {

namespace {

// Seeds are positive 31-bit numbers: the client reads them as 32-bit signed integers.
int32_t NewSeed() {
    return static_cast<int32_t>(randombytes_uniform(0x7FFFFFFE) + 1);
}

// Grades with a full field of house hounds (grade 1 has none).
int32_t NewGrade() {
    return static_cast<int32_t>(randombytes_uniform(5) + 2);
}

}  // namespace

// A stack record: generation never puts it in the process-wide race cache, which belongs to a
// client that may share this process.
void RaceProgramme::Generate(const RaceRecord& race, RaceData& data, bool withResult,
                             const JSONObject& entries) {
    data.raceID = race.id;
    data.shortRaceID = static_cast<int32_t>(race.id % 1000);
    data.raceTime = race.raceTime;
    data.grade = race.grade;
    double version = 0.0;
    data.version = json::ParseDouble(race.version, version) ? static_cast<float>(version) : 0.0f;
    data.raceEntrants = 8;
    if (entries.is_array() && !entries.empty()) {
        JSONObject wrapper = JSONObject::object();
        wrapper["b"] = entries;
        data.AddPlayerRunners(wrapper);
    }
    if (!withResult) {
        data.GenerateRaceEntryDetails(race.detailsSeed);
        return;
    }
    data.GenerateRaceDetails(race.detailsSeed);
    data.GenerateRaceWin(race.resultSeed, false);
}

RaceProgramme::RaceProgramme(Storage& storage, const ServerSettings& settings, Logger& log)
    : storage_(storage), settings_(settings), log_(log) {
    RunnerData::CreateNPCRunners();
}

int32_t RaceProgramme::StatusAt(const RaceRecord& race, int64_t now) const {
    if (now < race.raceTime - settings_.betWindow) {
        return kRaceOpen;
    }
    if (now < race.raceTime) {
        return kRaceBetting;
    }
    if (race.outcome.empty() || now < race.finishTime) {
        return kRaceRunning;
    }
    return kRaceFinished;
}

bool RaceProgramme::ResultSeedPublished(const RaceRecord& race, int64_t now) const {
    return now >= race.raceTime - settings_.resultLead;
}

JSONObject RaceProgramme::EntriesJSON(StorageTransaction& tx, int64_t raceId) {
    JSONObject entries = JSONObject::array();
    for (const auto& [runner, ownerName] : tx.RunnersEnteredIn(raceId)) {
        JSONObject attrs = json::Parse(runner.attrs);
        if (!attrs.is_object()) {
            attrs = JSONObject::object();
        }
        JSONObject entry = JSONObject::array();
        entry.push_back(runner.id);
        entry.push_back(runner.name);
        entry.push_back(runner.uid);
        entry.push_back(ownerName);
        entry.push_back(json::GetInt64(attrs, "gender", 1));
        entry.push_back(json::GetInt64(attrs, "color1"));
        entry.push_back(json::GetInt64(attrs, "color2"));
        entry.push_back(json::GetInt64(attrs, "color3"));
        entry.push_back(json::GetInt64(attrs, "reflexes"));
        entry.push_back(json::GetInt64(attrs, "raceScore"));
        entry.push_back(json::GetInt64(attrs, "weight", 30));
        entries.push_back(std::move(entry));
    }
    return entries;
}

JSONObject RaceProgramme::RaceJSON(const RaceRecord& race, int64_t now,
                                   const JSONObject& entries) const {
    JSONObject j = JSONObject::object();
    j["id"] = std::to_string(race.id);
    j["rt"] = std::to_string(race.raceTime);
    j["v"] = race.version;
    j["g"] = std::to_string(race.grade);
    j["st"] = std::to_string(StatusAt(race, now));
    if (entries.is_array() && !entries.empty()) {
        j["b"] = entries;
    }
    j["did"] = race.detailsSeed;
    if (ResultSeedPublished(race, now)) {
        j["rid"] = race.resultSeed;
    }
    return j;
}

RaceOutcome RaceProgramme::DrawOutcome(const RaceRecord& race) {
    RaceData data;
    Generate(race, data, true);
    RaceOutcome outcome;
    for (const auto& entry : data.positions) {
        outcome.order.push_back(entry->barrier);
        outcome.times.push_back(entry->time);
    }
    return outcome;
}

RaceOutcome RaceProgramme::OutcomeFromJSON(const std::string& text) {
    const JSONObject j = json::Parse(text);
    RaceOutcome outcome;
    if (const auto* order = json::Find(j, "order"); order && order->is_array()) {
        for (const auto& box : *order) {
            outcome.order.push_back(static_cast<int32_t>(json::AsInt64(box)));
        }
    }
    if (const auto* times = json::Find(j, "times"); times && times->is_array()) {
        for (const auto& t : *times) {
            outcome.times.push_back(static_cast<float>(json::AsDouble(t)));
        }
    }
    return outcome;
}

void RaceProgramme::Advance(int64_t now) {
    auto tx = storage_.Begin(TransactionMode::Write);
    Fill(*tx, now);
    // Races whose status can still change: everything unfinished that is inside the bet window.
    for (RaceRecord race : tx->UnfinishedRacesBefore(now + settings_.betWindow + 1)) {
        const RaceRecord before = race;
        if (now >= race.raceTime && race.outcome.empty()) {
            Settle(*tx, race);
        }
        race.status = StatusAt(race, now);
        if (!(race == before)) {
            tx->UpdateRace(race);
        }
    }
    tx->Commit();
}

std::shared_ptr<const std::string> RaceProgramme::FutureRacesJSON(StorageTransaction& tx,
                                                                  int64_t now) const {
    {
        std::lock_guard lock(futureMutex_);
        if (futureAt_ == now && future_) {
            return future_;
        }
    }
    JSONObject races = JSONObject::array();
    for (const RaceRecord& race : tx.RacesBetween(now + 1, now + 1 + settings_.programmeAhead)) {
        if (!SettledAhead(race, now)) {
            races.push_back(RaceJSON(race, now, EntriesJSON(tx, race.id)));
        }
    }
    auto built = std::make_shared<const std::string>(json::Dump(races));
    std::lock_guard lock(futureMutex_);
    futureAt_ = now;
    future_ = built;
    return built;
}

bool RaceProgramme::SettledAhead(const RaceRecord& race, int64_t now) {
    return !race.outcome.empty() && now < race.raceTime;
}

void RaceProgramme::Fill(StorageTransaction& tx, int64_t now) {
    const auto last = tx.LastRace();
    int64_t id = last ? last->id + 1 : 1;
    const int64_t interval = settings_.raceInterval;
    int64_t time = last ? last->raceTime + interval : 0;
    const int64_t next = (now / interval + 1) * interval;
    if (time < now - settings_.programmeBehind) {
        // A first start, or a server that was down for a while: the programme starts again at
        // the next whole interval (ids stay consecutive).
        time = next;
    } else if (time > now + settings_.programmeAhead + 2 * interval) {
        // The clock is behind the stored programme (it was ahead before): the programme is
        // filled from now instead of leaving hours without a race.
        time = next;
    }
    for (; time <= now + settings_.programmeAhead; time += interval) {
        // A slot already holding a race that still has to run (made on the other side of a
        // clock step) keeps it.
        bool taken = false;
        for (const RaceRecord& existing : tx.RacesBetween(time, time + 1)) {
            taken = taken || !SettledAhead(existing, now);
        }
        if (taken) {
            continue;
        }
        RaceRecord race;
        race.id = id;
        race.raceTime = time;
        race.grade = NewGrade();
        race.version = "1.6";
        race.detailsSeed = NewSeed();
        race.resultSeed = NewSeed();
        RaceData data;
        Generate(race, data, false);
        race.length = data.raceLength;
        race.status = StatusAt(race, now);
        tx.InsertRace(race);
        ++id;
    }
}

// Draws the outcome, fixes every bet's payout on it (credited when the player claims it) and
// puts the result into the activity feed, all in the programme's transaction.
void RaceProgramme::Settle(StorageTransaction& tx, RaceRecord& race) {
    RaceData data;
    Generate(race, data, true, EntriesJSON(tx, race.id));
    if (data.positions.empty()) {
        log_.Line("race " + std::to_string(race.id) + ": no result could be drawn");
        return;
    }
    data.CalculateExotics();
    RaceOutcome outcome;
    for (const auto& entry : data.positions) {
        outcome.order.push_back(entry->barrier);
        outcome.times.push_back(entry->time);
    }
    JSONObject j = JSONObject::object();
    j["order"] = outcome.order;
    j["times"] = outcome.times;
    race.outcome = json::Dump(j);
    float last = 0.0f;
    for (float t : outcome.times) {
        last = std::max(last, t);
    }
    // Listed as finished once the last hound is home.
    race.finishTime = race.raceTime + static_cast<int64_t>(std::ceil(last)) + 1;

    for (BetRecord bet : tx.BetsOnRace(race.id)) {
        if (bet.settled) {
            continue;
        }
        bet.settled = true;
        bet.payout = BetBook::Payout(bet, data);
        tx.UpdateBet(bet);
    }
    const auto& winner = data.positions.front();
    const std::string name = winner->runnerData ? winner->runnerData->name : std::string();
    const int64_t houndId = winner->runnerData ? winner->runnerData->id : 0;
    tx.InsertActivity(race.finishTime, ActivityText::RaceLink(race.id) + " won by " +
                                           ActivityText::HoundLink(houndId, name) + " from box " +
                                           std::to_string(winner->barrier));
}

}  // namespace mw::server
