/*
 * Takes the program from its command line to an exit code. The Run overloads narrow the input down
 * to a RunOptions, then create the renderer, the engine and the start scene in that order and
 * enter Loop, which calls Tick until it returns something other than kContinue. Game time advances
 * in fixed steps of 1/60 second: with a window, the wall clock decides how many steps are due, and
 * without one a Tick makes at most one. Scripted clicks and screenshots are tied to frame numbers,
 * with nextClick_ and nextShot_ marking how far their sorted lists have been worked through.
 */
#include "engine/app/Application.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "engine/core/Camera.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/WorldRenderer.h"
#include "engine/input/EventSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/log/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/WindowRenderer.h"

namespace mw {

namespace {
constexpr double kFrame = 1.0 / 60.0;

void PrintError(const std::string& program, const std::string& line) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), line.c_str());
}

// Frames whose end comes at or before t (with a little slack for float times).
int64_t FramesUntil(double t) {
    // A time of 0.5 gives frame 30. Without the slack, a product that lands just under a whole
    // number, such as 20.9999999999, would drop to 20 instead of 21.
    return static_cast<int64_t>(std::floor(t * 60.0 + 1e-6));
}

KeyCode MapKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_ESCAPE:
        // SDL reports Android's back button as SDLK_AC_BACK, so it acts like Escape.
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        default:
            // PumpWindowEvents drops Unknown keys; typed characters reach the event system through
            // SDL_TEXTINPUT instead.
            return KeyCode::Unknown;
    }
}
}  // namespace

Application::Application(std::string title, std::string program)
    : title_(std::move(title)), program_(std::move(program)) {}

Application::~Application() {
    // The engine's textures belong to the renderer: the engine goes first.
    engine_.reset();
    renderer_.reset();
}

void Application::RegisterScene(std::string name, SceneManager::Builder builder) {
    scenes_.push_back({std::move(name), std::move(builder)});
}

int Application::Run(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // argv[0] is the program itself, so the arguments start at 1.
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    return Run(args);
}

int Application::Run(const std::vector<std::string>& args) {
    std::string error, platformError;
    auto fallback = [&](std::string_view flag, std::string_view value) {
        if (platform_.Consume(flag, value)) {
            return true;
        }
        // An error here means the platform options refused the flag or its value. The
        // application's own handler is then not asked, and this message is printed in place of the
        // parser's.
        if (!platform_.Error().empty()) {
            platformError = platform_.Error();
            return false;
        }
        return fallback_ && fallback_(flag, value);
    };
    auto options = CommandLine::Parse(args, &error, fallback);
    if (!options) {
        PrintError(program_, platformError.empty() ? error : platformError);
        return kExitUsage;
    }
    return Run(*options);
}

double Application::EndTime() const {
    // An explicit duration wins over the script. Otherwise the run lasts until the latest click or
    // screenshot: clicks at 2 and 5 with a screenshot at 3.5 give 5, and an empty script gives 0.
    if (options_.seconds) {
        return *options_.seconds;
    }
    double end = 0.0;
    for (const auto& c : options_.clicks) {
        end = std::max(end, c.time);
    }
    for (const auto& s : options_.screenshots) {
        end = std::max(end, s.time);
    }
    return end;
}

bool Application::MakeBackend(std::string& error) {
    window_ = false;
    dpi_ = 0.0f;  // headless: the density is unknown
    if (options_.noDraw) {
        renderer_ = std::make_unique<NullRenderer>(options_.width, options_.height);
    } else if (options_.headless) {
        renderer_ = SoftwareRenderer::Create(options_.width, options_.height, &error);
    } else {
        auto window = WindowRenderer::Create(title_, options_.width, options_.height, &error);
        dpi_ = window ? window->DisplayDpi() : 0.0f;
        renderer_ = std::move(window);
        // True only when renderer_ really holds a WindowRenderer; the static_cast in
        // PumpWindowEvents relies on this.
        window_ = renderer_ != nullptr;
#ifdef __EMSCRIPTEN__
        // A browser delivers a key before the frame that would start text input has run, so
        // the key typed right after a tap on a field would be lost: text input stays on and
        // only a focused field takes it.
        textInput_ = true;
        SDL_StartTextInput();
#else
        // Puts SDL and textInput_ in the same known state, because PumpWindowEvents calls SDL only
        // when the wanted state differs from this flag.
        textInput_ = false;
        SDL_StopTextInput();
#endif
    }
    return renderer_ != nullptr;
}

