#include "server/handlers/AccountHandlers.h"

#include <string>

#include "server/RankTable.h"
#include "server/SessionTokens.h"

namespace mw::server {

namespace {

// A new guest account with the starting balances and a fresh session.
void CreateGuest(RequestContext& ctx) {
    PlayerRecord player;
    player.guest = 1;
    player.cash = ctx.settings.startingCash;
    player.tokens = ctx.settings.startingTokens;
    player.rank = RankTable::RankFor(player.cash, 1);
    player.nextBonus = ctx.now;  // the first wheel spin is free at once
    player.uid = ctx.tx.InsertPlayer(player, ctx.now);
    player.name = "Guest" + std::to_string(player.uid);
    ctx.tx.UpdatePlayer(player);

    const std::string token = SessionTokens::NewToken();
    const auto hash = SessionTokens::Hash(token);
    ctx.tx.InsertSession(*hash, {player.uid, ctx.now, ctx.now + ctx.settings.sessionLifetime});

    ctx.reply.SetPlayer(player);
    ctx.reply.SetToken(token);
    ctx.reply["newuser"] = 1;
    ctx.reply["success"] = 1;
}

// Sign-in with the stored token. A token that is unknown or has run out answers `fail` (not
// `sesslost`): the sign-in screen shows its message and waits for another road, where a lost
// session would send it straight back to this script.
void LoginToken(RequestContext& ctx) {
    ctx.sessionHash = SessionTokens::Hash(ctx.params.Get("tok"));
    if (ctx.sessionHash) {
        ctx.session = ctx.tx.FindSession(*ctx.sessionHash);
    }
    if (ctx.session && ctx.session->expiresAt > ctx.now) {
        ctx.player = ctx.tx.FindPlayer(ctx.session->uid);
    }
    if (!ctx.player) {
        ctx.session.reset();
        ctx.reply["fail"] = 1;
        return;
    }
    ctx.reply.SetPlayer(*ctx.player);
    ctx.reply["success"] = 1;
}

}  // namespace

void RegisterAccountHandlers(Router& router) {
    router.Add(ScriptBase::App, "createGuest.php",
               {CreateGuest, /*needsSession=*/false, TransactionMode::Write});
    router.Add(ScriptBase::App, "login-token.php",
               {LoginToken, /*needsSession=*/false, TransactionMode::Read});
}

}  // namespace mw::server
