/*
 * Runs the sign-in screen from start-up to the race scene. A stored token, a password or a new
 * guest goes through RequestLogin to LoginSuccess, while platform sign-in first obtains a code and
 * ends in GoogleAuthenticated. Both roads meet in Complete, which stores the session and loads the
 * race, though ProcessAuthentication can also open the race from a saved player. Failures bring
 * the buttons back, mostly with a box whose RETRY repeats the request or asks the platform for a
 * new code. The steps are linked by callbacks, with googleLoginFail and the game settings as
 * shared state.
 */
#include "core/screens/AuthStartup.h"

#include <utility>

#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/GameSettings.h"
#include "core/Player.h"
#include "core/RequestForm.h"
#include "core/SceneNames.h"
#include "core/Utils.h"
#include "core/screens/PushNotificationHookup.h"
#include "core/screens/SignInServicePump.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "engine/services/Analytics.h"
#include "engine/services/GameServicesSignIn.h"
#include "engine/tween/TweenManager.h"
#include "ui/ShowRef.h"

namespace mw {

AuthStartup* AuthStartup::current = nullptr;
std::string AuthStartup::firebaseToken;

namespace {

// Named because RequestFailed compares against it: the guest road shows no tip, so its retry shows
// none either.
constexpr std::string_view kGuestScript = "createGuest.php";

}  // namespace

// tips_ takes the seed from the member, because the parameter has been moved from by then. This
// relies on services_ being declared ahead of tips_ in the class.
AuthStartup::AuthStartup(SignInServices services)
    : services_(std::move(services)), tips_(services_.tipSeed) {}

void AuthStartup::Awake() {
    current = this;
}

void AuthStartup::Start() {
    current = this;
    ShowRef(button, false);
    if (services_.push) {
        PushNotificationHookup::Start(*services_.push);
    }
    // The pump is attached to the game manager's object, so it is not tied to this screen's
    // object.
    if (GameManager::instance && (services_.push || services_.gameServices)) {
        SignInServicePump::EnsureOn(GameManager::instance->Owner(), services_.push,
                                    services_.gameServices);
    }
    // This switches on the direct children, the RETRY button among them, so the button has to be
    // hidden again afterwards. The sign-in buttons sit deeper, inside the card, and stay hidden
    // until Init decides what to show.
    for (size_t i = 0; i < Owner().ChildCount(); ++i) {
        Owner().Child(i)->SetActive(true);
    }
    ShowRef(loginButtonGroup, false);
    ShowRef(loginGoogle, false);
    ShowRef(loginApple, false);
    ShowRef(button, false);
    Utils::Log("Auth Init");
    Init();
}

void AuthStartup::OnDestroy() {
    // A newer screen may already have registered itself, and its pointer must survive the old
    // one's destruction.
    if (current == this) {
        current = nullptr;
    }
}

void AuthStartup::Init() {
    SetStatus("");
    if (Text* version = versionText.Get()) {
        version->SetText("v" + services_.appVersion);
    }
    GameManager* gm = GameManager::instance;
    if (!gm || !gm->gameSettings || gm->gameSettings->authTokenCached.empty()) {
        ShowMenus();
        return;
    }
    Utils::Log("We are still logged in");
    LoginWithToken();
    ShowRef(loginGuest, false);
}

void AuthStartup::ShowMenus() {
    if (Text* tip = tipText.Get()) {
        tip->SetText("");
    }
    ShowRef(loginButtonGroup, true);
    ShowPlatformButton(true);
    const GameManager* gm = GameManager::instance;
    // -1 marks a player who logged out and hides the guest button. Any other value, 0 for example,
    // or missing settings shows it.
    if (gm && gm->gameSettings && gm->gameSettings->loggedInPlayer == -1) {
        ShowRef(loginGuest, false);
        Utils::Log("Player logged out");
    } else {
        ShowRef(loginGuest, true);
        Utils::Log("No previous logins");
    }
}

void AuthStartup::HideMenus() {
    ShowRef(loginButtonGroup, false);
    ShowPlatformButton(false);
}

void AuthStartup::ShowPlatformButton(bool show) {
    // Without the platform's game services the button has nothing to do.
    ShowRef(loginGoogle, show && services_.gameServices != nullptr);
}

void AuthStartup::LoginWithToken() {
    GameManager* gm = GameManager::instance;
    if (!gm || !gm->player || !gm->gameSettings) {
        return;
    }
    DisplayTip();
    HideMenus();
    // Load brings in the token of the player file, so the cached token has to be written after it.
    gm->player->Load();
    gm->player->auth_token = gm->gameSettings->authTokenCached;
    RequestLogin(*gm, "login-token.php", std::nullopt);
}

void AuthStartup::LoginUser(const std::string& email, const std::string& password) {
    GameManager* gm = GameManager::instance;
    if (!gm) {
        return;
    }
    DisplayTip();
    HideMenus();
    RequestForm form;
    form.AddField("un", email);
    form.AddField("pw", password);
    RequestLogin(*gm, "login-password.php", std::move(form));
}

void AuthStartup::CreateGuest() {
    GameManager* gm = GameManager::instance;
    if (!gm) {
        return;
    }
    HideMenus();
    RequestLogin(*gm, std::string(kGuestScript), std::nullopt);
}

void AuthStartup::RequestLogin(GameManager& gm, const std::string& script,
                               std::optional<RequestForm> form) {
    // The failure handler keeps its own copy of the script and form, so RETRY can send the same
    // request without asking the player again. The form is passed on without std::move because
    // arguments are evaluated in no fixed order, and a move could empty it before the capture.
    gm.RequestAPI(
        *this, script, [this](const JSONObject& result) { LoginSuccess(result); },
        [this, script, form] { RequestFailed(script, form); }, true, form, false);
}

void AuthStartup::RequestFailed(const std::string& script, const std::optional<RequestForm>& form) {
    if (Text* tip = tipText.Get()) {
        tip->SetText("");
    }
    // The buttons return before the box opens, so OK needs no handler of its own.
    ShowMenus();
    // RETRY sends the same road again; OK leaves the player to pick another one.
    WeakRef<AuthStartup> self(this);
    ServerUnreachable([self, script, form] {
        AuthStartup* a = self.Get();
        GameManager* gm = GameManager::instance;
        if (!a || !gm) {
            return;
        }
        if (script != kGuestScript) {
            a->DisplayTip();
        }
        a->HideMenus();
        a->RequestLogin(*gm, script, form);
    });
}

void AuthStartup::ServerUnreachable(std::function<void()> retry) {
    GameMessage::AddMessage(std::string(kServerUnreachable), "", "", "RETRY", std::move(retry),
                            "OK", {}, false);
}

// Refusals arrive here too, so the menus come back before the reply is examined and each early
// return leaves the player a way to sign in.
void AuthStartup::LoginSuccess(const JSONObject& result) {
    if (Text* tip = tipText.Get()) {
        tip->SetText("");
    }
    ShowMenus();
    // Only an object is an answer; anything else signs nobody in.
    if (!result.is_object()) {
        return;
    }
    if (json::Has(result, "newuser")) {
        Event("NewPlayer");
    }
    if (json::Has(result, "fail")) {
        // A refusal that carries the server's own words (a wait after too many tries) has
        // already told the player why; the generic text would contradict it.
        const JSONObject* messages = json::Find(result, "messages");
        if (!messages || !messages->is_array() || messages->empty()) {
            GameMessage::AddNotice(std::string(kLoginRefused));
        }
        return;
    }
    GameManager* gm = GameManager::instance;
    if (!gm || !gm->player) {
        return;
    }
    // The token comes from the player object, not from the reply as on the platform road. Complete
    // takes it by value because it reloads the player, which would overwrite a token held by
    // reference.
    Complete(gm->player->auth_token);
}

// Both callers check the game manager and the player beforehand, as neither is tested here.
void AuthStartup::Complete(std::string sessionToken) {
    GameManager* gm = GameManager::instance;
    Player& player = *gm->player;
    // The player file holds the token of its last save, which may be an older session than
    // the one just opened.
    player.Load();
    player.auth_token = sessionToken;
    if (gm->gameSettings) {
        gm->gameSettings->loggedInPlayer = player.uid;
        // An empty token leaves the cached one in place.
        if (!sessionToken.empty()) {
            gm->gameSettings->authTokenCached = sessionToken;
        }
        gm->gameSettings->Save();
    }
    Owner().SetActive(false);
    GetEngine().LoadScene(SceneNames::kRace);
}

void AuthStartup::InitGoogleLogin() {
    if (!services_.gameServices) {
        return;
    }
    HideMenus();
    DisplayTip();
    services_.gameServices->Activate();
    Utils::Log("DELAYING AUTH");
    WeakRef<AuthStartup> self(this);
    // The platform client gets kAuthDelay, 3 seconds, between Activate and TryAuth. The weak
    // reference covers a screen destroyed in the meantime.
    GetEngine().Tweens().DelayedCall(Owner().Id(), "TryAuth", kAuthDelay, [self] {
        if (AuthStartup* a = self.Get()) {
            a->TryAuth();
        }
    });
}

void AuthStartup::TryAuth() {
    Utils::Log("Trying to auth");
    GameServicesSignIn* platform = services_.gameServices.get();
    if (!platform) {
        return;
    }
    // Being signed in is not enough: with an empty code the interactive Authenticate step still
    // runs.
    const std::string code = platform->IsSignedIn() ? platform->ServerAuthCode() : std::string();
    if (!code.empty()) {
        SetStatus("Logging in");
        RequestPlatformLogin(code);
        return;
    }
    SetStatus("Logging into google play games");
    WeakRef<AuthStartup> self(this);
    platform->Authenticate([self](bool success, const std::string& message) {
        if (AuthStartup* a = self.Get()) {
            a->ProcessAuthentication(success, message);
        }
    });
}

void AuthStartup::ProcessAuthentication(bool success, const std::string& message) {
    GameServicesSignIn* platform = services_.gameServices.get();
    // googleLoginFail is read here before PlatformFailure raises it, so 1 means exactly one
    // earlier failure, whichever step it came from.
    if (!success) {
        JSONObject fields = JSONObject::object();
        fields["message"] = message;
        Event("AuthResultFail", fields);
        Utils::Log("Failed to authenticate");
        // A refused interactive sign-in offers RETRY only the second time.
        PlatformFailure(googleLoginFail == 1, kPlatformFailed);
        return;
    }
    const std::string code = platform ? platform->ServerAuthCode() : std::string();
    if (!code.empty()) {
        // The code itself is a secret and stays out of the log.
        Utils::Log("Authenticated, checking achievements");
        HandleServerAuthCode(code);
        return;
    }
    GameManager* gm = GameManager::instance;
    const int64_t lastPlayer =
        gm && gm->gameSettings ? gm->gameSettings->loggedInPlayer : int64_t{0};
    Utils::Log("No AuthCode " + std::to_string(lastPlayer));
    // A positive id implies that the game manager and its settings exist, so they are not tested
    // again below. An id of 42 would resume the saved player without a server request here, while
    // 0 and -1 go to the retry box.
    if (lastPlayer > 0) {
        Event("NoAuthCodeLoggingInExisting");
        Utils::Log("Using currently logged in user");
        if (gm->player && gm->player->Load()) {
            if (!gm->gameSettings->authTokenCached.empty()) {
                gm->player->auth_token = gm->gameSettings->authTokenCached;
            }
            Owner().SetActive(false);
            GetEngine().LoadScene(SceneNames::kRace);
        } else {
            HandleServerAuthCode("");
        }
        return;
    }
    Event("NoAuthCodeShowingRetry");
    PlatformFailure(true, kPlatformFailed);
}

// Serves both the interactive sign-in and RETRY. An empty code counts as a platform failure, and
// ProcessAuthentication passes one on purpose when the saved player cannot be loaded.
void AuthStartup::HandleServerAuthCode(const std::string& authCode) {
    if (authCode.empty()) {
        PlatformFailure(true, kPlatformFailed);
        Event("FailedGoogleAuth");
        return;
    }
    SetStatus("Logged in with Google Play Games, connecting to game");
    RequestPlatformLogin(authCode);
}

void AuthStartup::RequestPlatformLogin(const std::string& code) {
    GameManager* gm = GameManager::instance;
    if (!gm) {
        return;
    }
    // The code travels in the query string, where characters such as + or & would change its
    // meaning, so it is encoded.
    gm->RequestAPI(
        *this, "google/login.php?code=" + RequestForm::EncodeComponent(code),
        [this](const JSONObject& result) { GoogleAuthenticated(result); },
        // No answer at all: the same box as a refused code, so the player can try again.
        [this] {
            SetStatus("Problem authenticating");
            PlatformFailure(true, kPlatformFailed);
        },
        false, std::nullopt, false);
}

// A usable reply carries a non-empty "tok". Otherwise the "error" text, or a generic one in its
// absence, goes to analytics and the status line, and the failure box opens.
void AuthStartup::GoogleAuthenticated(const JSONObject& result) {
    const std::string token = json::GetString(result, "tok");
    if (!json::Has(result, "tok") || token.empty()) {
        JSONObject fields = JSONObject::object();
        if (json::Has(result, "error")) {
            const std::string error = json::GetString(result, "error");
            fields["message"] = error;
            Event("UserCreationError", fields);
            SetStatus(error);
        } else {
            fields["message"] = "Unknown";
            Event("UserCreationError", fields);
            SetStatus("Problem authenticating");
        }
        PlatformFailure(true, kPlatformRefused);
        return;
    }
    if (json::Has(result, "newuser")) {
        Event("NewPlayer");
        SetStatus("Created new player");
    }
    const bool sent = Event("PlayerLogin");
    Utils::Log(std::string("PlayerLogin ") + (sent ? "True" : "False"));
    if (GameManager::instance && GameManager::instance->player) {
        Complete(token);
    }
}

void AuthStartup::PlatformFailure(bool offerRetry, std::string_view text) {
    // The old count picks the text. On the first failure `before` is 0 and the box shows `text`;
    // on the second it is 1 and the box suggests reopening the app; from the third on `text`
    // returns. Nothing in these methods resets the count.
    const int32_t before = googleLoginFail++;
    const std::string body(before == 1 ? kPlatformFailedAgain : text);
    if (offerRetry) {
        WeakRef<AuthStartup> self(this);
        GameMessage::AddMessage(
            body, "", "", "RETRY",
            [self] {
                if (AuthStartup* a = self.Get()) {
                    a->ClickButton();
                }
            },
            "OK", {}, false);
    } else {
        GameMessage::AddMessage(body, "", "", "OK", {}, "", {}, false);
    }
    if (services_.gameServices) {
        services_.gameServices->SignOut();
    }
    HideTip();
    // Unlike ShowMenus, this leaves the guest button's own state as it was.
    ShowRef(loginButtonGroup, true);
    ShowPlatformButton(true);
}

// Asks the platform for a code directly, without Activate, the delay or Authenticate. The failure
// box's RETRY and the scene's own button both lead here.
void AuthStartup::ClickButton() {
    DisplayTip();
    HideMenus();
    SetStatus("Retrying login to Google Play Games");
    ShowRef(button, false);
    if (!services_.gameServices) {
        return;
    }
    WeakRef<AuthStartup> self(this);
    services_.gameServices->RequestServerAuthCode(true, [self](const std::string& code) {
        if (AuthStartup* a = self.Get()) {
            a->HandleServerAuthCode(code);
        }
    });
}

void AuthStartup::DisplayTip() {
    if (Text* tip = tipText.Get()) {
        tip->SetText(std::string(tips_.Pick()));
        // HideTip switches the object off, so setting the text alone would not bring the tip back.
        tip->Owner().SetActive(true);
    }
}

void AuthStartup::HideTip() {
    if (Text* tip = tipText.Get()) {
        tip->Owner().SetActive(false);
    }
}

void AuthStartup::SetStatus(std::string_view text) {
    if (Text* status = statusText.Get()) {
        status->SetText(std::string(text));
    }
}

std::string AuthStartup::StatusLine() const {
    const Text* status = statusText.Get();
    return status ? status->GetText() : std::string();
}

bool AuthStartup::Event(std::string_view name, const JSONObject& fields) {
    // Without analytics the name goes to the log, the fields are dropped and the caller gets
    // false.
    if (!services_.analytics) {
        Utils::Log("Analytics " + std::string(name));
        return false;
    }
    return services_.analytics->Event(name, fields);
}

}  // namespace mw
