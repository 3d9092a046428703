#include "server/handlers/InstantRaceHandlers.h"

#include <stdexcept>

#include "race/RaceData.h"
#include "race/RunnerData.h"
#include "race/RunnerRaceData.h"
#include "server/RaceField.h"
#include "server/RaceFinish.h"
#include "server/RaceProgramme.h"
#include "server/handlers/HoundAccess.h"
#include "server/handlers/ProgrammeAccess.h"
#include "server/handlers/RaceEligibility.h"

namespace mw::server {

namespace {

constexpr size_t kChoices = 3;
constexpr int64_t kCountdown = 5;       // the race scene counts down this long
constexpr int32_t kScrapItem = 14;      // Crafting Materials
constexpr uint32_t kScrapOneIn = 4;     // a placed hound finds some one time in four
constexpr int32_t kPlayersRaceId = -1;  // how clients pay a player's own race

void Refuse(RequestContext& ctx, const std::string& message) {
    ctx.reply.AddMessage(message, "Race");
}

// The offer kept for the player, or a new one of three seeds; reopening never rerolls.
void GetRaceChoices(RequestContext& ctx) {
    auto offer = ctx.tx.FindRaceOffer(ctx.player->uid);
    if (!offer || offer->seeds.size() != kChoices) {
        offer = RaceOfferRecord{};
        for (size_t i = 0; i < kChoices; ++i) {
            offer->seeds.push_back(ProgrammeOf(ctx).Random().NewSeed());
        }
        offer->madeAt = ctx.now;
        ctx.tx.SetRaceOffer(ctx.player->uid, *offer);
    }
    JSONObject races = JSONObject::array();
    for (int32_t seed : offer->seeds) {
        races.push_back(seed);
    }
    ctx.reply["races"] = std::move(races);
}

// `choice` 0 to 2 of the kept offer, `runner` the player's hound: the race is drawn with the
// shared race code at the hound's grade, paid, recorded and the offer spent, all at once. The
// reply leaves `cash` out: the results panel counts the prize up to the balance itself.
void InstantRace(RequestContext& ctx) {
    auto hound = HoundAccess::LoadOwn(ctx, "runner");
    if (!hound || RaceEligibility::RefuseHound(ctx, *hound)) {
        return;
    }
    const PlayerRecord& player = *ctx.player;
    const auto offer = ctx.tx.FindRaceOffer(player.uid);
    if (!offer) {
        Refuse(ctx, "Those races are no longer on offer. Please choose again.");
        return;
    }
    const auto choice = ctx.params.GetInt64("choice");
    if (!choice || *choice < 0 || *choice >= static_cast<int64_t>(offer->seeds.size())) {
        Refuse(ctx, "That race is not on offer.");
        return;
    }
    const RaceProgramme& programme = ProgrammeOf(ctx);
    const HoundLife life = HoundAccess::Life(ctx);

    RaceRecord race;
    race.id = kPlayersRaceId;
    race.raceTime = ctx.now + kCountdown;
    race.grade = hound->Grade();
    race.version = "1.6";
    race.detailsSeed = offer->seeds[static_cast<size_t>(*choice)];
    race.resultSeed = programme.Random().NewSeed();
    const RaceField::Track track = RaceField::TrackOf(race.detailsSeed, race.grade);
    const int64_t score =
        RaceField::Score(*hound, hound->At(life, ctx.now), track, track.boxes.front());
    JSONObject field = JSONObject::array();
    field.push_back(RaceField::Entry(*hound, player.name, score));

    RaceData data;
    RaceProgramme::Generate(race, data, true, field);
    int32_t place = 0;
    for (size_t i = 0; i < data.positions.size(); ++i) {
        const auto& runner = data.positions[i]->runnerData;
        if (runner && runner->id == hound->record.id && runner->ownerID > 0) {
            place = static_cast<int32_t>(i + 1);
        }
    }
    if (place == 0) {
        throw std::runtime_error("a private race was drawn without the player's hound");
    }
    const int64_t prize = data.GetRacePayout(place);
    // Half the prize again on the hound's first private race of the game day.
    const int64_t day = ctx.now / ctx.settings.daySeconds;
    const bool firstToday = json::GetInt64(hound->attrs, "instantDay", -1) != day;
    hound->attrs["instantDay"] = day;
    const FinishChange change = RaceFinish::Record(ctx.tx, life, *hound, place, prize, ctx.now);
    const int64_t bonus = change.riches + (firstToday ? prize / 2 : 0);
    const bool rankup = RaceFinish::Credit(ctx.tx, player.uid, prize + bonus);
    ctx.tx.DeleteRaceOffer(player.uid);

    JSONObject shown = programme.RaceJSON(race, ctx.now, field);
    shown.erase("id");
    shown["st"] = std::to_string(kRaceBetting);
    shown["rid"] = race.resultSeed;
    ctx.reply["race"] = std::move(shown);
    ctx.reply["bonusPayout"] = bonus;
    if (rankup) {
        ctx.reply["rankup"] = 1;
    }
    if (place <= 3 && programme.Random().Uniform(kScrapOneIn) == 0) {
        ctx.tx.AddToItemStack(player.uid, kScrapItem, 1);
        ctx.reply["scrap"] = 1;
    }
    if (change.promotion > 0) {
        ctx.reply["promotion"] = change.promotion;
    }
    if (change.demotion > 0) {
        ctx.reply["demotion"] = change.demotion;
    }
    ctx.reply.LeaveOutCash();
}

}  // namespace

void RegisterInstantRaceHandlers(Router& router) {
    router.Add(ScriptBase::App, "getRaceChoices.php",
               {GetRaceChoices, true, TransactionMode::Write});
    router.Add(ScriptBase::App, "instantRace.php", {InstantRace, true, TransactionMode::Write});
}

}  // namespace mw::server
