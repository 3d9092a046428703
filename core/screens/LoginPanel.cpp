/*
 * Takes an e-mail address and a password and passes them to the sign-in screen, which does the
 * actual login. Submit checks only the address, then hides the panel before calling LoginUser.
 * Awake registers the panel and leaves it hidden until Init opens it.
 */
#include "core/screens/LoginPanel.h"

#include <string>

#include "core/GameMessage.h"
#include "core/screens/AuthStartup.h"
#include "core/screens/PanelMotion.h"
#include "core/screens/SignInChecks.h"
#include "engine/controls/TextField.h"
#include "engine/core/GameObject.h"

namespace mw {

LoginPanel* LoginPanel::current = nullptr;
GameObject* LoginPanel::go = nullptr;

void LoginPanel::Awake() {
    current = this;
    go = &Owner();
    Owner().SetActive(false);
}

void LoginPanel::OnDestroy() {
    // Leaves the pointers alone when a newer panel has already taken them over.
    if (current == this) {
        current = nullptr;
        go = nullptr;
    }
}

void LoginPanel::Init() {
    PanelMotion::Open(Owner());
}

void LoginPanel::Close() {
    Owner().SetActive(false);
}

void LoginPanel::Submit() {
    TextField* emailField = email.Get();
    TextField* passwordField = password.Get();
    if (!emailField || !passwordField) {
        return;
    }
    // Phone keyboards like to add a space after a suggested address.
    const std::string address = SignInChecks::Trim(emailField->GetText());
    emailField->SetText(address);
    // A bad address keeps the panel open. The password is not checked here, even when empty.
    if (!SignInChecks::IsEmail(address)) {
        GameMessage::AddMessage(std::string(SignInChecks::kBadEmail), "", "", "OK", {}, "", {},
                                false);
        return;
    }
    const std::string secret = passwordField->GetText();
    Close();
    if (AuthStartup::current) {
        AuthStartup::current->LoginUser(address, secret);
    }
}

}  // namespace mw
