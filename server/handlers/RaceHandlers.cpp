#include "server/handlers/RaceHandlers.h"

#include <stdexcept>

#include "server/BigBets.h"
#include "server/RaceProgramme.h"

namespace mw::server {

namespace {

constexpr int64_t kListBehind = 600;  // finished races stay in the list this long
constexpr size_t kActivityShown = 20;

const RaceProgramme& Programme(const RequestContext& ctx) {
    if (!ctx.programme) {
        throw std::logic_error("race programme missing");
    }
    return *ctx.programme;
}

std::optional<RaceRecord> RequestedRace(RequestContext& ctx, std::string_view key) {
    const auto id = ctx.params.GetInt64(key);
    return id ? ctx.tx.FindRace(*id) : std::nullopt;
}

// The programme around now: the races of the last minutes (their results) and those taking
// bets; with `future=1` every race still to start, up to the programme's horizon.
void GetRaces(RequestContext& ctx) {
    const RaceProgramme& programme = Programme(ctx);
    if (ctx.params.Get("future") == "1") {
        ctx.reply.SetSerialised("races", programme.FutureRacesJSON(ctx.tx, ctx.now));
        return;
    }
    JSONObject races = JSONObject::array();
    for (const RaceRecord& race :
         ctx.tx.RacesBetween(ctx.now - kListBehind, ctx.now + 1 + ctx.settings.betWindow)) {
        if (RaceProgramme::SettledAhead(race, ctx.now)) {
            continue;
        }
        races.push_back(
            programme.RaceJSON(race, ctx.now, RaceProgramme::EntriesJSON(ctx.tx, race.id)));
    }
    ctx.reply["races"] = std::move(races);
}

// `id`: the result seed once it is published (a few seconds before the start), with the big
// bets; before that the reply carries neither and the client asks again.
void GetRaceWin(RequestContext& ctx) {
    const RaceProgramme& programme = Programme(ctx);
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
    const RaceProgramme& programme = Programme(ctx);
    const auto race = RequestedRace(ctx, "id");
    if (!race) {
        ctx.reply.AddMessage("That race could not be found.");
        return;
    }
    JSONObject j = programme.RaceJSON(*race, ctx.now, RaceProgramme::EntriesJSON(ctx.tx, race->id));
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
