#include "server/handlers/RunnerHandlers.h"

#include "race/RaceUtils.h"
#include "server/HoundCare.h"
#include "server/handlers/EntryHandlers.h"
#include "server/handlers/HoundAccess.h"

namespace mw::server {

namespace {

constexpr int32_t kBuddyBites = 17;
constexpr int32_t kTreatHappiness = 5;
constexpr int64_t kTreatWait = 8 * 3600;

enum class Care { Feed, Play };

// The player's item named by `id`, when it is theirs and not used up.
std::optional<ItemRecord> LoadOwnItem(RequestContext& ctx) {
    const auto id = ctx.params.GetInt64("id");
    auto item = id ? ctx.tx.FindItem(*id) : std::nullopt;
    if (!item || item->uid != ctx.player->uid) {
        HoundAccess::Refuse(ctx, "That item could not be found.");
        return std::nullopt;
    }
    if (item->quantity <= 0) {
        HoundAccess::Refuse(ctx, "That item is used up.");
        return std::nullopt;
    }
    return item;
}

// runnerFeed.php and runnerPlay.php (`id` the item's itemUserID, `runner`): every check runs
// before anything is written; the item, the hound and its timer change in this one transaction.
void GiveItem(RequestContext& ctx, Care care) {
    const auto item = LoadOwnItem(ctx);
    if (!item) {
        return;
    }
    const auto effect =
        care == Care::Feed ? HoundCare::Food(item->itemId) : HoundCare::Toy(item->itemId);
    if (!effect) {
        HoundAccess::Refuse(ctx, item->itemId == kBuddyBites
                                     ? "Buddy Bites are treats for your friends' hounds."
                                 : care == Care::Feed ? "Only food can be fed to a hound."
                                                      : "Only a toy can be played with.");
        return;
    }
    auto hound = HoundAccess::LoadOwn(ctx, "runner");
    if (!hound || HoundAccess::RefuseUnlessHome(ctx, *hound)) {
        return;
    }
    const int64_t ready = care == Care::Feed ? hound->record.hungry : hound->record.playtime;
    if (ctx.now < ready) {
        HoundAccess::Refuse(ctx, std::string(care == Care::Feed ? "Your dog can be fed in "
                                                                : "Your dog can play in ") +
                                     RaceUtils::TimeUntil(ready - ctx.now) + ".");
        return;
    }
    const HoundLife life = HoundAccess::Life(ctx);
    life.Settle(hound->record, hound->Recovery(), hound->bonuses, ctx.now);
    const int32_t gain = care == Care::Feed ? HoundCare::Feed(hound->record, hound->attrs, *effect,
                                                              hound->bonuses, ctx.now)
                                            : HoundCare::Play(hound->record, *effect, ctx.now);
    HoundAccess::Save(ctx.tx, *hound);
    ctx.tx.SetItemQuantity(item->id, item->quantity - 1);
    ctx.reply["success"] = 1;
    ctx.reply["dog"] = HoundAccess::OwnerJSON(ctx, *hound);
    ctx.reply["item"] = item->id;
    ctx.reply["hgain"] = gain;
}

// `id`: brings a hound home from stud; one at home answers success and nothing changes.
void ReturnRunner(RequestContext& ctx) {
    auto hound = HoundAccess::LoadOwn(ctx, "id");
    if (!hound || HoundAccess::RefuseUnborn(ctx, *hound)) {
        return;
    }
    RunnerRecord& r = hound->record;
    if (r.state == 3) {
        HoundAccess::Refuse(ctx, "Your hound will return from maternity leave in " +
                                     RaceUtils::TimeUntil(r.studEnd - ctx.now) + ".");
        return;
    }
    if (r.state == 1) {
        ScratchRunner(ctx, *hound);
        return;
    }
    if (r.state == 2) {
        r.state = 0;
        HoundAccess::Save(ctx.tx, *hound);
        ctx.tx.RemoveStud(r.id);
    }
    ctx.reply["success"] = 1;
}

// `runner`: a male at home with a stud price goes out for stud until brought back.
void StudRunner(RequestContext& ctx) {
    auto hound = HoundAccess::LoadOwn(ctx, "runner");
    if (!hound || HoundAccess::RefuseUnlessHome(ctx, *hound)) {
        return;
    }
    if (json::GetInt(hound->attrs, "gender", 1) != 1) {
        HoundAccess::Refuse(ctx, "Only a male hound can go out for stud.");
        return;
    }
    const int64_t fee = HoundLife::StudPrice(json::GetInt64(hound->attrs, "races"),
                                             json::GetInt64(hound->attrs, "prizemoney"));
    if (fee <= 0) {
        HoundAccess::Refuse(
            ctx, "Stud price has not been set for your hound, it needs to race in 30 races first.");
        return;
    }
    hound->record.state = 2;
    HoundAccess::Save(ctx.tx, *hound);
    // The fee asked is the one shown now: a stud does not race, so it stays.
    ctx.tx.SetStud({hound->record.id, hound->record.uid, fee, false});
    ctx.reply["success"] = 1;
}

// `runner`: the hound leaves the player's lists for good; what it wore goes back to storage.
void SetRunnerFree(RequestContext& ctx) {
    auto hound = HoundAccess::LoadOwn(ctx, "runner");
    if (!hound || HoundAccess::RefuseUnlessHome(ctx, *hound)) {
        return;
    }
    hound->record.alive = 2;
    HoundAccess::Save(ctx.tx, *hound);
    ctx.tx.UnequipAll(hound->record.id);
    ctx.reply["success"] = 1;
}

// Friendships come with the social screens; until then nobody is anybody's friend.
bool AreFriends(StorageTransaction&, int64_t, int64_t) {
    return false;
}

// `id` the player's Buddy Bites, `runner` a friend's hound: +5 happiness for the hound, a Good
// Doggo Point for the giver, and the next treat eight hours on.
void FriendFeed(RequestContext& ctx) {
    const auto item = LoadOwnItem(ctx);
    if (!item) {
        return;
    }
    if (item->itemId != kBuddyBites) {
        HoundAccess::Refuse(ctx, "Only Buddy Bites can be given to a friend's hound.");
        return;
    }
    const auto id = ctx.params.GetInt64("runner");
    auto hound = id ? HoundAccess::Load(ctx.tx, *id) : std::nullopt;
    if (!hound || hound->record.alive == 2) {
        HoundAccess::Refuse(ctx, "That hound could not be found.");
        return;
    }
    if (hound->record.uid == ctx.player->uid) {
        HoundAccess::Refuse(ctx, "Buddy Bites are treats for your friends' hounds.");
        return;
    }
    if (!AreFriends(ctx.tx, ctx.player->uid, hound->record.uid)) {
        HoundAccess::Refuse(ctx, "You can only give treats to your friends' hounds.");
        return;
    }
    if (ctx.now < hound->record.nextTreat) {
        HoundAccess::Refuse(ctx, "This hound can have another treat in " +
                                     RaceUtils::TimeUntil(hound->record.nextTreat - ctx.now) + ".");
        return;
    }
    HoundAccess::Life(ctx).Settle(hound->record, hound->Recovery(), hound->bonuses, ctx.now);
    hound->record.happiness =
        std::min(HoundLife::kMaxValue, hound->record.happiness + kTreatHappiness);
    hound->record.nextTreat = ctx.now + kTreatWait;
    HoundAccess::Save(ctx.tx, *hound);
    ctx.tx.SetItemQuantity(item->id, item->quantity - 1);
    PlayerRecord player = *ctx.player;
    player.gdp += 1;
    ctx.tx.UpdatePlayer(player);
    ctx.reply["success"] = 1;
    ctx.reply["next_treat"] = hound->record.nextTreat;
}

// `id`: any hound. The owner sees everything; anyone else sees no stats, timers or condition,
// but the seeds of what it wears and when it may have a treat.
void GetRunner(RequestContext& ctx) {
    const auto id = ctx.params.GetInt64("id");
    const auto hound = id ? HoundAccess::Load(ctx.tx, *id) : std::nullopt;
    const auto owner = hound ? ctx.tx.FindPlayer(hound->record.uid) : std::nullopt;
    if (!hound || !owner) {
        HoundAccess::Refuse(ctx, "That hound could not be found.");
        return;
    }
    const bool own = owner->uid == ctx.player->uid;
    JSONObject dog =
        HoundJSON::Build(hound->record, hound->attrs, HoundAccess::OwnerName(ctx.tx, *hound),
                         hound->At(HoundAccess::Life(ctx), ctx.now),
                         own ? HoundJSON::View::Owner : HoundJSON::View::Public, hound->worn);
    // A stud out asks the fee it went out at: a house stud's is its own, not the record's.
    if (hound->record.state == 2) {
        if (const auto stud = ctx.tx.FindStud(hound->record.id)) {
            dog["studPrice"] = stud->fee;
        }
    }
    if (JSONObject form = HoundJSON::ExtStats(ctx.tx.RunnerStartsOf(hound->record.id));
        !form.is_null()) {
        dog["extStats"] = std::move(form);
    }
    ctx.reply["dog"] = std::move(dog);
}

}  // namespace

void RegisterRunnerHandlers(Router& router) {
    router.Add(
        ScriptBase::App, "runnerFeed.php",
        {[](RequestContext& ctx) { GiveItem(ctx, Care::Feed); }, true, TransactionMode::Write});
    router.Add(
        ScriptBase::App, "runnerPlay.php",
        {[](RequestContext& ctx) { GiveItem(ctx, Care::Play); }, true, TransactionMode::Write});
    router.Add(ScriptBase::App, "runnerReturn.php", {ReturnRunner, true, TransactionMode::Write});
    router.Add(ScriptBase::App, "runnerStud.php", {StudRunner, true, TransactionMode::Write});
    router.Add(ScriptBase::App, "runnerSetFree.php", {SetRunnerFree, true, TransactionMode::Write});
    router.Add(ScriptBase::App, "runnerFriendFeed.php", {FriendFeed, true, TransactionMode::Write});
    router.Add(ScriptBase::App, "getRunner.php", {GetRunner, true, TransactionMode::Read});
}

}  // namespace mw::server
