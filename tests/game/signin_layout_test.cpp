#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/screens/LoadingTips.h"
#include "engine/controls/Selectable.h"
#include "engine/core/RectTransform.h"
#include "engine/services/FakeHttpClient.h"
#include "engine/text/TextLayout.h"
#include "tests/game/fit_checks.h"
#include "tests/game/signin_client.h"

namespace mw {
namespace {

using testing::Inside;
using testing::SignInClient;
using testing::SignInTempDir;
using testing::WalkShown;

struct ScreenShape {
    const char* name;
    int width;
    int height;
};
constexpr ScreenShape kShapes[] = {{"phone portrait", 720, 1280},
                                   {"phone landscape", 1280, 720},
                                   {"tall phone", 1080, 2400},
                                   {"tablet", 2048, 1536},
                                   {"desktop", 1920, 1080}};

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

// Every text fits its box and every control stays on the screen, at every window shape.
TEST(SignInLayout, FitsEveryWindowShapeWithoutOverflow) {
    for (const ScreenShape& shape : kShapes) {
        for (const auto& [state, open] : States()) {
            SCOPED_TRACE(std::string(shape.name) + " " + state);
            SignInTempDir dir;
            SignInClient client(std::make_shared<FakeHttpClient>(), dir.Path(), {}, shape.width,
                                shape.height);
            client.Launch();
            open();
            client.Frames(30);
            // The longest tip and a long server text on the lines that show them.
            std::string longest;
            for (std::string_view tip : LoadingTips::All()) {
                longest = tip.size() > longest.size() ? std::string(tip) : longest;
            }
            client.Object("AuthStartup/InfoBar/TipText")->GetComponent<Text>()->SetText(longest);
            client.Object("AuthStartup/InfoBar/StatusText")
                ->GetComponent<Text>()
                ->SetText("Logged in with Google Play Games, connecting to game");
            client.engine().PrepareLayout();
            GameObject* root = client.engine().Find("AuthUI");
            ASSERT_NE(root, nullptr);
            const Rect screen = root->GetRect()->CanvasRect();
            int texts = 0;
            int controls = 0;
            WalkShown(*root, [&](GameObject& o) {
                if (auto* text = o.GetComponent<Text>(); text && !text->GetText().empty()) {
                    const TextLayout* layout = text->Layout();
                    ASSERT_NE(layout, nullptr);
                    EXPECT_FALSE(layout->Overflows()) << o.Path();
                    EXPECT_FALSE(layout->Truncated()) << o.Path();
                    EXPECT_TRUE(Inside(o.GetRect()->CanvasRect(), screen)) << o.Path();
                    ++texts;
                }
                if (o.GetComponent<Selectable>()) {
                    EXPECT_TRUE(Inside(o.GetRect()->CanvasRect(), screen)) << o.Path();
                    ++controls;
                }
            });
            EXPECT_GE(texts, 5);
            EXPECT_GE(controls, 4);
        }
    }
}

// Pictures of the screen and its panels for a look by eye, in screens/ of the test folder.
TEST(SignInLayout, Screenshots) {
    for (const ScreenShape& shape : {kShapes[0], kShapes[1]}) {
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
