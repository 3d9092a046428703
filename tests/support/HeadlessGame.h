#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameScenes.h"
#include "core/AchievementMessage.h"
#include "core/GameMessage.h"
#include "core/Utils.h"
#include "engine/app/Application.h"
#include "engine/controls/Selectable.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/RectMask.h"
#include "engine/draw/Text.h"
#include "engine/input/EventSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/services/DataFolder.h"
#include "engine/services/FakeHttpClient.h"
#include "engine/services/HttpClient.h"
#include "engine/text/TextLayout.h"
#include "race/RaceData.h"
#include "tests/support/ScreenFile.h"
#include "tests/support/TempDir.h"

namespace mw::testing {

// The game as it ships, headless: the scenes the app composes, drawn in software at a window
// shape, on a scripted server, with a data folder of its own and a device clock that moves
// with the frames. Frames, clicks, screenshots (screens/<name>.png in the working folder) and
// the fit check every screen must pass.
class HeadlessGame {
public:
    static constexpr int64_t kStart = 1'800'000'000;

    struct Options {
        int width = 1280;
        int height = 720;
        // Drawn in software (screenshots); false: no renderer, and the window takes Resize.
        bool draw = true;
        // Where requests go; none: the scripted `http`.
        std::shared_ptr<HttpClient> server;
        // The scripted server answers "{}" to what it has no reply for; false: such a request
        // stays in flight until the test completes it.
        bool answerEveryRequest = true;
        // The client's data folder; empty: a temporary one of its own.
        std::filesystem::path dataDir;
        // The device clock starts at kStart and moves with the frames; false: the clock is the
        // test's (or the wall clock).
        bool frameClock = true;
        uint32_t requestSeed = 5;
        // The platform's other services (sign-in stand-ins, haptics, audio, a URL opener).
        std::function<void(GameServices&)> services;
    };

    HeadlessGame(int width, int height) : HeadlessGame(Shape(width, height)) {}
    explicit HeadlessGame(Options options)
        : width_(options.width), height_(options.height), frameClock_(options.frameClock) {
        GameMessage::ClearQueue();
        AchievementMessage::ClearQueue();
        RaceData::ClearCache();
        if (frameClock_) {
            clock_ = static_cast<double>(kStart);
            Utils::SetDeviceClock([this] { return static_cast<int64_t>(std::floor(clock_)); });
        }
        engine_ = std::make_unique<Engine>();
        if (options.draw) {
            std::string error;
            renderer_ = SoftwareRenderer::Create(width_, height_, &error);
            EXPECT_NE(renderer_, nullptr) << error;
            engine_->SetRenderer(renderer_.get());
        } else {
            engine_->SetScreenSize(width_, height_);
        }
        http = std::make_shared<FakeHttpClient>();
        if (options.answerEveryRequest) {
            http->SetDefaultReply(Reply("{}"));
        }
        GameServices services;
        services.http = options.server ? options.server : http;
        services.dataFolder =
            std::make_shared<DataFolder>(options.dataDir.empty() ? dir_.Path() : options.dataDir);
        services.requestSeed = options.requestSeed;
        if (options.services) {
            options.services(services);
        }
        dataFolder = services.dataFolder;
        RegisterGameScenes(*engine_, services);
    }
    ~HeadlessGame() {
        engine_.reset();
        GameMessage::ClearQueue();
        AchievementMessage::ClearQueue();
        RaceData::ClearCache();
        if (frameClock_) {
            Utils::SetDeviceClock({});
        }
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Not drawn, on the test's clock (or the wall clock): a game the test steps and reads.
    static Options Undrawn() {
        Options options;
        options.draw = false;
        options.frameClock = false;
        return options;
    }
    static Options Shape(int width, int height) {
        Options options;
        options.width = width;
        options.height = height;
        return options;
    }

    static HttpResponse Reply(const std::string& body) {
        HttpResponse r;
        r.status = 200;
        r.body = body;
        return r;
    }

    Engine& engine() { return *engine_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine_->Step(1.0f / 60.0f);
            clock_ += 1.0 / 60.0;
        }
    }
    // A new window shape, as a player turning the phone.
    void Resize(int width, int height) {
        width_ = width;
        height_ = height;
        if (renderer_) {
            renderer_->Resize(width, height);
        } else {
            engine_->SetScreenSize(width, height);
        }
    }
    // Starts as a launch does: the preload scene, which goes on to the sign-in scene.
    void Launch() {
        engine_->LoadSceneNow(GameScenes::kPreload);
        Frames(4);
    }
    // Loads a scene afresh; the race scene's programme is one race an hour away.
    void LoadScene(std::string_view scene) {
        if (scene == GameScenes::kRace) {
            http->AddReply(
                "getRaces.php",
                Reply("{\"time\":" + std::to_string(Now()) +
                      ",\"races\":[{\"id\":\"5000\",\"rt\":\"" + std::to_string(Now() + 3600) +
                      "\",\"v\":\"1.6\",\"g\":\"3\",\"st\":\"2\",\"did\":4242}]}"));
        }
        GameMessage::ClearQueue();
        AchievementMessage::ClearQueue();
        engine_->LoadSceneNow(std::string(scene));
        Frames(3);
    }
    // The device clock's second (a frame clock's).
    int64_t Now() const { return static_cast<int64_t>(std::floor(clock_)); }

