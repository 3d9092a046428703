/*
 * Lists the hounds a player can race, enters one into a programme race and takes it out again.
 * Entering charges the fee, marks the hound with state 1 and the race id, and inserts an entry row
 * holding the fee paid; scratching reads that row for the refund, deletes it and clears both
 * marks. Hound record and entry row must therefore change together, within the request's
 * transaction. A new entry and a scratch are both accepted only while the programme reports the
 * race as open.
 */
#include "server/handlers/EntryHandlers.h"

#include "server/ActivityText.h"
#include "server/RaceProgramme.h"
#include "server/handlers/HoundAccess.h"
#include "server/handlers/ProgrammeAccess.h"
#include "server/handlers/RaceEligibility.h"

namespace mw::server {

namespace {

constexpr size_t kBoxes = 8;

void RefuseRace(RequestContext& ctx, const std::string& message) {
    ctx.reply.AddMessage(message, "Race Entry");
}

// `type=alive`: the player's hounds still racing age (`alive` 1), in kennel order, with the
// count in `success`. The screen picks those at home and rested itself.
void GetRunners(RequestContext& ctx) {
    if (ctx.params.Get("type") != "alive") {
        HoundAccess::Refuse(ctx, "That list of hounds is not available.");
        return;
    }
    const HoundLife life = HoundAccess::Life(ctx);
    JSONObject dogs = JSONObject::array();
    for (const RunnerRecord& runner : ctx.tx.RunnersOf(ctx.player->uid)) {
        auto hound = LoadedHound::Load(ctx.tx, runner.id);
        if (!hound) {
            continue;
        }
        // The test uses the condition worked out for this moment, and the same condition goes into
        // the JSON, so the filter and the hound shown agree.
        const HoundCondition now = hound->At(life, ctx.now);
        if (now.alive != 1) {
            continue;
        }
        dogs.push_back(HoundJSON::Build(hound->record, hound->attrs, ctx.player->name, now,
                                        HoundJSON::View::Owner));
    }
    ctx.reply["success"] = static_cast<int64_t>(dogs.size());
    ctx.reply["dogs"] = std::move(dogs);
}

// `runner`, `race`: enters the player's hound into a programme race open for entry, taking any
// entry fee in the same transaction. Sent again for the same hound and race it answers success
// and takes nothing twice.
void EnterRace(RequestContext& ctx) {
    auto hound = HoundAccess::LoadOwn(ctx, "runner");
    if (!hound) {
        return;
    }
    const auto raceId = ctx.params.GetInt64("race");
    const auto race = raceId ? ctx.tx.FindRace(*raceId) : std::nullopt;
    if (!race) {
        RefuseRace(ctx, "That race could not be found.");
        return;
    }
    RunnerRecord& r = hound->record;
    // A repeat is recognised before the checks on status, places and cash, so it still succeeds
    // once entries have closed or the race is full, and it returns before the fee is reached.
    if (r.state == 1 && r.enteredIn == race->id) {
        ctx.reply["success"] = 1;
        return;
    }
    if (RaceEligibility::RefuseHound(ctx, *hound)) {
        return;
    }
    const RaceProgramme& programme = ProgrammeOf(ctx);
    if (programme.StatusAt(*race, ctx.now) != kRaceOpen) {
        RefuseRace(ctx, "Entries for Race #" + std::to_string(race->id % 1000) + " have closed.");
        return;
    }
    const PlayerRecord& player = *ctx.player;
    const bool sweepstakes = race->owner > 0;
    // A sweepstakes sets its own rules; a house race takes hounds of its grade.
    if (!sweepstakes && race->grade != hound->Grade()) {
        RefuseRace(ctx, "That is a " + RaceEligibility::GradeName(race->grade) + " race; " +
                            r.name + " runs in " + RaceEligibility::GradeName(hound->Grade()) +
                            " races.");
        return;
    }
    const std::vector<RaceEntryRecord> entries = ctx.tx.RaceEntriesOf(race->id);
    // Each player gets one hound per race. This runs before the count of boxes, so a player
    // already in a full race is told about their own entry.
    for (const RaceEntryRecord& entry : entries) {
        if (entry.uid == player.uid) {
            RefuseRace(ctx, "You already have a hound in that race.");
            return;
        }
    }
    if (entries.size() >= kBoxes) {
        RefuseRace(ctx, "That race is full.");
        return;
    }
    // The race's owner enters free: with an entry fee of 500 the owner pays 0 and another player
    // 500. A negative fee also becomes 0, so entering can't add cash.
    const int64_t fee = race->entryFee > 0 && race->owner != player.uid ? race->entryFee : 0;
    if (fee > player.cash) {
        RefuseRace(ctx, "You need <sprite=0>" + ActivityText::Money(fee) + " to enter that race.");
        return;
    }
    // The refusals all come before this point, so a fee is taken only for an entry that goes
    // ahead.
    if (fee > 0) {
        PlayerRecord paying = player;
        paying.cash -= fee;
        ctx.tx.UpdatePlayer(paying);
    }
    HoundAccess::Life(ctx).Settle(r, hound->Recovery(), hound->bonuses, ctx.now);
    r.state = 1;
    r.enteredIn = race->id;
    hound->Save(ctx.tx);
    // The row keeps the fee actually charged, not the race's listed one, so a later scratch
    // refunds exactly that, 0 for the owner.
    ctx.tx.InsertRaceEntry({0, race->id, r.id, player.uid, fee});
    ctx.reply["success"] = 1;
}

}  // namespace

// Looks up the entry by hound and the race by the hound's `enteredIn`; if either is missing or the
// race is not open, it refuses before any write.
void ScratchRunner(RequestContext& ctx, LoadedHound& hound) {
    RunnerRecord& r = hound.record;
    const auto entry = ctx.tx.FindRaceEntry(r.id);
    const auto race = ctx.tx.FindRace(r.enteredIn);
    if (!entry || !race || ProgrammeOf(ctx).StatusAt(*race, ctx.now) != kRaceOpen) {
        HoundAccess::Refuse(ctx, r.name + " is entered in a race and comes home after it.");
        return;
    }
    if (entry->fee > 0) {
        PlayerRecord player = *ctx.tx.FindPlayer(ctx.player->uid);
        player.cash += entry->fee;
        ctx.tx.UpdatePlayer(player);
    }
    ctx.tx.DeleteRaceEntry(r.id);
    r.state = 0;
    r.enteredIn = 0;
    hound.Save(ctx.tx);
    ctx.reply["success"] = 1;
    ctx.reply["race_returned"] = std::to_string(race->id);
}

void RegisterEntryHandlers(Router& router) {
    router.Add(ScriptBase::App, "getRunners.php", {GetRunners, true, TransactionMode::Read});
    router.Add(ScriptBase::App, "enterRace.php", {EnterRace, true, TransactionMode::Write});
}

}  // namespace mw::server
