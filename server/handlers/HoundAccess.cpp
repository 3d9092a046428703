/*
 * Gives request handlers one way to load a player's hound, check it and refuse with a message.
 * LoadOwn comes first: it settles ownership and brings the hound's state up to ctx.now, which
 * RefuseUnlessHome then reads. The checks return true once they have put a message in the reply,
 * so the caller must stop there.
 */
#include "server/handlers/HoundAccess.h"

#include "race/RaceUtils.h"
#include "server/HouseStuds.h"

namespace mw::server {

std::optional<LoadedHound> HoundAccess::Load(StorageTransaction& tx, int64_t id) {
    return LoadedHound::Load(tx, id);
}

std::optional<LoadedHound> HoundAccess::LoadOwn(RequestContext& ctx, const char* param) {
    const auto id = ctx.params.GetInt64(param);
    auto hound = id ? Load(ctx.tx, *id) : std::nullopt;
    // An unknown id, another player's hound and one with alive 2 all get the same answer. The null
    // test must stay first, as the others read the record.
    if (!hound || hound->record.uid != ctx.player->uid || hound->record.alive == 2) {
        Refuse(ctx, "That hound could not be found in your kennels.");
        return std::nullopt;
    }
    // Changes the loaded copy alone; storage keeps the old state unless the caller saves.
    hound->record.state = HoundLife::StateAt(hound->record, ctx.now);
    return hound;
}

bool HoundAccess::RefuseUnborn(RequestContext& ctx, const LoadedHound& hound) {
    if (Life(ctx).Age(hound.record.bornAt, ctx.now) >= 0) {
        return false;
    }
    Refuse(ctx, "Your new puppy will arrive in " +
                    RaceUtils::TimeUntil(hound.record.bornAt - ctx.now) + ".");
    return true;
}

bool HoundAccess::RefuseUnlessHome(RequestContext& ctx, const LoadedHound& hound) {
    if (RefuseUnborn(ctx, hound)) {
        return true;
    }
    if (hound.record.state != 0) {
        Refuse(ctx, hound.record.name + " is away from the kennels.");
        return true;
    }
    return false;
}

void HoundAccess::Save(StorageTransaction& tx, const LoadedHound& hound) {
    hound.Save(tx);
}

std::string HoundAccess::OwnerName(StorageTransaction& tx, const LoadedHound& hound) {
    // A house stud is named without looking up its uid; for other hounds, a uid with no player
    // gives an empty name.
    if (const auto stud = tx.FindStud(hound.record.id); stud && stud->house) {
        return HouseStuds::BreederName(json::GetInt(hound.attrs, "breeder"));
    }
    const auto owner = tx.FindPlayer(hound.record.uid);
    return owner ? owner->name : std::string();
}

JSONObject HoundAccess::OwnerJSON(const RequestContext& ctx, const LoadedHound& hound) {
    return HoundJSON::Build(hound.record, hound.attrs, ctx.player->name,
                            hound.At(Life(ctx), ctx.now), HoundJSON::View::Owner);
}

void HoundAccess::Refuse(RequestContext& ctx, const std::string& message) {
    ctx.reply.AddMessage(message, "Kennels");
}

}  // namespace mw::server