    bool Click(const std::string& path) {
        GameObject* o = engine_->Find(path);
        if (!o || !o->ActiveInHierarchy()) {
            ADD_FAILURE() << path << " is not on screen";
            return false;
        }
        engine_->Events().Click(Application::ScreenCentre(*engine_, *o));
        Frames(1);
        return true;
    }

    // Draws the frame into screens/<name>.png; its pixels (RGBA rows, top first).
    std::vector<uint8_t> Screenshot(const std::string& name) {
        if (!renderer_) {
            ADD_FAILURE() << "a game that does not draw";
            return {};
        }
        return SaveScreen(*engine_, *renderer_, name);
    }

    // What does not fit under root, one line each: a shown text that overflows its box or is
    // cut, a shown graphic or control that leaves the window, and two shown controls that
    // overlap (a control inside another, and one covering the whole window to catch clicks
    // around a panel, are meant to).
    std::vector<std::string> FitFaults(GameObject& root) {
        engine_->PrepareLayout();
        GameObject* top = &root;
        while (top->Parent()) {
            top = top->Parent();
        }
        const Rect window = top->GetRect()->CanvasRect();
        std::vector<std::string> faults;
        struct Control {
            GameObject* object;
            Rect rect;
        };
        std::vector<Control> controls;
        std::vector<Control> texts;  // where their glyphs are
        std::function<void(GameObject&, Rect)> visit = [&](GameObject& o, Rect clip) {
            if (!o.ActiveInHierarchy() || o.DestroyPending() || !o.GetRect()) {
                return;
            }
            const Rect rect = o.GetRect()->CanvasRect();
            const Rect shown = Intersect(rect, clip);
            if (shown.w <= 0.5f || shown.h <= 0.5f) {
                return;  // scrolled away under a mask, or nothing to see
            }
            if (o.GetComponent<RectMask>()) {
                clip = shown;
            }
            Text* text = o.GetComponent<Text>();
            if (text && !text->GetText().empty()) {
                const TextLayout* layout = text->Layout();
                // The text's size and its box in its own units; a scaled panel scales both.
                const Vec2 content = text->ContentSize();
                const Vec2 box = o.GetRect()->Size();
                if ((layout && (layout->Overflows() || layout->Truncated())) ||
                    content.x > box.x + 1.0f || content.y > box.y + 1.0f) {
                    faults.push_back("text does not fit: " + o.Path() + " \"" + text->GetText() +
                                     "\"");
                }
                const Vec2 scale = o.GetRect()->CanvasScale();
                texts.push_back(
                    {&o, Intersect(Glyphs(*text, rect, {content.x * scale.x, content.y * scale.y}),
                                   clip)});
            }
            const bool control = o.GetComponent<Selectable>() != nullptr;
            if ((control || o.GetComponent<Graphic>()) && !Inside(shown, window)) {
                faults.push_back("outside the window: " + o.Path());
            }
            if (control && !Covers(shown, window)) {
                controls.push_back({&o, shown});
            }
            for (size_t i = 0; i < o.ChildCount(); ++i) {
                visit(*o.Child(i), clip);
            }
        };
        // No mask above root: nothing is clipped but by the masks under it.
        visit(root, Rect{-1e9f, -1e9f, 2e9f, 2e9f});
        for (size_t i = 0; i < controls.size(); ++i) {
            for (size_t j = i + 1; j < controls.size(); ++j) {
                const Control& a = controls[i];
                const Control& b = controls[j];
                const Rect both = Intersect(a.rect, b.rect);
                if (both.w > 1.0f && both.h > 1.0f && !Within(*b.object, *a.object) &&
                    !Within(*a.object, *b.object)) {
                    faults.push_back("controls overlap: " + a.object->Path() + " and " +
                                     b.object->Path());
                }
            }
        }
        // Texts that run into each other (a shadow copy drawn under its text is meant to).
        for (size_t i = 0; i < texts.size(); ++i) {
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const Rect both = Intersect(texts[i].rect, texts[j].rect);
                const bool shadow = texts[i].object->Parent() == texts[j].object->Parent() &&
                                    (texts[i].object->Name().find("Shadow") != std::string::npos ||
                                     texts[j].object->Name().find("Shadow") != std::string::npos);
                if (both.w > 1.0f && both.h > 1.0f && !shadow) {
                    faults.push_back("texts overlap: " + texts[i].object->Path() + " and " +
                                     texts[j].object->Path());
                }
            }
        }
        return faults;
    }

