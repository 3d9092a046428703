/*
 * Collects a new player's entries, checks them on the device and asks the server to create the
 * account. Submit trims the four text fields and runs Check, and a request leaves only when
 * nothing fails. The reply goes to CreateReturn, which either shows the server's failure text and
 * leaves the panel open, or closes it and opens the login panel. Awake registers the panel in the
 * static pointers and hides it until Init is called.
 */
#include "core/screens/CreateAccountPanel.h"

#include <utility>

#include "core/GameManager.h"
#include "core/GameMessage.h"
#include "core/RequestForm.h"
#include "core/screens/AuthStartup.h"
#include "core/screens/LoginPanel.h"
#include "core/screens/PanelMotion.h"
#include "core/screens/SignInChecks.h"
#include "engine/controls/TextField.h"
#include "engine/controls/Toggle.h"
#include "engine/core/GameObject.h"

namespace mw {

CreateAccountPanel* CreateAccountPanel::current = nullptr;
GameObject* CreateAccountPanel::go = nullptr;

namespace {

// Trims the field's text, writes it back and returns it.
std::string TrimField(TextField& field) {
    std::string text = SignInChecks::Trim(field.GetText());
    field.SetText(text);
    return text;
}

}  // namespace

void CreateAccountPanel::Awake() {
    current = this;
    go = &Owner();
    Owner().SetActive(false);
}

void CreateAccountPanel::OnDestroy() {
    // A second instance may have registered itself in its own Awake. Its pointers must survive, so
    // only the panel still registered clears them.
    if (current == this) {
        current = nullptr;
        go = nullptr;
    }
}

void CreateAccountPanel::Init() {
    PanelMotion::Open(Owner());
}

void CreateAccountPanel::Close() {
    Owner().SetActive(false);
}

// The checks run in order and the first failure is the one reported: a too short name together
// with differing passwords yields only the name message.
std::optional<std::string_view> CreateAccountPanel::Check(std::string_view name,
                                                          std::string_view pw,
                                                          std::string_view confirm,
                                                          std::string_view address) {
    if (SignInChecks::Length(name) < SignInChecks::kMinNameLength) {
        return SignInChecks::kNameTooShort;
    }
    if (SignInChecks::Length(pw) < SignInChecks::kMinPasswordLength) {
        return SignInChecks::kPasswordTooShort;
    }
    if (pw != confirm) {
        return SignInChecks::kPasswordsDiffer;
    }
    if (!SignInChecks::IsEmail(address)) {
        return SignInChecks::kBadEmail;
    }
    return std::nullopt;
}

void CreateAccountPanel::Submit() {
    TextField* nameField = username.Get();
    TextField* pwField = password.Get();
    TextField* confirmField = passwordConfirm.Get();
    TextField* emailField = email.Get();
    if (!nameField || !pwField || !confirmField || !emailField) {
        return;
    }
    // Every field is written back trimmed before the checks, so after a refusal the player sees
    // the very text that was judged.
    const std::string name = TrimField(*nameField);
    const std::string pw = TrimField(*pwField);
    const std::string confirm = TrimField(*confirmField);
    const std::string address = TrimField(*emailField);
    if (const auto problem = Check(name, pw, confirm, address)) {
        GameMessage::AddNotice(std::string(*problem));
        return;
    }
    GameManager* gm = GameManager::instance;
    if (!gm) {
        return;
    }
    RequestForm form;
    form.AddField("pw", pw);
    form.AddField("un", name);
    form.AddField("em", address);
    // A missing toggle counts as unticked, so the server still gets the field, as "0".
    const Toggle* box = subscriber.Get();
    form.AddField("sub", box && box->IsOn() ? "1" : "0");
    gm->RequestAPI(
        *this, "createUser.php", [this](const JSONObject& result) { CreateReturn(result); },
        // No answer: RETRY submits the panel's entries again.
        [this] {
            // The retry can be pressed after the panel is gone, so it holds a weak reference and
            // does nothing then.
            AuthStartup::ServerUnreachable([self = WeakRef<CreateAccountPanel>(this)] {
                if (CreateAccountPanel* panel = self.Get()) {
                    panel->Submit();
                }
            });
        },
        true, std::move(form), false);
}

void CreateAccountPanel::CreateReturn(const JSONObject& result) {
    // Only an object is an answer.
    if (!result.is_object()) {
        return;
    }
    // A refusal leaves the panel and its entries in place for another try.
    if (json::Has(result, "fail")) {
        GameMessage::AddNotice(json::GetString(result, "failMessage"));
        return;
    }
    GameMessage::AddNotice(std::string(kCreated));
    Close();
    if (LoginPanel::current) {
        LoginPanel::current->Init();
    }
}

}  // namespace mw
