#include "server/handlers/TrainingHandlers.h"

#include <algorithm>

#include "race/RaceUtils.h"
#include "server/HoundTraining.h"
#include "server/SessionTokens.h"
#include "server/handlers/HoundAccess.h"

namespace mw::server {

namespace {

void Refuse(RequestContext& ctx, const std::string& message) {
    ctx.reply.AddMessage(message, "Training");
}

// `runner`: a hound at home, active, a day old or more, with energy to spare and its wait over.
// The start costs energy and sets the short wait at once (the client shows it, won or lost); the
// check that a win must bring back replaces any earlier one of the hound.
void StartTraining(RequestContext& ctx) {
    auto hound = HoundAccess::LoadOwn(ctx, "runner");
    if (!hound || HoundAccess::RefuseUnlessHome(ctx, *hound)) {
        return;
    }
    RunnerRecord& r = hound->record;
    const HoundLife life = HoundAccess::Life(ctx);
    const HoundCondition c = hound->At(life, ctx.now);
    if (c.age < 1) {
        Refuse(ctx, "Your puppy is too young to train.");
        return;
    }
    if (c.alive != 1) {
        Refuse(ctx, r.name + " has retired from racing and trains no more.");
        return;
    }
    if (c.fatigue <= HoundTraining::kMinEnergy) {
        Refuse(ctx, r.name + " is too tired to train. Let your hound rest first.");
        return;
    }
    if (ctx.now < r.training) {
        Refuse(ctx,
               "Your hound can train again in " + RaceUtils::TimeUntil(r.training - ctx.now) + ".");
        return;
    }
    life.Settle(r, hound->Recovery(), hound->bonuses, ctx.now);
    r.fatigue = std::max(0, r.fatigue - HoundTraining::kStartEnergy);
    r.training = ctx.now + HoundTraining::kStartWait;
    HoundAccess::Save(ctx.tx, *hound);
    const std::string check = SessionTokens::NewToken(HoundTraining::kCheckBytes);
    ctx.tx.DeleteTrainingChecksOf(r.id);
    ctx.tx.InsertTrainingCheck(*SessionTokens::Hash(check, HoundTraining::kCheckBytes),
                               {ctx.player->uid, r.id, ctx.now, 0});
    ctx.reply["check"] = check;
    ctx.reply["trainability"] = HoundTraining::Trainability(
        json::GetInt(hound->attrs, "trainability", 50), hound->bonuses.study);
}

// `check`, `train` (0 strength, 1 endurance), `runner`: a won game. The check is spent in the
// transaction that applies the gain, so a report sent twice counts once.
void ReportTraining(RequestContext& ctx) {
    const auto train = ctx.params.GetInt64("train");
    if (!train || (*train != 0 && *train != 1)) {
        Refuse(ctx, "Please choose strength or endurance to train.");
        return;
    }
    auto hound = HoundAccess::LoadOwn(ctx, "runner");
    if (!hound) {
        return;
    }
    const auto hash = SessionTokens::Hash(ctx.params.Get("check"), HoundTraining::kCheckBytes);
    const auto check = hash ? ctx.tx.FindTrainingCheck(*hash) : std::nullopt;
    // Another player's check is answered as unknown.
    if (!check || check->uid != ctx.player->uid) {
        Refuse(ctx, "This training could not be found. Please train your hound again.");
        return;
    }
    if (check->runnerId != hound->record.id) {
        Refuse(ctx, "This training was started for another hound.");
        return;
    }
    if (check->spentAt != 0) {
        Refuse(ctx, "This training has already been counted.");
        return;
    }
    const int64_t played = ctx.now - check->issuedAt;
    if (played < HoundTraining::kQuickestWin) {
        Refuse(ctx, "That training was over too quickly to count.");
        return;
    }
    if (played > HoundTraining::kCheckLifetime) {
        Refuse(ctx, "This training has run out. Please train your hound again.");
        return;
    }
    ctx.tx.SpendTrainingCheck(*hash, ctx.now);
    const char* stat = *train == 0 ? "strength" : "endurance";
    hound->attrs[stat] = HoundTraining::Trained(json::GetInt(hound->attrs, stat));
    hound->record.training = ctx.now + HoundTraining::kNextTraining;
    HoundAccess::Save(ctx.tx, *hound);
    ctx.reply["training"] = HoundTraining::kNextTraining;
    ctx.reply["strength"] = json::GetInt(hound->attrs, "strength");
    ctx.reply["endurance"] = json::GetInt(hound->attrs, "endurance");
}

}  // namespace

void RegisterTrainingHandlers(Router& router) {
    router.Add(ScriptBase::App, "runnerStartTraining.php",
               {StartTraining, true, TransactionMode::Write});
    router.Add(ScriptBase::App, "runnerTrainNew.php",
               {ReportTraining, true, TransactionMode::Write});
}

}  // namespace mw::server
