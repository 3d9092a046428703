#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Vec2.h"
#include "engine/services/PlatformServiceOptions.h"
#include "engine/text/FontLibrary.h"

namespace mw {

class Engine;
class GameObject;
class Renderer;

// The game's process: parses the command line, picks the backend (a window, headless
// with software drawing, or headless without drawing), makes the engine, loads the start
// scene and runs frames at a fixed 60 per second with the scripted clicks and screenshots.
//
// The game layer registers its scenes and its start scene before Run:
//   Application app("Marrowind", "marrowind");
//   app.RegisterScene("Auth", BuildAuth);
//   app.SetStartScene("_preload");
//   return app.Run(argc, argv);
class Application {
public:
    // Exit codes of Run.
    static constexpr int kExitOk = 0;
    static constexpr int kExitUsage = 2;       // bad command line
    static constexpr int kExitStartup = 3;     // no backend, fonts or start scene
    static constexpr int kExitScript = 4;      // a scripted click found no object
    static constexpr int kExitScreenshot = 5;  // a screenshot could not be written

    // title: the window's; program: the name in messages and the usage line.
    Application(std::string title, std::string program);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    void RegisterScene(std::string name, SceneManager::Builder builder);
    void SetStartScene(std::string name) { startScene_ = std::move(name); }
    const std::string& StartScene() const { return startScene_; }
    bool HasScenes() const { return !scenes_.empty(); }
    // Faces to load (tests point this at missing files).
    void SetFontPaths(FontPaths paths) { fontPaths_ = std::move(paths); }
    // Flags the command line does not know go to the platform stand-ins' options, then to
    // this fallback (if set).
    void SetOptionFallback(CommandLine::Fallback fallback) { fallback_ = std::move(fallback); }
    // The stand-ins' options as the command line set them.
    const PlatformServiceOptions& Platform() const { return platform_; }
    // Checks the parsed options before anything starts; a non-empty text is the error of a bad
    // option (printed, kExitUsage).
    void OnCheckOptions(std::function<std::string(const RunOptions&)> check) {
        checkOptions_ = std::move(check);
    }
    // Called once the engine exists, before the start scene loads; false stops the run
    // (with kExitStartup) after the callback printed why.
    void OnEngineReady(std::function<bool(Application&)> callback) {
        onReady_ = std::move(callback);
    }

    // The window gaining (true) or losing (false) the input focus.
    void OnFocusChanged(std::function<void(bool)> callback) { onFocus_ = std::move(callback); }
    // The app going to the background or minimised (true) and coming back (false).
    void OnPauseChanged(std::function<void(bool)> callback) { onPause_ = std::move(callback); }

    // Parses the arguments (argv[0] skipped) and runs; returns the exit code. Errors are one
    // line on stderr.
    int Run(int argc, const char* const* argv);
    int Run(const std::vector<std::string>& args);
    int Run(const RunOptions& options);

    const RunOptions& Options() const { return options_; }
    // The engine of the last Run (kept until the application goes), or null before one.
    Engine* GetEngine() const { return engine_.get(); }
    // The screen point a scripted click on the object hits: the centre of its rectangle,
    // its sprite or its position.
    static Vec2 ScreenCentre(Engine& engine, GameObject& object);

private:
    bool MakeBackend(std::string& error);
    int Loop();
    bool FireClicks(double now, std::string& error);
    bool TakeShots(double now, std::string& error);
    bool PumpWindowEvents();
    double EndTime() const;

    struct SceneEntry {
        std::string name;
        SceneManager::Builder builder;
    };
    std::string title_;
    std::string program_;
    std::vector<SceneEntry> scenes_;
    std::string startScene_;
    FontPaths fontPaths_;
    CommandLine::Fallback fallback_;
    PlatformServiceOptions platform_;
    std::function<std::string(const RunOptions&)> checkOptions_;
    std::function<bool(Application&)> onReady_;
    std::function<void(bool)> onFocus_;
    std::function<void(bool)> onPause_;

    RunOptions options_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Engine> engine_;
    size_t nextClick_ = 0;
    size_t nextShot_ = 0;
    bool window_ = false;
    float dpi_ = 0.0f;
    bool textInput_ = false;
    Vec2 mouse_;
};

}  // namespace mw
