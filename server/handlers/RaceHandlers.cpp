#include "server/handlers/RaceHandlers.h"

#include <stdexcept>

#include "server/BigBets.h"
#include "server/RaceProgramme.h"
#include "server/handlers/ProgrammeAccess.h"

namespace mw::server {

namespace {

// The windows of race ids around the current race.
constexpr int64_t kListBehind = 50;
constexpr int64_t kListAhead = 39;
constexpr int64_t kFutureFrom = 4;
constexpr int64_t kFutureTo = 319;
constexpr size_t kActivityShown = 20;

std::optional<RaceRecord> RequestedRace(RequestContext& ctx, std::string_view key) {
    const auto id = ctx.params.GetInt64(key);
    return id ? ctx.tx.FindRace(*id) : std::nullopt;
}

// The programme around the current race: ids from 50 behind to 39 ahead (results, races
// taking bets, races open for entry); with `future=1` the races from 4 to 319 ahead, which the
// sweepstakes list shows.
void GetRaces(RequestContext& ctx) {
    const RaceProgramme& programme = ProgrammeOf(ctx);
    const bool future = ctx.params.Get("future") == "1";
    const int64_t current = programme.CurrentRaceId(ctx.tx, ctx.now);
    const int64_t from = current + (future ? kFutureFrom : -kListBehind);
    const int64_t to = current + (future ? kFutureTo : kListAhead);
    auto list = [&] {
        JSONObject races = JSONObject::array();
        for (const RaceRecord& race : ctx.tx.RacesWithIds(from, to)) {
            if (programme.Listed(race, ctx.now)) {
                races.push_back(
                    programme.RaceJSON(race, ctx.now, programme.Field(ctx.tx, race, ctx.now)));
            }
        }
        return races;
    };
    if (future) {
        ctx.reply.SetSerialised(
            "races", programme.CachedFutureList(ctx.now, [&] { return json::Dump(list()); }));
        return;
    }
    ctx.reply["races"] = list();
}

// `id`: the result seed once it is published (a few seconds before the start), with the big
// bets; before that the reply carries neither and the client asks again.
void GetRaceWin(RequestContext& ctx) {
    const RaceProgramme& programme = ProgrammeOf(ctx);
    const auto race = RequestedRace(ctx, "id");
    if (!race) {
        ctx.reply.AddMessage("That race could not be found.");
        return;
    }
    ctx.reply["id"] = std::to_string(race->id);
    if (!programme.ResultSeedPublished(*race, ctx.now)) {
        return;
    }
    ctx.reply["rid"] = std::to_string(race->resultSeed);
    ctx.reply["bb"] = BigBets::Text(ctx.tx, race->id);
}

// `id`: one race in the race JSON with its players' hounds, its result seed from the lead time on
// and its big bets once it has run.
void GetRace(RequestContext& ctx) {
    const RaceProgramme& programme = ProgrammeOf(ctx);
    const auto race = RequestedRace(ctx, "id");
    if (!race) {
        ctx.reply.AddMessage("That race could not be found.");
        return;
    }
    JSONObject j = programme.RaceJSON(*race, ctx.now, programme.Field(ctx.tx, *race, ctx.now));
    if (programme.StatusAt(*race, ctx.now) >= kRaceRunning) {
        j["bb"] = BigBets::Text(ctx.tx, race->id);
    }
    ctx.reply["race"] = std::move(j);
}

// The activity feed (`cid` names the channel; there is one).
void GetActivity(RequestContext& ctx) {
    JSONObject activity = JSONObject::array();
    for (std::string& text : ctx.tx.RecentActivity(ctx.now, kActivityShown)) {
        activity.push_back(std::move(text));
    }
    ctx.reply["activity"] = std::move(activity);
}

}  // namespace

void RegisterRaceHandlers(Router& router) {
    router.Add(ScriptBase::App, "getRaces.php", {GetRaces, true, TransactionMode::Read});
    router.Add(ScriptBase::App, "getRaceWin.php", {GetRaceWin, true, TransactionMode::Read});
    router.Add(ScriptBase::App, "getRace.php", {GetRace, true, TransactionMode::Read});
    router.Add(ScriptBase::App, "get-act.php", {GetActivity, true, TransactionMode::Read});
}

}  // namespace mw::server
