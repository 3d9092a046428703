/*
 * Tests running the application at two levels. Most tests build an Application in the process, let
 * RunApp register a small button scene and run it with scripted arguments, then read the exit
 * code, the captured output and the engine, which is still available after Run returns. The
 * ClientProcess tests start the built executable through a shell and judge it by exit code,
 * printed text and files. Failures are expected to give a particular exit code and to name the
 * offending argument or path.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "engine/input/PointerHandlers.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

// Records the clicks that reach its object and the engine time of the latest one; a lastTime of -1
// means no click has arrived.
class Counter : public Component, public PointerClickHandler {
public:
    int clicks = 0;
    double lastTime = -1;
    void OnPointerClick(const PointerEventData&) override {
        ++clicks;
        lastTime = GetEngine().GetTime().time;
    }
};

// A scene with one 200x100 button in the middle of the screen.
void ButtonScene(Engine& engine) {
    Canvas* canvas = engine.CreateCanvas("Canvas");
    GameObject* b = canvas->Owner().CreateUIChild("Button");
    b->GetRect()->Place({0.5f, 0.5f}, {0, 0}, {200, 100});
    b->AddComponent<UIImage>();
    b->AddComponent<Counter>();
    // This object exists but is switched off, so a scripted click on Canvas/Hidden fails for a
    // different reason than a click on a name that is not there.
    GameObject* hidden = canvas->Owner().CreateUIChild("Hidden");
    hidden->AddComponent<Counter>();
    hidden->SetActive(false);
}

// The scene has to be registered and chosen before Run, which returns only when the scripted run
// has ended or failed.
int RunApp(Application& app, std::vector<std::string> args) {
    app.RegisterScene("Buttons", ButtonScene);
    app.SetStartScene("Buttons");
    return app.Run(args);
}

TEST(ApplicationRun, ScriptedClicksLandAtTheirTime) {
    Application app("Engine test", "engine-test");
    // The same button is named once by its bare name and once by its path, so both clicks add to
    // one Counter.
    ASSERT_EQ(RunApp(app, {"--no-draw", "--seconds", "1", "--click", "Button@0.5", "--click",
                           "Canvas/Button@0.75"}),
              Application::kExitOk);
    auto* counter = app.GetEngine()->Find("Button")->GetComponent<Counter>();
    EXPECT_EQ(counter->clicks, 2);
    // At 60 frames a second, 45 frames bring the clock to 0.75. The click goes out in the next
    // frame, whose time is 46/60, about 0.767.
    EXPECT_NEAR(counter->lastTime, 0.75 + 1.0 / 60,
                1e-6);  // dispatched in the frame that starts at T
    EXPECT_EQ(app.GetEngine()->GetTime().frameCount, 60u);
}

TEST(ApplicationRun, ClickOnAMissingOrInactiveObjectFails) {
    struct Case {
        const char* click;
        const char* name;
        // At 60 frames a second, 0.2 s is 12 frames and 0.1 s is 6. A run that carried on after
        // the failed click would reach 60.
        uint64_t frames;  // the run stops at the click's time
    } cases[] = {{"Nope@0.2", "'Nope'", 12}, {"Canvas/Hidden@0.1", "'Canvas/Hidden'", 6}};
    for (const Case& c : cases) {
        Application app("Engine test", "engine-test");
        // Capturing starts just before the run and is collected right after it, because gtest
        // allows only one stderr capture at a time and the checks below should print normally.
        testing::internal::CaptureStderr();
        int rc = RunApp(app, {"--no-draw", "--seconds", "1", "--click", c.click});
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(rc, Application::kExitScript) << c.click;
        EXPECT_NE(err.find(c.name), std::string::npos) << err;
        // Exactly one newline means the failure was reported as a single line.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(app.GetEngine()->GetTime().frameCount, c.frames) << c.click;
    }
}

TEST(ApplicationRun, MissingFontAndBadCommandLineFailCleanly) {
    {
        // Each block has its own Application, destroyed before the next one is built, so no
        // settings carry over between the cases.
        Application app("Engine test", "engine-test");
        FontPaths paths;
        paths.regular = "/nonexistent/font.ttf";
        app.SetFontPaths(paths);
        testing::internal::CaptureStderr();
        // The font is required even when nothing is drawn and the run length is 0, so the missing
        // file stops the start.
        EXPECT_EQ(RunApp(app, {"--no-draw", "--seconds", "0"}), Application::kExitStartup);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("/nonexistent/font.ttf"),
                  std::string::npos);
    }
    {
        Application app("Engine test", "engine-test");
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunApp(app, {"--size", "big"}), Application::kExitUsage);
        EXPECT_NE(testing::internal::GetCapturedStderr().find("--size"), std::string::npos);
    }
    {
        Application app("Engine test", "engine-test");  // nothing registered: says so and succeeds
        testing::internal::CaptureStdout();
        // There is no --seconds here, yet Run returns, because without a scene there is nothing to
        // keep running.
        EXPECT_EQ(app.Run(std::vector<std::string>{"--no-draw"}), Application::kExitOk);
        EXPECT_NE(testing::internal::GetCapturedStdout().find("--engine-demo"), std::string::npos);
    }
}

TEST(ApplicationRun, UnwritableScreenshotFails) {
    Application app("Engine test", "engine-test");
    testing::internal::CaptureStderr();
    // Uses --headless because the parser rejects a screenshot together with --no-draw. The shot at
    // 0.05 falls inside the 0.1 second run, so it is really attempted.
    int rc = RunApp(app, {"--headless", "--size", "320x240", "--seconds", "0.1", "--screenshot",
                          "0.05:/nonexistent/dir/shot.png"});
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(rc, Application::kExitScreenshot);
    EXPECT_NE(err.find("/nonexistent/dir/shot.png"), std::string::npos) << err;
}

// The real executable: the demo draws headless and a bad click is a one-line error.
std::string RunClient(const std::string& args, int& rc) {
    // Error output is merged into standard output, so callers can search one string for either.
    // The arguments go to the shell as they are, which splits them at spaces.
    std::string cmd = std::string(MARROWIND_CLIENT_EXE) + " " + args + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 512> buf{};
    // Reads until fread returns 0, so all output is drained before the wait in pclose and the
    // child cannot block on a full pipe.
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe.get())) {
        out.append(buf.data(), n);
    }
    // Ownership is released so that pclose runs once, here, where its status is needed; the
    // deleter covers only an early exit from the function.
    int status = pclose(pipe.release());
    // Anything but a normal exit becomes -1, which cannot be mistaken for an exit code, as those
    // run from 0 to 255.
    rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

TEST(ClientProcess, DemoScreenshotAndClickOnTheButton) {
    // The process id in the name keeps test processes running side by side out of each other's
    // folders.
    fs::path dir = fs::temp_directory_path() / ("mw_core_" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path shot = dir / "demo.png";
    int rc = 0;
    // The screenshot time equals the run length, so this also covers a shot due at the very end of
    // the run.
    std::string out = RunClient(
        "--engine-demo --headless --seconds 0.5 --click DemoButton@0.2 "
        "--screenshot 0.5:" +
            shot.string(),
        rc);
    EXPECT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("demo button clicked"), std::string::npos) << out;
    ASSERT_TRUE(fs::exists(shot));
    std::ifstream png(shot, std::ios::binary);
    char sig[8] = {};
    png.read(sig, 8);
    // A PNG file begins with one non-text byte followed by the letters PNG, hence the offset of 1.
    // An empty file would leave zeros in the buffer and fail.
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");

    out = RunClient("--engine-demo --no-draw --seconds 1 --click NoSuchThing@0.5", rc);
    EXPECT_NE(rc, 0);
    EXPECT_NE(out.find("NoSuchThing"), std::string::npos) << out;
    fs::remove_all(dir);
}

// A bad option is exit 2, a data folder the game cannot use a start-up failure (3); both say
// what was wrong on one line.
TEST(ClientProcess, BadServerAndUnusableDataFolderStopTheStart) {
    fs::path dir = fs::temp_directory_path() / ("mw_start_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "not-a-folder";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // client is started.
    std::ofstream(file) << "x";
    struct Case {
        std::string args;
        int rc;
        std::string says;
    };
    // The data folder fails in two ways: the path is itself a regular file, or it lies below one,
    // where no folder can be created.
    const std::vector<Case> cases = {
        {"--server notaurl", Application::kExitUsage, "notaurl"},
        {"--data-dir " + file.string(), Application::kExitStartup, file.string()},
        {"--data-dir " + (file / "below").string(), Application::kExitStartup, "below"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        int rc = 0;
        // The short run length makes a client that starts despite the bad argument end by itself
        // instead of hanging the test.
        const std::string out = RunClient("--no-draw --seconds 0.1 " + c.args, rc);
        EXPECT_EQ(rc, c.rc) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace mw
