#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/FakeHttpClient.h"
#include "tests/game/signin_client.h"

namespace mw {
namespace {

using testing::SignInClient;
using testing::SignInTempDir;

struct ScreenShape {
    const char* name;
    int width;
    int height;
};
constexpr ScreenShape kShapes[] = {{"phone portrait", 720, 1280}, {"phone landscape", 1280, 720}};

// The four looks of the sign-in scene: the screen itself and each panel open over it.
const std::vector<std::pair<const char*, std::function<void()>>>& States() {
    static const std::vector<std::pair<const char*, std::function<void()>>> states = {
        {"screen", [] {}},
        {"login", [] { LoginPanel::current->Init(); }},
        {"create", [] { CreateAccountPanel::current->Init(); }},
        {"reset", [] { PasswordReset::current->Init(); }},
    };
    return states;
}

// Pictures of the screen and its panels for a look by eye, in screens/ of the test folder.
TEST(SignInLayout, Screenshots) {
    for (const ScreenShape& shape : kShapes) {
        for (const auto& [state, open] : States()) {
            SCOPED_TRACE(std::string(shape.name) + " " + state);
            SignInTempDir dir;
            SignInClient client(std::make_shared<FakeHttpClient>(), dir.Path(), {}, shape.width,
                                shape.height, true);
            client.Launch();
            open();
            const std::string s = state;
            if (s == "login") {
                client.Fill("LoginPanel/Panel/Email", "rex.bolt@example.com");
                client.Fill("LoginPanel/Panel/Password", "greyhound1");
            } else if (s == "create") {
                client.Fill("CreateAccountPanel/Panel/Username", "Rexford Bolt");
                client.Fill("CreateAccountPanel/Panel/Password", "greyhound1");
                client.Fill("CreateAccountPanel/Panel/PasswordConfirm", "greyhound1");
            }
            client.Frames(30);
            client.Screenshot("signin_" + s + "_" + std::to_string(shape.width) + "x" +
                              std::to_string(shape.height));
        }
    }
    // Signing in by the stored token: buttons hidden, a tip on the bottom band.
    SignInTempDir dir;
    {
        GameSettings settings(std::make_shared<DataFolder>(dir.Path()));
        settings.loggedInPlayer = 9;
        settings.authTokenCached = "stored";
        ASSERT_TRUE(settings.Save());
    }
    SignInClient client(std::make_shared<FakeHttpClient>(), dir.Path(), {}, 1280, 720, true);
    client.Launch();
    client.Frames(30);
    client.Screenshot("signin_waiting_1280x720");
}

}  // namespace
}  // namespace mw
