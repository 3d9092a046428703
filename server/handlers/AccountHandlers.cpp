#include "server/handlers/AccountHandlers.h"

#include <stdexcept>
#include <string>

#include "server/AccountRules.h"
#include "server/AccountServices.h"
#include "server/PlayerFactory.h"
#include "server/SessionTokens.h"

namespace mw::server {

namespace {

// A new guest account with the starting balances and a fresh session.
void CreateGuest(RequestContext& ctx) {
    const PlayerRecord player = PlayerFactory::Create(ctx.tx, ctx.settings, ctx.now, "", true);
    const std::string token =
        SessionTokens::OpenSession(ctx.tx, player.uid, ctx.now, ctx.settings.sessionLifetime);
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

void TooManyAttempts(RequestContext& ctx, LoginThrottle& throttle, const std::string& key,
                     std::string_view what) {
    const int64_t wait = throttle.RetryAfter(key, ctx.now);
    ctx.reply.AddMessage("Too many failed sign-ins " + std::string(what) + ". Please wait " +
                             std::to_string(wait) + " seconds and try again.",
                         "Please wait");
    ctx.reply["fail"] = 1;
}

// Sign-in with e-mail (`un`) and password (`pw`). A wrong password, an unknown e-mail and an
// account not yet activated all answer the same `fail`, after the same hashing work, so the reply
// never tells whether an address is registered. Every attempt counts against the e-mail and the
// client's address until it succeeds.
void LoginPassword(RequestContext& ctx) {
    if (!ctx.accounts) {
        throw std::logic_error("account services missing");
    }
    AccountServices& services = *ctx.accounts;
    const std::string email =
        AccountRules::NormaliseEmail(AccountRules::Trim(ctx.params.Get("un")));
    const std::string password = ctx.params.Get("pw");
    const std::string addressKey = std::string(ctx.remoteAddress);
    const std::string accountKey = email;
    if (!services.addressThrottle.Attempt(addressKey, ctx.now)) {
        TooManyAttempts(ctx, services.addressThrottle, addressKey, "from this address");
        return;
    }
    if (!services.accountThrottle.Attempt(accountKey, ctx.now)) {
        services.addressThrottle.Succeeded(addressKey);
        TooManyAttempts(ctx, services.accountThrottle, accountKey, "for this account");
        return;
    }
    const auto account = email.empty() ? std::nullopt : ctx.tx.FindAccountByEmail(email);
    bool verified = false;
    if (account && password.size() <= AccountRules::kMaxPasswordLength) {
        verified = services.hasher.Verify(account->passwordHash, password);
    } else {
        services.hasher.VerifyNothing(password.substr(0, AccountRules::kMaxPasswordLength));
    }
    if (!verified) {
        ctx.reply["fail"] = 1;
        return;
    }
    services.accountThrottle.Succeeded(accountKey);
    services.addressThrottle.Succeeded(addressKey);
    const auto player = ctx.tx.FindPlayer(account->uid);
    if (!account->activated || !player) {
        ctx.reply["fail"] = 1;
        return;
    }
    const std::string token =
        SessionTokens::OpenSession(ctx.tx, player->uid, ctx.now, ctx.settings.sessionLifetime);
    ctx.reply.SetPlayer(*player);
    ctx.reply.SetToken(token);
    ctx.reply["success"] = 1;
}

}  // namespace

void RegisterAccountHandlers(Router& router) {
    router.Add(ScriptBase::App, "createGuest.php",
               {CreateGuest, /*needsSession=*/false, TransactionMode::Write});
    router.Add(ScriptBase::App, "login-token.php",
               {LoginToken, /*needsSession=*/false, TransactionMode::Read});
    router.Add(ScriptBase::App, "login-password.php",
               {LoginPassword, /*needsSession=*/false, TransactionMode::Write});
}

}  // namespace mw::server
