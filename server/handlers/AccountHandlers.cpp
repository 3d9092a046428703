#include "server/handlers/AccountHandlers.h"

#include <chrono>
#include <stdexcept>
#include <string>

#include "server/AccountRules.h"
#include "server/AccountServices.h"
#include "server/PlayerFactory.h"
#include "server/SessionTokens.h"

namespace mw::server {

namespace {

// Guests cost a row each: a few per address in each window.
bool PrepareCreateGuest(PrepareContext& pre, PreparedWork&) {
    if (!pre.accounts) {
        return true;  // a pipeline without account services throttles nothing
    }
    LoginThrottle& throttle = pre.accounts->guestThrottle;
    const std::string key(pre.remoteAddress);
    if (throttle.Attempt(key, pre.now)) {
        return true;
    }
    pre.reply.AddMessage("Too many new players from this address. Please wait " +
                             std::to_string(throttle.RetryAfter(key, pre.now)) +
                             " seconds and try again.",
                         "Please wait");
    return false;
}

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

std::string EmailOf(const RequestParams& params) {
    return AccountRules::NormaliseEmail(AccountRules::Trim(params.Get("un")));
}

// Sign-in with e-mail (`un`) and password (`pw`). A wrong password, an unknown e-mail and an
// account not yet activated all answer the same `fail`, after the same hashing work, so the reply
// never tells whether an address is registered. Every attempt counts against the e-mail and the
// client's address until it succeeds.
//
// The password is checked before the write transaction, against a read snapshot, so the slow
// hash never holds the write lock; the handler then makes sure the hash is still the stored one.
bool PrepareLoginPassword(PrepareContext& pre, PreparedWork& out) {
    if (!pre.accounts) {
        throw std::logic_error("account services missing");
    }
    AccountServices& services = *pre.accounts;
    const std::string email = EmailOf(pre.params);
    const std::string password = pre.params.Get("pw");
    const std::string addressKey = std::string(pre.remoteAddress);
    const std::string& accountKey = email;
    auto tooMany = [&](LoginThrottle& throttle, const std::string& key, std::string_view what) {
        pre.reply.AddMessage("Too many failed sign-ins " + std::string(what) + ". Please wait " +
                                 std::to_string(throttle.RetryAfter(key, pre.now)) +
                                 " seconds and try again.",
                             "Please wait");
        pre.reply["fail"] = 1;
        return false;
    };
    if (!services.addressThrottle.Attempt(addressKey, pre.now)) {
        return tooMany(services.addressThrottle, addressKey, "from this address");
    }
    if (!services.accountThrottle.Attempt(accountKey, pre.now)) {
        services.addressThrottle.Succeeded(addressKey);
        return tooMany(services.accountThrottle, accountKey, "for this account");
    }
    std::optional<AccountRecord> account;
    if (!email.empty()) {
        account = pre.storage.Begin(TransactionMode::Read)->FindAccountByEmail(email);
    }
    const auto slot = services.hashGate.Enter(HashGate::Use::SignIn,
                                              std::chrono::milliseconds(pre.settings.hashWaitMs));
    if (!slot) {
        // Not the player's failure: the attempt does not count.
        services.accountThrottle.Succeeded(accountKey);
        services.addressThrottle.Succeeded(addressKey);
        pre.reply.AddMessage("The server is busy. Please try again in a moment.", "Please wait");
        pre.reply["fail"] = 1;
        return false;
    }
    bool verified = false;
    if (account && password.size() <= AccountRules::kMaxPasswordLength) {
        verified = services.hasher.Verify(account->passwordHash, password);
    } else {
        services.hasher.VerifyNothing(password.substr(0, AccountRules::kMaxPasswordLength));
    }
    if (!verified) {
        pre.reply["fail"] = 1;
        return false;
    }
    services.accountThrottle.Succeeded(accountKey);
    services.addressThrottle.Succeeded(addressKey);
    out.passwordHash = account->passwordHash;
    out.verified = true;
    return true;
}

void LoginPassword(RequestContext& ctx) {
    const auto account = ctx.tx.FindAccountByEmail(EmailOf(ctx.params));
    const auto player = account ? ctx.tx.FindPlayer(account->uid) : std::nullopt;
    if (!ctx.prepared.verified || !account || account->passwordHash != ctx.prepared.passwordHash ||
        !account->activated || !player) {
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
               {CreateGuest, /*needsSession=*/false, TransactionMode::Write, PrepareCreateGuest});
    router.Add(ScriptBase::App, "login-token.php",
               {LoginToken, /*needsSession=*/false, TransactionMode::Read});
    router.Add(
        ScriptBase::App, "login-password.php",
        {LoginPassword, /*needsSession=*/false, TransactionMode::Write, PrepareLoginPassword});
}

}  // namespace mw::server
