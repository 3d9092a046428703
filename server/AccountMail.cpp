/*
 * Writes the account e-mails and passes each to the outbox in the request's account services. The
 * activation and reset mails first get their link from NewLink, which swaps the stored token
 * inside the request's own transaction, so a link is good only once that transaction commits. The
 * mail about a repeated registration carries no link and leaves the tokens alone.
 */
#include "server/AccountMail.h"

#include <stdexcept>

#include "server/AccountServices.h"
#include "server/SessionTokens.h"

namespace mw::server {

std::string AccountMail::NewLink(RequestContext& ctx, int64_t uid, AccountTokenKind kind,
                                 int64_t lifetime) {
    // Deleting goes by uid and kind, so a new reset link leaves a pending activation link usable.
    ctx.tx.DeleteAccountTokens(uid, kind);
    const std::string token = SessionTokens::NewToken();
    // Hash can come back empty, but the token here is straight from NewToken, so the result is
    // used unchecked. The expiry is an absolute time: now 1000 with a lifetime of 3600 stores
    // 4600.
    ctx.tx.InsertAccountToken(*SessionTokens::Hash(token), {uid, kind, ctx.now + lifetime});
    const std::string_view path = kind == AccountTokenKind::Activate ? kActivatePath : kResetPath;
    // The path brings its own leading slash, and the token goes in without escaping, so it must
    // stay within characters a query string allows.
    return ctx.settings.publicBaseUrl + std::string(path) + "?t=" + token;
}

void AccountMail::SendActivation(RequestContext& ctx, int64_t uid, std::string_view email,
                                 std::string_view name) {
    // Checked before NewLink, so that older links are not voided when no mail can follow.
    if (!ctx.accounts) {
        throw std::logic_error("account services missing");
    }
    const std::string link =
        NewLink(ctx, uid, AccountTokenKind::Activate, ctx.settings.activationLifetime);
    // The lifetime is in seconds and shown in whole hours: 172800 reads as 48.
    const std::string body = "Hello " + std::string(name) +
                             ",\r\n\r\nWelcome to Marrowind! Open this link to activate your "
                             "account:\r\n\r\n" +
                             link + "\r\n\r\nThe link works once and runs out in " +
                             std::to_string(ctx.settings.activationLifetime / 3600) +
                             " hours. If you did not register, ignore this e-mail.\r\n";
    ctx.accounts->outbox.Send(ctx.now, "activation", email, "Activate your Marrowind account",
                              body);
}

void AccountMail::SendReset(RequestContext& ctx, int64_t uid, std::string_view email,
                            std::string_view name) {
    if (!ctx.accounts) {
        throw std::logic_error("account services missing");
    }
    const std::string link = NewLink(ctx, uid, AccountTokenKind::Reset, ctx.settings.resetLifetime);
    const std::string body = "Hello " + std::string(name) +
                             ",\r\n\r\nOpen this link to choose a new Marrowind password:\r\n\r\n" +
                             link + "\r\n\r\nThe link works once and runs out in " +
                             std::to_string(ctx.settings.resetLifetime / 60) +
                             " minutes. If you did not ask for this, ignore this e-mail; your "
                             "password stays as it is.\r\n";
    ctx.accounts->outbox.Send(ctx.now, "reset", email, "Reset your Marrowind password", body);
}

void AccountMail::SendAlreadyRegistered(RequestContext& ctx, std::string_view email,
                                        std::string_view name) {
    if (!ctx.accounts) {
        throw std::logic_error("account services missing");
    }
    const std::string body =
        "Hello " + std::string(name) +
        ",\r\n\r\nSomeone tried to make a new Marrowind account with this e-mail address, "
        "which already belongs to your account. If it was you, sign in instead; if you forgot "
        "your password, press FORGOT PASSWORD? on the sign-in screen for a reset link. If it "
        "was not you, ignore this e-mail: nothing has changed.\r\n";
    ctx.accounts->outbox.Send(ctx.now, "registered", email, "Your Marrowind account", body);
}

}  // namespace mw::server
