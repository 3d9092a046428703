#include "server/handlers/BreedingHandlers.h"

#include <sodium.h>

#include <utility>

#include "server/ActivityText.h"
#include "server/HoundGenetics.h"
#include "server/HoundNames.h"
#include "server/RankTable.h"
#include "server/handlers/HoundAccess.h"

namespace mw::server {

namespace {

constexpr int32_t kMale = 1;
constexpr int32_t kFemale = 2;
constexpr int32_t kOutForStud = 2;
constexpr int32_t kMaternityLeave = 3;
constexpr int32_t kBreedingAge = 2;
constexpr int64_t kLeave = 12 * 3600;
constexpr int32_t kMaidenGrade = 6;
// A band can hold thousands of studs; a reply shows a random few, as many as a player swipes
// through in one go.
constexpr size_t kStudsShown = 30;

void Refuse(RequestContext& ctx, const std::string& message) {
    ctx.reply.AddMessage(message, "Breeding");
}

// The stud no longer on offer: the client drops it from its list on "fail" 1.
void StudGone(RequestContext& ctx, const std::string& message) {
    Refuse(ctx, message);
    ctx.reply["fail"] = 1;
}

// Up to `count` of the rows, chosen at random (a partial Fisher-Yates shuffle).
std::vector<StudRecord> Sample(std::vector<StudRecord> rows, size_t count) {
    const size_t n = std::min(count, rows.size());
    for (size_t i = 0; i < n; ++i) {
        const auto left = static_cast<uint32_t>(rows.size() - i);
        std::swap(rows[i], rows[i + randombytes_uniform(left)]);
    }
    rows.resize(n);
    return rows;
}

// A stud as the card shows it: another player's hound, so no racing stats, with its fee.
JSONObject StudJSON(RequestContext& ctx, const LoadedHound& stud, int64_t fee) {
    JSONObject dog = HoundJSON::Build(stud.record, stud.attrs, HoundAccess::OwnerName(ctx.tx, stud),
                                      stud.At(HoundAccess::Life(ctx), ctx.now),
                                      HoundJSON::View::Public, stud.worn);
    dog["studPrice"] = fee;
    return dog;
}

// `r1`, `r2`: other players' males out for stud, and the house studs, with r1 <= fee < r2.
void GetStuds(RequestContext& ctx) {
    const auto low = ctx.params.GetInt64("r1");
    const auto high = ctx.params.GetInt64("r2");
    if (!low || !high) {
        Refuse(ctx, "Please choose a price range.");
        return;
    }
    JSONObject dogs = JSONObject::array();
    for (const StudRecord& row :
         Sample(ctx.tx.StudsBetween(*low, *high, ctx.player->uid), kStudsShown)) {
        const auto stud = HoundAccess::Load(ctx.tx, row.runnerId);
        if (stud && stud->record.state == kOutForStud && stud->record.alive != 2) {
            dogs.push_back(StudJSON(ctx, *stud, row.fee));
        }
    }
    if (dogs.empty()) {
        ctx.reply["fail"] = 1;
        return;
    }
    ctx.reply["dogs"] = std::move(dogs);
}

// The puppy of a breeding: at home, still to be born at the end of its mother's leave.
RunnerRecord Puppy(const HoundTraits& traits, const LoadedHound& sire, const LoadedHound& dam,
                   int64_t uid, int32_t position, int64_t bornAt) {
    JSONObject attrs = JSONObject::object();
    HoundGenetics::Write(traits, attrs);
    attrs["grade"] = kMaidenGrade;
    attrs["breeder"] = 0;
    attrs["races"] = 0;
    attrs["wins"] = 0;
    attrs["places"] = 0;
    attrs["shows"] = 0;
    attrs["prizemoney"] = 0;
    attrs["history"] = "";
    attrs["sire"] = sire.record.id;
    attrs["dam"] = dam.record.id;
    RunnerRecord r;
    r.uid = uid;
    r.position = position;
    r.name = HoundNames::PuppyName(dam.record.name);
    r.attrs = json::Dump(attrs);
    r.bornAt = bornAt;
    r.studEnd = bornAt;
    r.healthSince = r.happinessSince = r.fatigueAt = bornAt;
    r.hungry = r.playtime = r.training = bornAt;
    return r;
}

// `male` the stud, `female` the player's hound. Every check runs before anything is written; the
// fee, the mother's leave and the puppy are one transaction.
void BuyStud(RequestContext& ctx) {
    PlayerRecord player = *ctx.player;
    if (!ctx.params.GetInt64("male")) {
        Refuse(ctx, "That stud could not be found.");
        return;
    }
    auto dam = HoundAccess::LoadOwn(ctx, "female");
    if (!dam || HoundAccess::RefuseUnlessHome(ctx, *dam)) {
        return;
    }
    if (json::GetInt(dam->attrs, "gender", kMale) != kFemale) {
        Refuse(ctx, "Only a female hound can be bred.");
        return;
    }
    if (HoundAccess::Life(ctx).Age(dam->record.bornAt, ctx.now) < kBreedingAge) {
        Refuse(ctx, "Your hound needs to be aged 2 or more to be bred.");
        return;
    }
    const int64_t maleId = *ctx.params.GetInt64("male");
    const auto stud = ctx.tx.FindStud(maleId);
    auto sire = HoundAccess::Load(ctx.tx, maleId);
    if (!stud || !sire || sire->record.state != kOutForStud || sire->record.alive == 2 ||
        json::GetInt(sire->attrs, "gender", kMale) != kMale) {
        StudGone(ctx, "This stud is no longer available.");
        return;
    }
    if (sire->record.uid == player.uid) {
        StudGone(ctx, "You cannot breed with your own stud.");
        return;
    }
    // The client's rule: a breeding may fill the kennels one past full, as the puppy is born
    // later; more hounds than kennels may not breed.
    if (ctx.tx.RunnerCount(player.uid, false) > ctx.tx.KennelCount(player.uid)) {
        Refuse(ctx, "You don't have room to breed a new hound.");
        return;
    }
    if (player.cash < stud->fee) {
        Refuse(ctx, "You need <sprite=0>" + ActivityText::Money(stud->fee) + " to breed with " +
                        sire->record.name + ".");
        return;
    }

    player.cash -= stud->fee;
    ctx.tx.UpdatePlayer(player);
    std::string studOwner = HoundAccess::OwnerName(ctx.tx, *sire);
    if (!stud->house) {
        if (auto owner = ctx.tx.FindPlayer(sire->record.uid)) {
            owner->cash += stud->fee;
            owner->rank = RankTable::RankFor(owner->cash, owner->rank);
            ctx.tx.UpdatePlayer(*owner);
        }
    }
    const HoundLife life = HoundAccess::Life(ctx);
    const int64_t due = ctx.now + kLeave;
    life.Settle(dam->record, dam->Recovery(), dam->bonuses, ctx.now);
    dam->record.state = kMaternityLeave;
    dam->record.studEnd = due;
    HoundAccess::Save(ctx.tx, *dam);

    const auto seed = static_cast<int32_t>(randombytes_random());
    const HoundTraits traits =
        HoundGenetics::Breed(HoundGenetics::Of(sire->attrs), HoundGenetics::Of(dam->attrs), seed);
    const int64_t puppy = ctx.tx.InsertRunner(
        Puppy(traits, *sire, *dam, player.uid, ctx.tx.RunnerCount(player.uid, true), due));
    BreedingRecord breeding;
    breeding.puppyId = puppy;
    breeding.uid = player.uid;
    breeding.sire = sire->record.id;
    breeding.dam = dam->record.id;
    breeding.seed = seed;
    breeding.fee = stud->fee;
    breeding.bredAt = ctx.now;
    breeding.chatLine =
        dam->record.name + " has been bred with " + studOwner + "'s hound " + sire->record.name;
    ctx.tx.InsertBreeding(breeding);
    ctx.reply["success"] = puppy;
}

// `id`: a hound with both parents, and the parents; another player's hounds without their
// racing stats.
void GetRunnerDNA(RequestContext& ctx) {
    const auto id = ctx.params.GetInt64("id");
    const auto child = id ? HoundAccess::Load(ctx.tx, *id) : std::nullopt;
    if (!child) {
        HoundAccess::Refuse(ctx, "That hound could not be found.");
        return;
    }
    const int64_t sireId = json::GetInt64(child->attrs, "sire");
    const int64_t damId = json::GetInt64(child->attrs, "dam");
    const auto sire = sireId > 0 ? HoundAccess::Load(ctx.tx, sireId) : std::nullopt;
    const auto dam = damId > 0 ? HoundAccess::Load(ctx.tx, damId) : std::nullopt;
    if (!sire || !dam) {
        HoundAccess::Refuse(ctx, "This hound's parents are not known.");
        return;
    }
    const HoundLife life = HoundAccess::Life(ctx);
    auto view = [&](const LoadedHound& h) {
        const bool own = h.record.uid == ctx.player->uid;
        return HoundJSON::Build(h.record, h.attrs, HoundAccess::OwnerName(ctx.tx, h),
                                h.At(life, ctx.now),
                                own ? HoundJSON::View::Owner : HoundJSON::View::Public, h.worn);
    };
    ctx.reply["dogs"] = {{"child", view(*child)}, {"sire", view(*sire)}, {"dam", view(*dam)}};
}

}  // namespace

void RegisterBreedingHandlers(Router& router) {
    router.Add(ScriptBase::App, "getStuds.php", {GetStuds, true, TransactionMode::Read});
    router.Add(ScriptBase::App, "buyStud.php", {BuyStud, true, TransactionMode::Write});
    router.Add(ScriptBase::App, "getRunnerDNA.php", {GetRunnerDNA, true, TransactionMode::Read});
}

}  // namespace mw::server
