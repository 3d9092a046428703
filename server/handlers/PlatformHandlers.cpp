#include "server/handlers/PlatformHandlers.h"

#include <string>

#include "platform/AuthCode.h"
#include "server/AccountRules.h"
#include "server/PlayerFactory.h"
#include "server/SessionTokens.h"

namespace mw::server {

namespace {

constexpr size_t kMaxPushToken = 4096;

// The platform's display name when it makes an acceptable, free player name; otherwise the
// generated one.
std::string NameFor(StorageTransaction& tx, const std::string& displayName) {
    const std::string name = AccountRules::Trim(displayName);
    if (!AccountRules::CheckName(name) && !tx.FindPlayerByName(name)) {
        return name;
    }
    return "";
}

// `code`: a signed code of the platform stand-in. It must verify with the server's key, be
// unexpired and unused; its nonce is kept until the code would have run out anyway. The first
// sign-in of a platform user makes a player (`newuser`).
void GoogleLogin(RequestContext& ctx) {
    const auto code =
        platform::AuthCode::Verify(ctx.params.Get("code"), ctx.settings.signingKey, ctx.now);
    // A code is good for minutes after it is issued: one that claims a longer life is forged or
    // made with a wrong clock, and is refused like one that has run out.
    if (!code || code->nonce.empty() ||
        code->expiresAt > ctx.now + ctx.settings.authCodeMaxLifetime) {
        ctx.reply["error"] = "The sign-in code is not valid or has run out. Please try again.";
        return;
    }
    if (!ctx.tx.UseNonce(code->nonce, code->expiresAt)) {
        ctx.reply["error"] = "This sign-in code has already been used. Please try again.";
        return;
    }
    std::optional<PlayerRecord> player;
    if (const auto uid = ctx.tx.FindPlatformLogin(code->userId)) {
        player = ctx.tx.FindPlayer(*uid);
    }
    if (!player) {
        player = PlayerFactory::Create(ctx.tx, ctx.settings, ctx.now,
                                       NameFor(ctx.tx, code->displayName), false);
        ctx.tx.InsertPlatformLogin(code->userId, player->uid);
        ctx.reply["newuser"] = 1;
    }
    const std::string token =
        SessionTokens::OpenSession(ctx.tx, player->uid, ctx.now, ctx.settings.sessionLifetime);
    ctx.reply.SetPlayer(*player);
    ctx.reply.SetToken(token);
    ctx.reply["success"] = 1;
}

// `ftok` the device token, `active` 1 when the player wants notifications.
void SetFirebaseToken(RequestContext& ctx) {
    const std::string token = ctx.params.Get("ftok");
    const std::string active = ctx.params.Get("active", "1");
    if (token.empty() || token.size() > kMaxPushToken || (active != "0" && active != "1")) {
        ctx.reply.AddMessage("The notification settings could not be saved.");
        return;
    }
    ctx.tx.SetPushToken(ctx.player->uid, token, active == "1", ctx.now);
    ctx.reply["success"] = 1;
}

}  // namespace

void RegisterPlatformHandlers(Router& router) {
    router.Add(ScriptBase::App, "google/login.php",
               {GoogleLogin, /*needsSession=*/false, TransactionMode::Write});
    router.Add(ScriptBase::App, "setFirebaseToken.php",
               {SetFirebaseToken, /*needsSession=*/true, TransactionMode::Write});
}

}  // namespace mw::server
