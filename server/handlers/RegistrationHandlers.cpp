#include "server/handlers/RegistrationHandlers.h"

#include <stdexcept>
#include <string>

#include "server/AccountMail.h"
#include "server/AccountRules.h"
#include "server/AccountServices.h"
#include "server/PlayerFactory.h"
#include "server/SessionTokens.h"

namespace mw::server {

namespace {

void Refuse(RequestContext& ctx, const std::string& message) {
    ctx.reply["fail"] = 1;
    ctx.reply["failMessage"] = message;
}

// The guest behind the request's session token, when there is one: its registration keeps the
// same player (cash, hounds, items) instead of making a new one.
std::optional<PlayerRecord> GuestOfSession(RequestContext& ctx) {
    const auto hash = SessionTokens::Hash(ctx.params.Get("tok"));
    if (!hash) {
        return std::nullopt;
    }
    const auto session = ctx.tx.FindSession(*hash);
    if (!session || session->expiresAt <= ctx.now) {
        return std::nullopt;
    }
    auto player = ctx.tx.FindPlayer(session->uid);
    if (!player || player->guest == 0) {
        return std::nullopt;
    }
    // A guest that registered but has not activated yet may register again (a mistyped
    // address); once activated the player is no longer a guest.
    const auto account = ctx.tx.FindAccount(player->uid);
    if (account && account->activated) {
        return std::nullopt;
    }
    return player;
}

// The checks that need no database, then the password's hash, before the transaction (hashing
// is slow and must not hold the write lock).
bool PrepareCreateUser(PrepareContext& pre, PreparedWork& out) {
    if (!pre.accounts) {
        throw std::logic_error("account services missing");
    }
    const std::string password = pre.params.Get("pw");
    for (const auto& problem :
         {AccountRules::CheckName(AccountRules::Trim(pre.params.Get("un"))),
          AccountRules::CheckPassword(password),
          AccountRules::CheckEmail(AccountRules::Trim(pre.params.Get("em")))}) {
        if (problem) {
            pre.reply["fail"] = 1;
            pre.reply["failMessage"] = *problem;
            return false;
        }
    }
    const auto hash = pre.accounts->hasher.Hash(password);
    if (!hash) {
        throw std::runtime_error("password hashing failed");
    }
    out.passwordHash = *hash;
    return true;
}

// `un` player name, `pw` password, `em` e-mail, `sub` 1 for the newsletter. The account stays
// inactive until the e-mailed link is opened.
void CreateUser(RequestContext& ctx) {
    const std::string name = AccountRules::Trim(ctx.params.Get("un"));
    const std::string emailText = AccountRules::Trim(ctx.params.Get("em"));
    if (ctx.prepared.passwordHash.empty()) {
        throw std::logic_error("createUser.php without a prepared hash");
    }
    const std::string email = AccountRules::NormaliseEmail(emailText);
    auto guest = GuestOfSession(ctx);
    const auto emailHolder = ctx.tx.FindAccountByEmail(email);
    if (emailHolder && !(guest && emailHolder->uid == guest->uid)) {
        Refuse(ctx, "That email address is already registered. Sign in, or reset your password.");
        return;
    }
    const auto holder = ctx.tx.FindPlayerByName(name);
    if (holder && !(guest && *holder == guest->uid)) {
        Refuse(ctx, "That player name is already taken. Please choose another.");
        return;
    }
    PlayerRecord player;
    if (guest) {
        player = *guest;
        player.name = name;
        ctx.tx.UpdatePlayer(player);
        // The guest plays on under its session; its screens show the new name at once.
        ctx.reply["uname"] = name;
    } else {
        player = PlayerFactory::Create(ctx.tx, ctx.settings, ctx.now, name, false);
    }
    AccountRecord account;
    account.uid = player.uid;
    account.email = email;
    account.passwordHash = ctx.prepared.passwordHash;
    account.subscriber = ctx.params.Get("sub") == "1";
    if (ctx.tx.FindAccount(player.uid)) {
        ctx.tx.UpdateAccount(account);
    } else {
        ctx.tx.InsertAccount(account);
    }
    AccountMail::SendActivation(ctx, player.uid, emailText, name);
    ctx.reply["success"] = 1;
}

// `un` player name and/or `em` e-mail. The reply is the same whether or not an account matched,
// so the script cannot be used to find out who is registered; at most a few e-mails a minute
// go to one account.
void PasswordReset(RequestContext& ctx) {
    if (!ctx.accounts) {
        throw std::logic_error("account services missing");
    }
    const std::string name = AccountRules::Trim(ctx.params.Get("un"));
    const std::string emailText = AccountRules::Trim(ctx.params.Get("em"));
    if (name.empty() && emailText.empty()) {
        Refuse(ctx, "Please enter your player name or your email address.");
        return;
    }
    if (!emailText.empty()) {
        if (const auto problem = AccountRules::CheckEmail(emailText)) {
            Refuse(ctx, *problem);
            return;
        }
    }
    std::optional<AccountRecord> account;
    if (!emailText.empty()) {
        account = ctx.tx.FindAccountByEmail(AccountRules::NormaliseEmail(emailText));
    } else if (const auto uid = ctx.tx.FindPlayerByName(name)) {
        account = ctx.tx.FindAccount(*uid);
    }
    std::optional<PlayerRecord> player;
    if (account) {
        player = ctx.tx.FindPlayer(account->uid);
    }
    // Both given: they must name the same player.
    if (player && !name.empty() &&
        AccountRules::NormaliseEmail(player->name) != AccountRules::NormaliseEmail(name)) {
        player.reset();
    }
    if (player &&
        ctx.accounts->accountThrottle.Attempt("reset:" + std::to_string(player->uid), ctx.now)) {
        AccountMail::SendReset(ctx, player->uid, account->email, player->name);
    }
    ctx.reply["success"] = 1;
}

}  // namespace

void RegisterRegistrationHandlers(Router& router) {
    router.Add(ScriptBase::App, "createUser.php",
               {CreateUser, /*needsSession=*/false, TransactionMode::Write, PrepareCreateUser});
    router.Add(ScriptBase::App, "password-reset.php",
               {PasswordReset, /*needsSession=*/false, TransactionMode::Write});
}

}  // namespace mw::server
