/*
 * Sends a password reset request for a player name, an e-mail address or both. Submit trims the
 * two fields, runs Check and posts them, and ResetReturn handles the reply: a refusal is shown
 * with the panel still open, while success closes it and leads back to the login panel. Like the
 * other sign-in panels it registers itself in Awake and stays hidden until Init.
 */
#include "core/screens/PasswordReset.h"

#include <string>
#include <utility>

#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/RequestForm.h"
#include "core/screens/AuthStartup.h"
#include "core/screens/LoginPanel.h"
#include "core/screens/PanelMotion.h"
#include "core/screens/SignInChecks.h"
#include "engine/controls/TextField.h"
#include "engine/core/GameObject.h"

namespace mw {

PasswordReset* PasswordReset::current = nullptr;
GameObject* PasswordReset::gameObject = nullptr;

void PasswordReset::Awake() {
    current = this;
    gameObject = &Owner();
    Owner().SetActive(false);
}

void PasswordReset::OnDestroy() {
    // Only the registered instance clears the pointers, so destroying an old panel cannot
    // unregister its successor.
    if (current == this) {
        current = nullptr;
        gameObject = nullptr;
    }
}

void PasswordReset::Init() {
    PanelMotion::Open(Owner());
}

void PasswordReset::Close() {
    Owner().SetActive(false);
}

std::optional<std::string_view> PasswordReset::Check(std::string_view name,
                                                     std::string_view address) {
    const size_t length = SignInChecks::Length(name);
    // Length zero means the name was not given and passes, while one character up to one below the
    // minimum is refused.
    if (length > 0 && length < SignInChecks::kMinNameLength) {
        return SignInChecks::kNameTooShort;
    }
    if (!address.empty() && !SignInChecks::IsEmail(address)) {
        return SignInChecks::kBadEmail;
    }
    return std::nullopt;
}

void PasswordReset::Submit() {
    TextField* nameField = username.Get();
    TextField* emailField = email.Get();
    if (!nameField || !emailField) {
        return;
    }
    const std::string name = SignInChecks::Trim(nameField->GetText());
    const std::string address = SignInChecks::Trim(emailField->GetText());
    // The trimmed text goes back into the fields before the check, so a refused entry is shown as
    // it was judged.
    nameField->SetText(name);
    emailField->SetText(address);
    if (const auto problem = Check(name, address)) {
        GameMessage::AddNotice(std::string(*problem));
        return;
    }
    GameManager* gm = GameManager::instance;
    if (!gm) {
        return;
    }
    RequestForm form;
    // Both fields are sent each time, an entry left out as an empty string.
    form.AddField("un", name);
    form.AddField("em", address);
    gm->RequestAPI(
        *this, "password-reset.php", [this](const JSONObject& result) { ResetReturn(result); },
        // No answer: RETRY submits the panel's entries again.
        [this] {
            // The retry may come after the panel was destroyed, hence the weak reference instead
            // of a captured this.
            AuthStartup::ServerUnreachable([self = WeakRef<PasswordReset>(this)] {
                if (PasswordReset* panel = self.Get()) {
                    panel->Submit();
                }
            });
        },
        true, std::move(form), false);
}

void PasswordReset::ResetReturn(const JSONObject& result) {
    // Only an object is an answer.
    if (!result.is_object()) {
        return;
    }
    if (json::Has(result, "fail")) {
        GameMessage::AddNotice(json::GetString(result, "failMessage"));
        return;
    }
    GameMessage::AddNotice(std::string(kSent));
    Close();
    // Without a login panel the notice is all the player gets.
    if (LoginPanel::current) {
        LoginPanel::current->Init();
    }
}

}  // namespace mw
