/*
 * Turns a key press into a PNG in two steps: the callback registered in Awake only sets pending_,
 * and the next Update clears it and calls TakeScreenshot, which reads the renderer's pixels and
 * writes them under a dated name.
 */
#include "ui/ScreenShotter.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/log/Log.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"

namespace mw {

std::string ScreenShotter::FileName(const std::tm& t) {
    char buf[64];
    // tm counts months from 0 and years from 1900: tm_mon 0 prints as 01, tm_year 100 as 2000.
    // Names go down to the second.
    std::snprintf(buf, sizeof buf, "Screenshot_%02d-%02d-%04d-%02d-%02d-%02d.png", t.tm_mday,
                  t.tm_mon + 1, t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
    return buf;
}

void ScreenShotter::Awake() {
    WeakRef<ScreenShotter> self(this);
    // The weak reference makes the callback do nothing once the component is gone.
    GetEngine().Events().OnKey([self](KeyCode key) {
        if (ScreenShotter* s = self.Get();
            s && s->screenshotKey != KeyCode::Unknown && key == s->screenshotKey) {
            s->pending_ = true;
        }
    });
}

void ScreenShotter::Update() {
    if (pending_) {
        // Several presses between two updates give one file.
        pending_ = false;
        TakeScreenshot();
    }
}

std::string ScreenShotter::TakeScreenshot() {
    Renderer* renderer = GetEngine().GetRenderer();
    std::vector<uint8_t> pixels;
    if (!renderer || !renderer->ReadPixels(pixels)) {
        Log::Error("Screenshot: nothing drawn to capture");
        return {};
    }
    std::error_code ec;
    // An absolute folder replaces the working directory, as path's operator/ does.
    std::filesystem::path dir = std::filesystem::current_path(ec) / folder;
    std::filesystem::create_directories(dir, ec);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::string path = (dir / FileName(local)).string();
    std::string error;
    if (!PngWriter::Write(path, renderer->Width(), renderer->Height(), pixels.data(), &error)) {
        Log::Error(error);
        return {};
    }
    Log::Info(path);
    return path;
}

}  // namespace mw
