#include "server/handlers/RegistrationHandlers.h"

#include <chrono>
#include <stdexcept>
#include <string>

#include "server/AccountMail.h"
#include "server/AccountRules.h"
#include "server/AccountServices.h"
#include "server/PlayerFactory.h"
#include "server/SessionTokens.h"

namespace mw::server {

namespace {

constexpr std::string_view kNameTaken = "That player name is already taken. Please choose another.";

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

// The checks, the address's throttle and a free hashing slot, then the password's hash, all
// before the transaction (hashing is slow and must not hold the write lock). Nothing costly
// happens for a request that would be refused anyway.
bool PrepareCreateUser(PrepareContext& pre, PreparedWork& out) {
    if (!pre.accounts) {
        throw std::logic_error("account services missing");
    }
    AccountServices& services = *pre.accounts;
    const std::string name = AccountRules::Trim(pre.params.Get("un"));
    const std::string password = pre.params.Get("pw");
    for (const auto& problem :
         {AccountRules::CheckName(name), AccountRules::CheckPassword(password),
          AccountRules::CheckEmail(AccountRules::Trim(pre.params.Get("em")))}) {
        if (problem) {
            pre.reply["fail"] = 1;
            pre.reply["failMessage"] = *problem;
            return false;
        }
    }
    const std::string address(pre.remoteAddress);
    if (!services.registrationThrottle.Attempt(address, pre.now)) {
        pre.reply["fail"] = 1;
        pre.reply["failMessage"] =
            "Too many new accounts from this address. Please wait " +
            std::to_string(services.registrationThrottle.RetryAfter(address, pre.now)) +
            " seconds and try again.";
        return false;
    }
    // A guest may keep its own name; everyone else is told at once that a name is taken.
    if (!SessionTokens::Hash(pre.params.Get("tok")) &&
        pre.storage.Begin(TransactionMode::Read)->FindPlayerByName(name)) {
        pre.reply["fail"] = 1;
        pre.reply["failMessage"] = std::string(kNameTaken);
        return false;
    }
    const auto slot = services.hashGate.Enter(HashGate::Use::Registration,
                                              std::chrono::milliseconds(pre.settings.hashWaitMs));
    if (!slot) {
        pre.reply["fail"] = 1;
        pre.reply["failMessage"] = "The server is busy. Please try again in a moment.";
        return false;
    }
    const auto hash = services.hasher.Hash(password);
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
    const auto holder = ctx.tx.FindPlayerByName(name);
    if (holder && !(guest && *holder == guest->uid)) {
        Refuse(ctx, std::string(kNameTaken));
        return;
    }
    // A taken address is answered as a fresh one, so the script tells no one who is registered;
    // the address's owner hears of the attempt instead.
    if (emailHolder && !(guest && emailHolder->uid == guest->uid)) {
        if (const auto owner = ctx.tx.FindPlayer(emailHolder->uid)) {
            AccountMail::SendAlreadyRegistered(ctx, emailText, owner->name);
        }
        ctx.reply["success"] = 1;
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

// Finds the account that a reset names and mails it a link; at most a few a minute go to one
// account.
void SendResetFor(RequestContext& ctx, const std::string& name, const std::string& emailText) {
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
    if (player && ctx.accounts->resetThrottle.Attempt(std::to_string(player->uid), ctx.now)) {
        AccountMail::SendReset(ctx, player->uid, account->email, player->name);
    }
}

// `un` player name and/or `em` e-mail. The reply is the same whether or not an account matched
// and comes before the search, which runs after it on the background queue, so neither the
// answer nor its timing tells who is registered.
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
    AccountServices* accounts = ctx.accounts;
    const int64_t now = ctx.now;
    accounts->background.Post(
        [accounts, now, name, emailText](Storage& storage, const ServerSettings& settings) {
            const auto params = RequestParams::Parse("", "");
            auto tx = storage.Begin(TransactionMode::Write);
            Reply unused;
            RequestContext work{*params, *tx, settings, nullptr,  now, unused,
                                {},      {},  {},       accounts, {},  {}};
            SendResetFor(work, name, emailText);
            tx->Commit();
        });
    ctx.reply["success"] = 1;
}

}  // namespace

void RegisterRegistrationHandlers(Router& router) {
    router.Add(ScriptBase::App, "createUser.php",
               {CreateUser, /*needsSession=*/false, TransactionMode::Write, PrepareCreateUser});
    router.Add(ScriptBase::App, "password-reset.php",
               {PasswordReset, /*needsSession=*/false, TransactionMode::Read});
}

}  // namespace mw::server
