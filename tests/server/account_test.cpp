/*
 * Tests the life of an account through its scripts and web pages: registration, activation by
 * mailed link, sign-in, password reset, guests who register, and platform codes. CreateUser and
 * Login encode their values, so tests can pass names and passwords with any characters. Activate
 * follows the newest mail, so it has to run before another mail is sent. Each test has its own
 * fixture, so mails and failure counts start from nothing, and limits and links run out only when
 * the test advances the clock.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/AuthCode.h"
#include "platform/DevelopmentKey.h"
#include "tests/support/ServerFixture.h"

namespace mw::server {
namespace {

using testing::ServerFixture;

constexpr const char* kPassword = "correct horse 1";

// With an empty tok a new player is registered; with a guest's token the registration applies to
// that guest's player.
ServerFixture::Result CreateUser(ServerFixture& f, const std::string& name,
                                 const std::string& email, const std::string& password = kPassword,
                                 const std::string& tok = "") {
    return f.Post(ServerFixture::WithEnvelope("createUser.php", tok),
                  "pw=" + ServerFixture::Encode(password) + "&un=" + ServerFixture::Encode(name) +
                      "&em=" + ServerFixture::Encode(email) + "&sub=1");
}

// The address travels in the un field, the script's field for whoever signs in.
ServerFixture::Result Login(ServerFixture& f, const std::string& email,
                            const std::string& password = kPassword) {
    return f.Post(ServerFixture::WithEnvelope("login-password.php", ""),
                  "un=" + ServerFixture::Encode(email) + "&pw=" + ServerFixture::Encode(password));
}

// Opens the newest e-mailed link and submits its form.
void Activate(ServerFixture& f) {
    const std::string link = f.LastLink();
    // A failed ASSERT leaves only this helper; the calling test runs on and fails at its next
    // sign-in.
    ASSERT_NE(link.find("/account/activate?t="), std::string::npos) << link;
    // Opens the page first, as a browser would, and only then posts the token that the form
    // carries.
    ASSERT_EQ(f.Page(link).status, 200);
    ASSERT_EQ(f.Page("/account/activate", "t=" + ServerFixture::TokenOf(link)).status, 200);
}

// Reads the bytes unchanged, zero bytes included, so a search covers whole database pages. A file
// that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

JSONObject WithoutTime(JSONObject j) {
    j.erase("time");
    return j;
}

TEST(Accounts, RegisterActivateAndSignIn) {
    ServerFixture f;
    const auto created = CreateUser(f, "Hound Fancier", "Fan@Example.com");
    EXPECT_EQ(json::GetInt(created.json, "success"), 1) << created.body;
    // Registering without a guest's token opens no session; the player has to activate and sign in
    // first.
    EXPECT_FALSE(json::Has(created.json, "tok"));

    // Not yet activated: refused like a wrong password.
    EXPECT_TRUE(json::Has(Login(f, "fan@example.com").json, "fail"));

    // One mail in total, so the refused sign-in above sent none. The address keeps the case in
    // which it was typed.
    const auto mails = f.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_NE(mails[0].find("To: Fan@Example.com\r\n"), std::string::npos) << mails[0];
    EXPECT_NE(mails[0].find("Subject: Activate your Marrowind account"), std::string::npos);
    const std::string link = f.LastLink();
    const auto page = f.Page(link);
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("<form method=\"post\""), std::string::npos) << page.body;
    // Showing the page uses nothing up; the POST activates, once.
    Activate(f);
    // The token was spent by Activate, so posting it a second time must be refused.
    const auto used = f.Page("/account/activate", "t=" + ServerFixture::TokenOf(link));
    EXPECT_EQ(used.status, 400);
    // It names the control that sends a new link.
    EXPECT_NE(used.body.find("FORGOT PASSWORD?"), std::string::npos) << used.body;

    const auto login = Login(f, "  FAN@example.COM ");
    EXPECT_EQ(json::GetInt(login.json, "success"), 1) << login.body;
    EXPECT_EQ(json::GetString(login.json, "uname"), "Hound Fancier");
    // The reply carries cash and rank as strings, hence "1000" and not 1000.
    EXPECT_EQ(login.json["cash"], "1000");
    EXPECT_EQ(login.json["rank"], "1");
    EXPECT_EQ(json::GetInt(login.json, "guest"), 0);
    const std::string tok = json::GetString(login.json, "tok");
    // The session token alone signs in again and must lead to the same player.
    const auto again = f.Post(ServerFixture::WithEnvelope("login-token.php", tok));
    EXPECT_EQ(again.json["uid"], login.json["uid"]);
}

TEST(Accounts, NameWithQuotesAndSqlComesBackExactly) {
    ServerFixture f;
    // Holds a tag, both kinds of quote and an SQL comment, so a name pasted unescaped into a page
    // or a statement would show up here.
    const std::string name = "<b>O'Neil\"); DROP--";
    ASSERT_EQ(json::GetInt(CreateUser(f, name, "q@example.org").json, "success"), 1);
    const auto page = f.Page(f.LastLink());
    // The page must show the name escaped: < becomes &lt; and ' becomes &#39;.
    EXPECT_EQ(page.body.find("<b>O'Neil"), std::string::npos) << page.body;
    EXPECT_NE(page.body.find("&lt;b&gt;O&#39;Neil&quot;); DROP--"), std::string::npos);
    Activate(f);
    const auto login = Login(f, "q@example.org");
    // The name is stored as typed; the escaping belongs to the page alone.
    EXPECT_EQ(json::GetString(login.json, "uname"), name) << login.body;
    // The same name in another case is taken.
    EXPECT_EQ(
        json::GetString(CreateUser(f, "<B>o'neil\"); drop--", "r@example.org").json, "failMessage"),
        "That player name is already taken. Please choose another.");
}

TEST(Accounts, RefusedRegistrationsSayWhyAndStoreNothing) {
    ServerFixture f;
    // Supplies the name that a later case finds taken, and the one mail expected at the end.
    ASSERT_EQ(json::GetInt(CreateUser(f, "Taken Name", "taken@example.com").json, "success"), 1);
    struct Case {
        std::string name, email, password, message;
    };
    const std::vector<Case> cases = {
        {"Short", "a@example.com", kPassword, "Player name must be at least 8 characters"},
        {"Long Enough", "a@example.com", "short", "Password must be at least 8 characters"},
        {"Long Enough", "a@example", kPassword,
         "You must enter a valid email address.  This is just used to recover your account."},
        {"Long Enough", "a b@example.com", kPassword,
         "You must enter a valid email address.  This is just used to recover your account."},
        {"taken name", "b@example.com", kPassword,
         "That player name is already taken. Please choose another."},
        {"Guest12345", "c@example.com", kPassword,
         "That player name is reserved for guest accounts"},
        {"Tab\tInside!", "d@example.com", kPassword,
         "Player name may not contain control characters"},
    };
    // Each case breaks a single rule and keeps the other fields valid, so the message shows which
    // check refused it.
    for (const auto& c : cases) {
        const auto r = CreateUser(f, c.name, c.email, c.password);
        EXPECT_EQ(json::GetInt(r.json, "fail"), 1) << c.message;
        EXPECT_EQ(json::GetString(r.json, "failMessage"), c.message) << r.body;
    }
    // Still only the first registration's mail, so no refused one sent a link.
    EXPECT_EQ(f.Mails().size(), 1u);
}

TEST(Accounts, WrongPasswordAnswersAlikeForKnownAndUnknownAddresses) {
    ServerFixture f;
    CreateUser(f, "Known Player", "known@example.com");
    Activate(f);
    const auto wrong = Login(f, "known@example.com", "not the password");
    // The same password is sent to both addresses; any other difference in the replies would tell
    // whether an address is registered.
    const auto unknown = Login(f, "nobody@example.com", "not the password");
    EXPECT_EQ(json::GetInt(wrong.json, "fail"), 1);
    EXPECT_EQ(WithoutTime(wrong.json), WithoutTime(unknown.json)) << wrong.body << unknown.body;
    EXPECT_FALSE(json::Has(wrong.json, "uid"));
}

TEST(Accounts, RepeatedFailuresAreSlowedDownPerAccount) {
    ServerFixture f;
    CreateUser(f, "Target Player", "target@example.com");
    Activate(f);
    // The first ten failures get the plain refusal without messages; the limit shows from the
    // eleventh attempt on.
    for (int i = 0; i < 10; ++i) {
        const auto r = Login(f, "target@example.com", "guess " + std::to_string(i));
        ASSERT_TRUE(json::Has(r.json, "fail"));
        ASSERT_FALSE(json::Has(r.json, "messages")) << i;
    }
    // Even the right password waits now, and the reply says so.
    const auto blocked = Login(f, "target@example.com");
    EXPECT_FALSE(json::Has(blocked.json, "tok"));
    EXPECT_NE(blocked.body.find("Too many failed sign-ins for this account"), std::string::npos)
        << blocked.body;
    // An unknown address is limited the same way, so the limit reveals nothing either.
    for (int i = 0; i < 10; ++i) {
        Login(f, "ghost@example.com", "x");
    }
    // This is the 22nd attempt from the one loopback address, short of the 30 that trip the limit
    // per address, so the refusal must come from the limit per account.
    EXPECT_NE(Login(f, "ghost@example.com", "x").body.find("for this account"), std::string::npos);

    // Just over a minute lifts the block, with no successful sign-in needed to clear the count.
    f.Clock().Advance(61);
    EXPECT_TRUE(json::Has(Login(f, "target@example.com").json, "tok"));
}

TEST(Accounts, OneAddressTryingManyAccountsIsSlowedDown) {
    ServerFixture f;
    CreateUser(f, "Spray Target", "target@example.com");
    Activate(f);
    // Thirty names with one failure each: no account comes near its own limit of ten, so only the
    // count per address can grow.
    for (int i = 0; i < 30; ++i) {
        Login(f, "victim" + std::to_string(i) + "@example.com", "password1");
    }
    // This account has no failures and the password is right, so the refusal is due to the address
    // alone.
    const auto blocked = Login(f, "target@example.com");
    EXPECT_FALSE(json::Has(blocked.json, "tok"));
    EXPECT_NE(blocked.body.find("from this address"), std::string::npos) << blocked.body;
    f.Clock().Advance(61);
    EXPECT_TRUE(json::Has(Login(f, "target@example.com").json, "tok"));
}

TEST(Accounts, GuestRegistersAndKeepsItsPlayer) {
    ServerFixture f;
    const auto guest = f.Post(ServerFixture::WithEnvelope("createGuest.php", ""));
    const std::string guestTok = json::GetString(guest.json, "tok");
    // A mistyped address first: registering again replaces it, and only the new link works.
    ASSERT_EQ(
        json::GetInt(CreateUser(f, "Former Guest", "fg@exmaple.com", kPassword, guestTok).json,
                     "success"),
        1);
    // Has to be read before the second registration, because LastLink returns only the newest
    // link.
    const std::string firstLink = f.LastLink();
    const auto again = CreateUser(f, "Former Guest", "fg@example.com", kPassword, guestTok);
    ASSERT_EQ(json::GetInt(again.json, "success"), 1);
    // The guest plays on under its session with its new name.
    EXPECT_EQ(json::GetString(again.json, "uname"), "Former Guest");
    EXPECT_EQ(f.Page(firstLink).status, 400);
    Activate(f);
    // The password is right but the mistyped address was replaced, so it leads to no account.
    EXPECT_TRUE(json::Has(Login(f, "fg@exmaple.com").json, "fail"));
    const auto login = Login(f, "fg@example.com");
    // An equal uid shows that registering kept the guest's player and did not make a second one.
    EXPECT_EQ(login.json["uid"], guest.json["uid"]) << login.body;
    EXPECT_EQ(json::GetInt(login.json, "guest"), 0);
    EXPECT_EQ(json::GetString(login.json, "uname"), "Former Guest");
    // The guest's own session still works.
    EXPECT_EQ(f.Post(ServerFixture::WithEnvelope("login-token.php", guestTok)).json["uid"],
              guest.json["uid"]);
    // A registered player's token does not turn a new registration into a takeover.
    const std::string tok = json::GetString(login.json, "tok");
    // The token now belongs to a registered player, so this must create a separate player with its
    // own uid.
    CreateUser(f, "Second Account", "second@example.com", kPassword, tok);
    Activate(f);
    EXPECT_NE(Login(f, "second@example.com").json["uid"], guest.json["uid"]);
}

TEST(Accounts, PasswordResetByLink) {
    ServerFixture f;
    CreateUser(f, "Forgetful One", "forget@example.com");
    Activate(f);
    // A session from before the reset, kept to check at the end that the reset revokes it.
    const std::string oldTok = json::GetString(Login(f, "forget@example.com").json, "tok");

    // Unknown accounts get the same answer and no e-mail.
    const size_t mailsBefore = f.Mails().size();
    const auto unknown = f.Post(ServerFixture::WithEnvelope("password-reset.php", ""),
                                "un=&em=nobody%40example.com");
    // Reports success although nothing matched; only the unchanged number of mails shows the
    // difference.
    EXPECT_EQ(json::GetInt(unknown.json, "success"), 1);
    EXPECT_EQ(f.Mails().size(), mailsBefore);
    // With both fields empty there is nothing to look up, and a plain failure gives nothing away.
    EXPECT_EQ(
        json::GetInt(f.Post(ServerFixture::WithEnvelope("password-reset.php", ""), "un=&em=").json,
                     "fail"),
        1);

    // Here the account is found by player name with the address left empty, so either field is
    // enough.
    const auto asked =
        f.Post(ServerFixture::WithEnvelope("password-reset.php", ""), "un=Forgetful%20One&em=");
    EXPECT_EQ(json::GetInt(asked.json, "success"), 1);
    ASSERT_EQ(f.Mails().size(), mailsBefore + 1);
    const std::string link = f.LastLink();
    ASSERT_NE(link.find("/account/reset?t="), std::string::npos);
    const std::string t = "t=" + ServerFixture::TokenOf(link);
    EXPECT_EQ(f.Page(link).status, 200);
    // A refused form keeps the link usable.
    const auto mismatch = f.Page("/account/reset", t + "&pw=new%20secret%201&pw2=other");
    EXPECT_EQ(mismatch.status, 400);
    EXPECT_NE(mismatch.body.find("do not match"), std::string::npos);
    // The first accepted form spends the link, so the next one fails although its two passwords
    // match.
    EXPECT_EQ(f.Page("/account/reset", t + "&pw=new%20secret%201&pw2=new%20secret%201").status,
              200);
    EXPECT_EQ(f.Page("/account/reset", t + "&pw=third%20one%201&pw2=third%20one%201").status, 400);

    // The reset has three effects: the old password stops working, the new one signs in, and the
    // earlier session token is refused.
    EXPECT_TRUE(json::Has(Login(f, "forget@example.com").json, "fail"));
    EXPECT_TRUE(json::Has(Login(f, "forget@example.com", "new secret 1").json, "tok"));
    EXPECT_TRUE(
        json::Has(f.Post(ServerFixture::WithEnvelope("login-token.php", oldTok)).json, "fail"));
}

TEST(Accounts, LinksRunOut) {
    ServerFixture f;
    CreateUser(f, "Slow Reader", "slow@example.com");
    // Three days are 259200 seconds; one second more puts the link just past its life.
    f.Clock().Advance(3 * 24 * 3600 + 1);
    const std::string link = f.LastLink();
    EXPECT_EQ(f.Page(link).status, 400);
    // The form post is checked as well as the page, since a client could skip the page and post
    // the token directly.
    EXPECT_EQ(f.Page("/account/activate", "t=" + ServerFixture::TokenOf(link)).status, 400);
    // A malformed token gets the same status as an expired one.
    EXPECT_EQ(f.Page("/account/activate?t=nothex").status, 400);
}

TEST(Accounts, NoPasswordOrTokenInTheDatabaseOrLog) {
    ServerFixture f;
    CreateUser(f, "Careful Player", "careful@example.com");
    // Each token is taken as soon as its mail exists, because the reset mail below becomes the
    // newest.
    const std::string activation = ServerFixture::TokenOf(f.LastLink());
    Activate(f);
    const std::string tok = json::GetString(Login(f, "careful@example.com").json, "tok");
    f.Post(ServerFixture::WithEnvelope("password-reset.php", ""), "em=careful%40example.com");
    const std::string reset = ServerFixture::TokenOf(f.LastLink());
    f.Page(f.LastLink());
    // Stopped before the files are read, so that they no longer change.
    f.StopServer();

    // SQLite keeps recent commits in the -wal file until a checkpoint, so the main file alone
    // might miss some rows.
    const std::string db = ReadFile(f.DbPath()) + ReadFile(f.DbPath() + "-wal");
    const std::string log = f.LogText();
    // Finding a password hash proves that the account's data was really read; with empty files the
    // searches below would pass without testing anything.
    ASSERT_NE(db.find("$argon2id$"), std::string::npos);
    for (const std::string& secret : {std::string(kPassword), tok, activation, reset}) {
        // Stops here if an earlier step gave no token, since there would be nothing to search for.
        ASSERT_FALSE(secret.empty());
        EXPECT_EQ(db.find(secret), std::string::npos) << secret;
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    }
}

TEST(Accounts, PlatformCodesAreCheckedAndUsedOnce) {
    ServerFixture f;
    const int64_t now = ServerFixture::kStart;
    // Codes must be signed with the key this server checks against, so it is read from the running
    // server. The checks after it make sure that it is long enough and not the public development
    // key.
    const std::string key = f.Server().Settings().signingKey;
    ASSERT_GE(key.size(), 32u);
    ASSERT_NE(key, platform::kDevelopmentSigningKey);
    // Each call draws a new nonce, so two codes for the same user and expiry still differ.
    auto code = [&](const std::string& user, int64_t expires, std::string_view signingKey) {
        platform::AuthCode c{user, "Platform Pal", expires, platform::AuthCode::NewNonce()};
        return c.Encode(signingKey);
    };
    auto login = [&](const std::string& c) {
        return f.Post(ServerFixture::WithEnvelope("google/login.php?code=" + c, ""));
    };
    const std::string first = code("gp-1", now + 300, key);
    const auto created = login(first);
    EXPECT_EQ(json::GetInt(created.json, "newuser"), 1) << created.body;
    EXPECT_EQ(json::GetString(created.json, "uname"), "Platform Pal");
    EXPECT_EQ(json::GetString(created.json, "tok").size(), 64u);

    // The same code again is refused although it has not expired, while a fresh code for gp-1
    // reaches the same player and is not reported as new.
    EXPECT_TRUE(json::Has(login(first).json, "error"));
    const auto again = login(code("gp-1", now + 300, key));
    EXPECT_EQ(again.json["uid"], created.json["uid"]);
    EXPECT_FALSE(json::Has(again.json, "newuser"));

    // Forged with the public development key, expired, or claiming a life of days.
    for (const auto& bad : {code("gp-1", now + 300, platform::kDevelopmentSigningKey),
                            code("gp-2", now, key), code("gp-2", now + 3 * 24 * 3600, key),
                            code("gp-2", now + 300, "another key entirely"), std::string("xyz")}) {
        // An expiry equal to the present second already counts as expired, and three days ahead is
        // refused even with the right signature.
        const auto r = login(bad);
        EXPECT_TRUE(json::Has(r.json, "error")) << r.body;
        EXPECT_FALSE(json::Has(r.json, "tok"));
    }
    // A second platform user with the same display name gets a generated one.
    const auto other = login(code("gp-3", now + 300, key));
    EXPECT_NE(json::GetString(other.json, "uname"), "Platform Pal");
    EXPECT_NE(other.json["uid"], created.json["uid"]);
    f.StopServer();
    // Searching for the first 20 characters also catches a code that was logged cut short.
    EXPECT_EQ(f.LogText().find(first.substr(0, 20)), std::string::npos);
}

TEST(Accounts, PushTokenNeedsASessionAndAValue) {
    ServerFixture f;
    const std::string tok =
        json::GetString(f.Post(ServerFixture::WithEnvelope("createGuest.php", "")).json, "tok");
    // Switching notifications off with active=0 is as valid a request as switching them on; the
    // token must be present in either case.
    EXPECT_EQ(json::GetInt(f.Post(ServerFixture::WithEnvelope(
                                      "setFirebaseToken.php?ftok=dev-1&active=0", tok))
                               .json,
                           "success"),
              1);
    EXPECT_FALSE(json::Has(
        f.Post(ServerFixture::WithEnvelope("setFirebaseToken.php?ftok=&active=1", tok)).json,
        "success"));
    EXPECT_TRUE(json::Has(
        f.Post(ServerFixture::WithEnvelope("setFirebaseToken.php?ftok=x", "")).json, "sesslost"));
}

TEST(Accounts, DevelopmentAccountOnlyWhenAskedFor) {
    {
        // The inner scope stops this server before the configured one starts.
        ServerFixture plain;
        EXPECT_TRUE(
            json::Has(Login(plain, "dev@marrowind.example", "dev-only-change-me").json, "fail"));
    }
    GameServerConfig config = ServerFixture::Cheap();
    config.settings.devAccountEmail = "dev@marrowind.example";
    config.settings.devAccountPassword = "dev-only-change-me";
    ServerFixture f(config);
    const auto first = Login(f, "dev@marrowind.example", "dev-only-change-me");
    EXPECT_TRUE(json::Has(first.json, "tok")) << first.body;
    // The restart runs on the same database with the same settings, so an equal uid shows that the
    // development account was found again and not created twice.
    f.Restart();
    EXPECT_EQ(Login(f, "dev@marrowind.example", "dev-only-change-me").json["uid"],
              first.json["uid"]);
}

}  // namespace
}  // namespace mw::server