    // The scripted server (when no other is given) and the client's data folder.
    // The faults one to a line, for a failure's message.
    static std::string Lines(const std::vector<std::string>& faults) {
        std::string out;
        for (const std::string& line : faults) {
            out += "  " + line + "\n";
        }
        return out;
    }

    std::shared_ptr<FakeHttpClient> http;
    std::shared_ptr<DataFolder> dataFolder;

private:
    static Rect Intersect(const Rect& a, const Rect& b) {
        const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    static bool Inside(const Rect& inner, const Rect& outer) {
        constexpr float e = 0.5f;
        return inner.x >= outer.x - e && inner.y >= outer.y - e &&
               inner.x + inner.w <= outer.x + outer.w + e &&
               inner.y + inner.h <= outer.y + outer.h + e;
    }
    static bool Covers(const Rect& r, const Rect& window) { return Inside(window, r); }
    // The part of a text's box its glyphs take, by its alignments (canvas y is up).
    static Rect Glyphs(const Text& text, const Rect& box, Vec2 content) {
        const float w = std::min(content.x, box.w), h = std::min(content.y, box.h);
        const float fx = text.alignment == TextAlign::Left     ? 0.0f
                         : text.alignment == TextAlign::Center ? 0.5f
                                                               : 1.0f;
        const float fy = text.verticalAlignment == TextVAlign::Top      ? 1.0f
                         : text.verticalAlignment == TextVAlign::Middle ? 0.5f
                                                                        : 0.0f;
        return {box.x + (box.w - w) * fx, box.y + (box.h - h) * fy, w, h};
    }
    static bool Within(const GameObject& o, const GameObject& ancestor) {
        for (const GameObject* at = o.Parent(); at; at = at->Parent()) {
            if (at == &ancestor) {
                return true;
            }
        }
        return false;
    }

    int width_;
    int height_;
    bool frameClock_;
    double clock_ = 0.0;
    TempDir dir_{"mw_game_"};
    std::unique_ptr<SoftwareRenderer> renderer_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace mw::testing