int Application::Run(const RunOptions& options) {
    options_ = options;
    if (options_.help) {
        std::fputs(CommandLine::Usage(program_).c_str(), stdout);
        std::fputs(std::string(PlatformServiceOptions::HelpText()).c_str(), stdout);
        return kExitOk;
    }
    // FireClicks and TakeShots each walk their list with a single index, so entries must be in
    // time order. The stable sort keeps entries with equal times in the order they were given.
    std::stable_sort(options_.clicks.begin(), options_.clicks.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(options_.screenshots.begin(), options_.screenshots.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    nextClick_ = nextShot_ = 0;
    // Checked before the log file or the display is opened, so refused options end the run with
    // the usage code and leave nothing behind.
    if (checkOptions_) {
        if (const std::string bad = checkOptions_(options_); !bad.empty()) {
            PrintError(program_, bad);
            return kExitUsage;
        }
    }
    if (!options_.logFile.empty() && !Log::SetFile(options_.logFile)) {
        PrintError(program_, "cannot open log file '" + options_.logFile + "'");
        return kExitStartup;
    }
    if (startScene_.empty()) {
        std::printf("%s: no game scenes are registered yet; try --engine-demo\n", program_.c_str());
        return kExitOk;
    }
    std::string error;
    if (!MakeBackend(error)) {
        PrintError(program_, error.empty() ? "cannot start the display" : error);
        return kExitStartup;
    }
    engine_ = std::make_unique<Engine>();
    engine_->SetRenderer(renderer_.get());
    engine_->SetScreenDpi(dpi_);
    if (!engine_->LoadFonts(fontPaths_, &error)) {
        PrintError(program_, error);
        return kExitStartup;
    }
    for (auto& scene : scenes_) {
        engine_->RegisterScene(scene.name, scene.builder);
    }
    // The hook runs with the renderer, fonts and registered scenes in place, but before the start
    // scene is loaded. If it returns false, Run ends without printing a message of its own.
    if (onReady_ && !onReady_(*this)) {
        return kExitStartup;
    }
    // Looked up after the hook, so a scene that the hook registers counts too.
    if (!engine_->Scenes().Has(startScene_)) {
        PrintError(program_, "unknown start scene '" + startScene_ + "'");
        return kExitStartup;
    }
    engine_->LoadSceneNow(startScene_);
    // Loop takes the screenshots due at time 0 before the first Step, so the layout has to be
    // prepared here.
    engine_->PrepareLayout();
    return Loop();
}

Vec2 Application::ScreenCentre(Engine& engine, GameObject& object) {
    if (RectTransform* rect = object.GetRect()) {
        Canvas* canvas = object.GetComponentInParent<Canvas>();
        float s = canvas ? canvas->ScaleFactor() : 1.0f;
        Vec2 c = rect->CanvasRect().Center();
        // Canvas units become pixels, and y is flipped because the canvas counts upwards and the
        // screen downwards. With a scale of 2 and a screen 720 high, a centre of (100, 50) becomes
        // (200, 620).
        return {c.x * s, static_cast<float>(engine.ScreenHeight()) - c.y * s};
    }
    Vec2 world = object.GetTransform().Position();
    // The drawn bounds are preferred, since a picture need not be centred on its object's
    // position; without a renderer or bounds the position is used.
    if (auto* r = object.GetComponent<WorldRenderer>()) {
        if (auto bounds = r->WorldBounds()) {
            world = bounds->Center();
        }
    }
    if (Camera* camera = engine.MainCamera()) {
        return camera->WorldToScreen(world, engine.ScreenWidth(), engine.ScreenHeight());
    }
    // With no camera, the world's origin is taken as the middle of the screen at one unit per
    // pixel. On an 800 by 600 screen, (10, 20) becomes (410, 280).
    return {world.x + engine.ScreenWidth() * 0.5f, engine.ScreenHeight() * 0.5f - world.y};
}

bool Application::FireClicks(double now, std::string& error) {
    // Whole frames are compared, not raw times: a click at 1.01 s belongs to frame 60 and fires
    // when now is 1.0.
    while (nextClick_ < options_.clicks.size() &&
           FramesUntil(options_.clicks[nextClick_].time) <= FramesUntil(now)) {
        const ScriptedClick& click = options_.clicks[nextClick_++];
        // The name is looked up when the click is due, so a target may be created during the run.
        // A missing or inactive one ends the run with an error, so a script cannot quietly miss
        // its step.
        GameObject* target = engine_->Find(click.target);
        if (!target || !target->ActiveInHierarchy()) {
            char when[32];
            std::snprintf(when, sizeof when, "%g", click.time);
            error = "--click: no active object named '" + click.target + "' at " + when + " s";
            return false;
        }
        engine_->Events().Click(ScreenCentre(*engine_, *target));
        Log::Info("scripted click on '" + click.target + "'");
    }
    return true;
}

bool Application::TakeShots(double now, std::string& error) {
    bool drawn = false;
    while (nextShot_ < options_.screenshots.size() &&
           FramesUntil(options_.screenshots[nextShot_].time) <= FramesUntil(now)) {
        const ScriptedShot& shot = options_.screenshots[nextShot_++];
        // Drawn at most once per call: screenshots due on the same frame share one picture, and a
        // call with none due draws nothing.
        if (!drawn) {
            engine_->Draw();
        }
        drawn = true;
        std::vector<uint8_t> pixels;
        if (!renderer_->ReadPixels(pixels)) {
            error = "cannot read the pixels for screenshot '" + shot.path + "'";
            return false;
        }
        if (!PngWriter::Write(shot.path, renderer_->Width(), renderer_->Height(), pixels.data(),
                              &error)) {
            return false;
        }
        std::string memory;
        if (const auto* soft = dynamic_cast<const SoftwareRenderer*>(renderer_.get())) {
            const auto m = soft->Memory();
            // Adding half of 2^20 before the shift rounds to the nearest megabyte: 1,600,000 bytes
            // give 2, where a plain shift would give 1.
            const auto mb = [](size_t bytes) { return std::to_string((bytes + 524288) >> 20); };
            memory = " (" + std::to_string(m.textures) + " textures: " + mb(m.textureBytes) +
                     " MB, mips " + mb(m.mipBytes) + " MB, scaled copies " + mb(m.copyBytes) +
                     " MB)";
        }
        Log::Info("screenshot " + shot.path + memory);
    }
    return true;
}

bool Application::PumpWindowEvents() {
    auto* window = static_cast<WindowRenderer*>(renderer_.get());
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window->Window(), &ww, &wh);
    // SDL reports the mouse in window units, while the engine works in renderer pixels. A window
    // 800 wide with a 1600-pixel renderer gives a factor of 2, so x 100 becomes 200. The max
    // guards against dividing by a zero size.
    float sx = static_cast<float>(renderer_->Width()) / static_cast<float>(std::max(1, ww));
    float sy = static_cast<float>(renderer_->Height()) / static_cast<float>(std::max(1, wh));
    EventSystem& events = engine_->Events();
    // Text input (and a phone's on-screen keyboard) only while something takes it.
#ifdef __EMSCRIPTEN__
    const bool wantText = true;
#else
    const bool wantText = events.Focus() != nullptr;
#endif
    if (wantText != textInput_) {
        textInput_ = wantText;
        if (wantText) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // Returning false makes Tick finish the run; events still in the queue are left
                // unread.
                return false;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                mouse_ = {static_cast<float>(e.button.x) * sx, static_cast<float>(e.button.y) * sy};
                // Left is 0, right is 1, and every other button, the middle one included, is 2.
                int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                             : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                   : 2;
                if (e.type == SDL_MOUSEBUTTONDOWN) {
                    events.PointerDown(mouse_, button);
                } else {
                    events.PointerUp(mouse_, button);
                }
                break;
            }
            case SDL_MOUSEMOTION:
                mouse_ = {static_cast<float>(e.motion.x) * sx, static_cast<float>(e.motion.y) * sy};
                events.PointerMove(mouse_);
                break;
            case SDL_MOUSEWHEEL:
                // The scroll goes to the position kept from the last button or motion event.
                events.Scroll(mouse_,
                              {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
                break;
            case SDL_TEXTINPUT:
                events.TextInput(e.text.text);
                break;
            case SDL_KEYDOWN:
                if (KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::Unknown) {
                    events.KeyDown(k);
                }
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    renderer_->Resize(e.window.data1, e.window.data2);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                           e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    if (onFocus_) {
                        onFocus_(e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
                    }
                } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                           e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    if (onPause_) {
                        onPause_(e.window.event == SDL_WINDOWEVENT_MINIMIZED);
                    }
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERFOREGROUND:
                // A phone's move to the background uses the same callback as minimising a window,
                // with true meaning that the pause begins.
                if (onPause_) {
                    onPause_(e.type == SDL_APP_WILLENTERBACKGROUND);
                }
                break;
            default:
                break;
        }
    }
    return true;
}

int Application::Loop() {
    std::string error;
    loop_ = LoopState{};
    // A run without a window always has an end. A windowed run has one only if a duration was
    // given; otherwise it goes on until the window is closed, even after the script is done.
    loop_.bounded = options_.seconds.has_value() || !window_;
    loop_.lastFrame = FramesUntil(EndTime());
    if (!TakeShots(0.0, error)) {
        PrintError(program_, error);
        return kExitScreenshot;
    }
    // The clock starts after the time-0 screenshots, so the time they took does not count as
    // frames to catch up.
    loop_.start = loop_.last = LoopState::Clock::now();
#ifdef __EMSCRIPTEN__
    if (window_) {
        // The page finds the application here to query the scene (engine/app/WebObjectQuery.cpp).
        EM_ASM({ Module.marrowindApp = $0; }, this);
        // The browser owns the loop: one call per animation frame, and Run never returns.
        emscripten_set_main_loop_arg(
            [](void* self) {
                auto& app = *static_cast<Application*>(self);
                if (app.Tick() != kContinue) {
                    emscripten_cancel_main_loop();
                }
            },
            this, 0, 1);
    }
#endif
    int result = kContinue;
    while (result == kContinue) {
        result = Tick();
    }
    // kStopped is the normal end and becomes kExitOk; other results are exit codes already and
    // pass through.
    return result == kStopped ? kExitOk : result;
}

int Application::Tick() {
    std::string error;
    LoopState& s = loop_;
    // Clicks scheduled exactly at the end still have to name a live object.
    auto finish = [&] {
        if (!FireClicks(static_cast<double>(s.frame) * kFrame, error)) {
            PrintError(program_, error);
            return kExitScript;
        }
        return kStopped;
    };
    if (s.bounded && s.frame >= s.lastFrame) {
        return finish();
    }
    int due = 1;
    if (window_) {
        if (!PumpWindowEvents()) {
            return finish();
        }
        auto now = LoopState::Clock::now();
        s.backlog += std::chrono::duration<double>(now - s.last).count();
        s.last = now;
        // Elapsed time is turned into whole steps and the rest is kept for the next call. A
        // backlog of 0.040 s holds 2.4 frames: two steps run and about 0.007 s stays.
        due = static_cast<int>(s.backlog / kFrame);
        s.backlog -= due * kFrame;
        if (due > 5) {
            due = 5;  // a long stall is not caught up frame by frame
            s.backlog = 0.0;
        }
        // Nothing is due yet, so this call neither steps nor draws. The short sleep keeps the loop
        // from spinning; in a browser the page decides when to call again.
        if (due == 0) {
#ifndef __EMSCRIPTEN__
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
#endif
            return kContinue;
        }
    }
    // The bound is tested before each step too: with three steps due and one frame left, only one
    // runs.
    for (int k = 0; k < due && (!s.bounded || s.frame < s.lastFrame); ++k) {
        // Clicks come before the step, so that step already sees their effect, while screenshots
        // follow it under the new frame number. For a click and a screenshot both at 0.5 s, the
        // picture is taken as frame 30 is reached and the click fires in the next pass, so the
        // picture does not show its effect.
        if (!FireClicks(static_cast<double>(s.frame) * kFrame, error)) {
            PrintError(program_, error);
            return kExitScript;
        }
        engine_->Step(static_cast<float>(kFrame));
        ++s.frame;
        if (!TakeShots(static_cast<double>(s.frame) * kFrame, error)) {
            PrintError(program_, error);
            return kExitScreenshot;
        }
    }
    if (window_) {
        // One draw per Tick, however many steps it made.
        engine_->Draw();
#ifdef __EMSCRIPTEN__
        // The page counts drawn frames (load time, frame rate).
        EM_ASM({
            if (Module.onFrameDrawn)
                Module.onFrameDrawn();
        });
#endif
    } else if (options_.realtime) {
        // The wake-up time is counted from the start of the loop, not from the previous frame, so
        // small oversleeps do not add up: frame 120 waits until 2 s after the start.
        std::this_thread::sleep_until(
            s.start + std::chrono::duration_cast<LoopState::Clock::duration>(
                          std::chrono::duration<double>(static_cast<double>(s.frame) * kFrame)));
    }
    return kContinue;
}

}  // namespace mw
