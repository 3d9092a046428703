#pragma once

#include "core/screens/SignInServices.h"

namespace mw {

class AuthStartup;
class Engine;
class GameObject;

// Builds the sign-in scene's interface: the backdrop, the card with the game's name and the
// sign-in buttons, the tip, status and version lines, and the three panels (e-mail sign-in,
// new account, password reset), each wired to its component. The scene's message box and
// loading overlay come from the scene builder.
//
// Object names the scripted runs and tests click: "LoginAccount", "LoginCreate",
// "LoginGuest", "LoginGoogle", "LoginPanel/Panel/Email", "LoginPanel/Panel/Submit",
// "CreateAccountPanel/Panel/Username", ... (see the builders).
class AuthScreen {
public:
    // Lays the canvas "AuthUI" into the loaded scene; returns the screen component.
    static AuthStartup* Build(Engine& engine, SignInServices services);

    // The new-account panel; the race scene has one too, for a guest registering from the
    // settings.
    static void BuildCreateAccountPanel(GameObject& canvas);

private:
    static void BuildLoginPanel(GameObject& canvas);
    static void BuildPasswordReset(GameObject& canvas);
};

}  // namespace mw
