/*
 * Builds the web pages behind the activation and password reset links sent by e-mail. Both pages
 * check the link's token first, show a form on a plain visit and change the account only on a
 * post, so opening a link uses nothing up. The form carries the token back in a hidden field. A
 * successful post changes the account and deletes the token in one write transaction, which makes
 * each link work once.
 */
#include "server/handlers/AccountPages.h"

#include "server/AccountMail.h"
#include "server/AccountRules.h"
#include "server/SessionTokens.h"

namespace mw::server {

namespace {

// Only the title is escaped here. The content goes in as it is, so callers must escape whatever
// text they put into it.
std::string Document(std::string_view title, const std::string& content) {
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
           "<title>" +
           AccountPages::Escape(title) +
           "</title><style>body{font-family:sans-serif;max-width:28em;margin:3em auto;"
           "padding:0 1em;color:#222}input{display:block;margin:.4em 0 1em;padding:.4em;"
           "width:100%}button{padding:.5em 1.5em}.error{color:#b00020}</style></head><body>"
           "<h1>" +
           AccountPages::Escape(title) + "</h1>" + content + "</body></html>\n";
}

AccountPages::Page Message(int status, std::string_view title, std::string_view text) {
    return {status, Document(title, "<p>" + AccountPages::Escape(text) + "</p>")};
}

// One answer for a malformed, unknown, expired or wrong-kind token and for a missing account, so
// the page does not tell which it was.
AccountPages::Page BadLink(std::string_view title) {
    return Message(
        400, title,
        "This link is not valid any more: it was used already or has run out. "
        "Ask for a new one in the game: FORGOT PASSWORD? on the sign-in screen sends a new "
        "reset link, and registering again sends a new activation link.");
}

// The link's token when it is well formed, known, of the kind and unexpired.
std::optional<AccountTokenRecord> ValidToken(StorageTransaction& tx, const TokenHash* hash,
                                             AccountTokenKind kind, int64_t now) {
    // Null stands for a token text that SessionTokens::Hash refused. The expiry second itself is
    // already too late: a token with expiresAt 1000 passes at 999 and fails at 1000.
    if (!hash) {
        return std::nullopt;
    }
    auto token = tx.FindAccountToken(*hash);
    if (!token || token->kind != kind || token->expiresAt <= now) {
        return std::nullopt;
    }
    return token;
}

std::string HiddenToken(const std::string& token) {
    return "<input type=\"hidden\" name=\"t\" value=\"" + AccountPages::Escape(token) + "\">";
}

// The first showing passes an empty error and gets no error line. Typed passwords are never put
// back into the form, so both must be entered again after a mistake.
std::string ResetForm(std::string_view action, const std::string& token, const std::string& error) {
    std::string content;
    if (!error.empty()) {
        content += "<p class=\"error\">" + AccountPages::Escape(error) + "</p>";
    }
    content += "<form method=\"post\" action=\"" + AccountPages::Escape(action) + "\">" +
               HiddenToken(token) +
               "<label>New password<input type=\"password\" name=\"pw\" minlength=\"8\" "
               "autocomplete=\"new-password\" required></label>"
               "<label>New password again<input type=\"password\" name=\"pw2\" minlength=\"8\" "
               "autocomplete=\"new-password\" required></label>"
               "<button type=\"submit\">Set password</button></form>";
    return content;
}

}  // namespace

AccountPages::AccountPages(Storage& storage, const Clock& clock, const PasswordHasher& hasher)
    : storage_(storage), clock_(clock), hasher_(hasher) {}

// Makes text fit for element content and for attribute values in either kind of quotes. Each input
// character is looked at once, so the ampersands added here are not escaped again: a<b becomes
// a&lt;b.
std::string AccountPages::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

AccountPages::Page AccountPages::Activate(bool post, const RequestParams& params) {
    constexpr std::string_view kTitle = "Activate your account";
    const std::string token = params.Get("t");
    const auto hash = SessionTokens::Hash(token);
    const int64_t now = clock_.Now();
    // On a post the check and the change share this one write transaction, so no other request can
    // spend the token between them.
    auto tx = storage_.Begin(post ? TransactionMode::Write : TransactionMode::Read);
    const auto record = ValidToken(*tx, hash ? &*hash : nullptr, AccountTokenKind::Activate, now);
    const auto account = record ? tx->FindAccount(record->uid) : std::nullopt;
    auto player = record ? tx->FindPlayer(record->uid) : std::nullopt;
    if (!account || !player) {
        return BadLink(kTitle);
    }
    if (!post) {
        return {200, Document(kTitle, "<p>Hello " + Escape(player->name) +
                                          ", one click and your Marrowind account is ready.</p>"
                                          "<form method=\"post\" action=\"" +
                                          Escape(AccountMail::kActivatePath) + "\">" +
                                          HiddenToken(token) +
                                          "<button type=\"submit\">Activate my account</button>"
                                          "</form>")};
    }
    AccountRecord updated = *account;
    updated.activated = true;
    tx->UpdateAccount(updated);
    // The player stops being a guest on activation; the row is written only when the flag was set.
    if (player->guest != 0) {
        player->guest = 0;
        tx->UpdatePlayer(*player);
    }
    // Deleted together with the activation: if anything fails before Commit, the rollback keeps
    // the link usable.
    tx->DeleteAccountToken(*hash);
    tx->Commit();
    return Message(200, "Account activated",
                   "Your account is active. You can now sign in to Marrowind with your email "
                   "address and password.");
}

// Works in two transactions with the slow password hashing between them, so the write lock is not
// held meanwhile. The first turns bad links away before any hashing; the second decides.
AccountPages::Page AccountPages::Reset(bool post, const RequestParams& params) {
    constexpr std::string_view kTitle = "Choose a new password";
    const std::string token = params.Get("t");
    const auto hash = SessionTokens::Hash(token);
    const TokenHash* link = hash ? &*hash : nullptr;
    // Read once and used for both checks, so a link valid when the request began does not expire
    // during the hashing.
    const int64_t now = clock_.Now();
    {
        // The block ends this read transaction before the hashing and before the write transaction
        // begins.
        auto tx = storage_.Begin(TransactionMode::Read);
        const auto record = ValidToken(*tx, link, AccountTokenKind::Reset, now);
        if (!record || !tx->FindAccount(record->uid)) {
            return BadLink(kTitle);
        }
    }
    if (!post) {
        return {200, Document(kTitle, ResetForm(AccountMail::kResetPath, token, ""))};
    }
    const std::string password = params.Get("pw");
    std::string error;
    // A password that breaks the rules is reported first; the two entries are compared only once
    // the rules are met.
    if (const auto problem = AccountRules::CheckPassword(password)) {
        error = *problem;
    } else if (password != params.Get("pw2")) {
        error = "Password and Password Confirm do not match";
    }
    if (!error.empty()) {
        // The token is still unspent, so the returned form can be sent again.
        return {400, Document(kTitle, ResetForm(AccountMail::kResetPath, token, error))};
    }
    // Hashed before the write transaction, which then checks the link again.
    const auto newHash = hasher_.Hash(password);
    // Nothing has been written yet: the old password and the link both still work.
    if (!newHash) {
        return Message(500, kTitle, "The password could not be saved. Please try again later.");
    }
    auto tx = storage_.Begin(TransactionMode::Write);
    // The link may have been used during the hashing. Of two posts sent at once, the first to get
    // the write lock deletes the token and the second ends at BadLink.
    const auto record = ValidToken(*tx, link, AccountTokenKind::Reset, now);
    const auto account = record ? tx->FindAccount(record->uid) : std::nullopt;
    if (!account) {
        return BadLink(kTitle);
    }
    AccountRecord updated = *account;
    updated.passwordHash = *newHash;
    updated.activated = true;  // the e-mail was reached, which is what activation proves
    tx->UpdateAccount(updated);
    // Whoever knew the old password is signed out everywhere.
    tx->DeleteSessionsOf(account->uid);
    tx->DeleteAccountToken(*hash);
    // New password, ended sessions and spent link take effect together or not at all.
    tx->Commit();
    return Message(200, "Password changed",
                   "Your new password is set. Sign in to Marrowind with your email address and "
                   "the new password.");
}

}  // namespace mw::server
