#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/RequestForm.h"
#include "core/screens/LoadingTips.h"
#include "core/screens/SignInServices.h"
#include "engine/core/Component.h"
#include "engine/core/Trackable.h"
#include "json/JSONObject.h"

namespace mw {

class GameManager;
class Text;

// The sign-in screen: signs in by the stored session token, by e-mail and password, as a new
// guest or through the platform's game services, then stores the session and opens "Race".
class AuthStartup : public Component {
public:
    static constexpr std::string_view kLoginRefused =
        "Username/password is incorrect or account hasn't been activated yet.  Check your email "
        "to activate.";
    static constexpr std::string_view kServerUnreachable =
        "The game server cannot be reached. Please check your internet connection and try "
        "again.";
    static constexpr std::string_view kPlatformFailed =
        "Failed to authenticate with Google Play Games. Please ensure you are connected to the "
        "internet and have the latest version of Google Play Games installed.";
    static constexpr std::string_view kPlatformFailedAgain =
        "Failed to authenticate with Google Play Games. Sometimes killing the app and reopening "
        "resolves this issue.";
    static constexpr std::string_view kPlatformRefused =
        "Failed to authenticate with Google Play Games. Sometimes retrying can solve this issue.";
    // Seconds the platform client gets to settle before the first sign-in attempt.
    static constexpr float kAuthDelay = 3.0f;

    // The screen of the loaded sign-in scene, or null.
    static AuthStartup* current;
    // The push-notification device token, sent to the server once a race scene starts.
    static std::string firebaseToken;

    // Wired by the scene's builder.
    WeakRef<Text> statusText;
    WeakRef<Text> versionText;
    WeakRef<Text> tipText;
    WeakRef<GameObject> button;  // hidden at start and on a retry
    WeakRef<GameObject> loginButtonGroup;
    WeakRef<GameObject> loginGuest;
    WeakRef<GameObject> loginGoogle;
    WeakRef<GameObject> loginApple;
    WeakRef<GameObject> loginCreate;
    WeakRef<GameObject> loginAccount;

    // Failed platform sign-ins in this screen's life.
    int32_t googleLoginFail = 0;

    explicit AuthStartup(SignInServices services);

    void Init();
    void ShowMenus();
    void HideMenus();
    void LoginWithToken();
    void LoginUser(const std::string& email, const std::string& password);
    void CreateGuest();
    void LoginSuccess(const JSONObject& result);

    void InitGoogleLogin();
    // The alternative platform sign-in is not offered.
    void InitAppleLogin() {}
    void TryAuth();
    void ProcessAuthentication(bool success, const std::string& message);
    void HandleServerAuthCode(const std::string& authCode);
    void GoogleAuthenticated(const JSONObject& result);
    // RETRY of the platform failure box: a fresh code from the platform.
    void ClickButton();

    void DisplayTip();
    std::string StatusLine() const;

    // The box of a sign-in request that got no answer: RETRY runs `retry`, OK closes.
    static void ServerUnreachable(std::function<void()> retry);

    const SignInServices& Services() const { return services_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // A sign-in road's request, modal: its reply signs in, no reply brings the roads back.
    void RequestLogin(GameManager& gm, const std::string& script, std::optional<RequestForm> form);
    // The request of a road got no answer: the roads come back, with a box offering RETRY.
    void RequestFailed(const std::string& script, const std::optional<RequestForm>& form);
    void RequestPlatformLogin(const std::string& code);
    // The platform failure box; `text` is used unless this is the second failure.
    void PlatformFailure(bool offerRetry, std::string_view text);
    // Signed in: the session kept for the next launch, then the race scene.
    void Complete(std::string sessionToken);
    void SetStatus(std::string_view text);
    void HideTip();
    void ShowPlatformButton(bool show);
    bool Event(std::string_view name, const JSONObject& fields = JSONObject::object());

    SignInServices services_;
    LoadingTips tips_;
};

}  // namespace mw
