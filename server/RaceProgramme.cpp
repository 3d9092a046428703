#include "server/RaceProgramme.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "json/JSONObject.h"
#include "race/RaceData.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"
#include "server/ActivityText.h"
#include "server/BetBook.h"
#include "server/RaceField.h"
#include "server/RaceFinish.h"

namespace mw::server {

namespace {

// Grades with a full field of house hounds (grade 1 has none).
constexpr int32_t kLowestGrade = 6;
constexpr int32_t kHighestGrade = 2;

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
    : storage_(storage),
      settings_(settings),
      log_(log),
      random_(std::make_unique<RandomSource>(settings.randomSeed)) {
    RunnerData::CreateNPCRunners();
}

RaceProgramme::~RaceProgramme() = default;

int32_t RaceProgramme::StatusAt(const RaceRecord& race, int64_t now) const {
    if (now < race.raceTime - settings_.entryClose) {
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

JSONObject RaceProgramme::FreezeField(StorageTransaction& tx, const RaceRecord& race) const {
    std::vector<std::pair<LoadedHound, std::string>> hounds;
    for (const auto& [runner, ownerName] : tx.RunnersEnteredIn(race.id)) {
        if (auto hound = LoadedHound::Load(tx, runner.id)) {
            hounds.emplace_back(std::move(*hound), ownerName);
        }
    }
    // Scored as the hounds were when entries closed, whenever this runs.
    return RaceField::Build(race, hounds, Life(), race.raceTime - settings_.entryClose);
}

JSONObject RaceProgramme::Field(StorageTransaction& tx, const RaceRecord& race, int64_t now) const {
    if (race.frozen) {
        JSONObject field = json::Parse(race.entries);
        return field.is_array() ? field : JSONObject::array();
    }
    if (StatusAt(race, now) == kRaceOpen) {
        return JSONObject::array();
    }
    // Closed, and the next tick has not stored it yet: the same field it will store.
    return FreezeField(tx, race);
}

int64_t RaceProgramme::CurrentRaceId(StorageTransaction& tx, int64_t now) const {
    const int64_t interval = std::max<int64_t>(1, settings_.raceInterval);
    for (const RaceRecord& race : tx.RacesBetween(now - 10 * interval, now + 2 * interval)) {
        if (StatusAt(race, now) < kRaceFinished && !SettledAhead(race, now)) {
            return race.id;
        }
    }
    const auto last = tx.LastRace();
    return last ? last->id : 0;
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
    if (race.owner > 0) {
        j["ow"] = race.owner;
        j["ef"] = race.entryFee;
        if (!race.name.empty()) {
            j["rn"] = race.name;
        }
        if (!race.requirements.empty()) {
            j["req"] = race.requirements;
        }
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
    // Races whose status can still change: everything unfinished whose entries have closed.
    for (RaceRecord race : tx->UnfinishedRacesBefore(now + settings_.entryClose + 1)) {
        const RaceRecord before = race;
        if (!race.frozen && StatusAt(race, now) != kRaceOpen) {
            race.entries = json::Dump(FreezeField(*tx, race));
            race.frozen = true;
        }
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

std::shared_ptr<const std::string> RaceProgramme::CachedFutureList(
    int64_t now, const std::function<std::string()>& build) const {
    {
        std::lock_guard lock(futureMutex_);
        if (futureAt_ == now && future_) {
            return future_;
        }
    }
    auto built = std::make_shared<const std::string>(build());
    std::lock_guard lock(futureMutex_);
    futureAt_ = now;
    future_ = built;
    return built;
}

bool RaceProgramme::Listed(const RaceRecord& race, int64_t now) const {
    return !SettledAhead(race, now) &&
           race.raceTime <= now + (settings_.racesAhead + 1) * settings_.raceInterval;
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
    const int64_t horizon = now + settings_.racesAhead * interval;
    if (time < now - settings_.programmeBehind) {
        // A first start, or a server that was down for a while: the programme starts again at
        // the next whole interval (ids stay consecutive).
        time = next;
    } else if (last && (time > horizon + 2 * interval || SettledAhead(*last, now))) {
        // The clock is behind the stored programme (it was ahead before): the programme is
        // filled from now instead of leaving hours without a race. Races beyond the horizon
        // that nobody bet on or entered go, so the lists (windows of ids) stay in time order;
        // their ids are not used again.
        for (const RaceRecord& far : tx.RacesBetween(horizon + 1, INT64_MAX)) {
            if (far.outcome.empty() && tx.BetsOnRace(far.id).empty() &&
                tx.RunnersEnteredIn(far.id).empty()) {
                tx.DeleteRace(far.id);
            }
        }
        time = next;
    }
    for (; time <= horizon; time += interval) {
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
        race.grade = static_cast<int32_t>(kHighestGrade + random_->Uniform(static_cast<uint32_t>(
                                                              kLowestGrade - kHighestGrade + 1)));
        race.version = "1.6";
        race.detailsSeed = random_->NewSeed();
        race.resultSeed = random_->NewSeed();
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
    Generate(race, data, true, Field(tx, race, race.raceTime));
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
    SettleHounds(tx, race, data);
    const auto& winner = data.positions.front();
    const std::string name = winner->runnerData ? winner->runnerData->name : std::string();
    const int64_t houndId = winner->runnerData ? winner->runnerData->id : 0;
    tx.InsertActivity(race.finishTime, ActivityText::RaceLink(race.id) + " won by " +
                                           ActivityText::HoundLink(houndId, name) + " from box " +
                                           std::to_string(winner->barrier));
}

// Pays the players' hounds' owners their prizes with the Riches percent, records each run and
// the public form, brings the hounds home and leaves the owners a message for their next reply.
void RaceProgramme::SettleHounds(StorageTransaction& tx, const RaceRecord& race,
                                 const RaceData& data) {
    const HoundLife life = Life();
    const std::string raceName = "Race #" + std::to_string(race.id % 1000);
    for (size_t i = 0; i < data.positions.size(); ++i) {
        const auto& runner = data.positions[i]->runnerData;
        if (!runner || runner->ownerID <= 0) {
            continue;
        }
        const auto place = static_cast<int32_t>(i + 1);
        tx.InsertRunnerStart(runner->id,
                             {race.id, place, data.trackCondition == 1, data.raceLength});
        tx.DeleteRaceEntry(runner->id);
        auto hound = LoadedHound::Load(tx, runner->id);
        if (!hound || hound->record.uid != runner->ownerID) {
            continue;
        }
        const int64_t prize = data.GetRacePayout(place);
        const FinishChange change =
            RaceFinish::Record(tx, life, *hound, place, prize, race.raceTime);
        const int64_t won = prize + change.riches;
        RaceFinish::Credit(tx, hound->record.uid, won);
        std::string text =
            hound->record.name + " finished " + RaceFinish::Ordinal(place) + " in " + raceName;
        if (won > 0) {
            text += " and won <sprite=0>" + ActivityText::Money(won);
        }
        tx.InsertPlayerMessage(hound->record.uid, {text, "", ""});
        if (change.promotion > 0 || change.demotion > 0) {
            tx.InsertPlayerMessage(hound->record.uid,
                                   RaceFinish::GradeMessage(hound->record.name, change));
        }
    }
}

}  // namespace mw::server
