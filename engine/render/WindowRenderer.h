#pragma once

#include <memory>
#include <string>

#include "engine/render/SdlRenderer.h"

struct SDL_Window;
struct SDL_Texture;

namespace mw {

// A resizable window with the game's title and an accelerated, vsynced renderer (software when
// no accelerated one is available). Frames are drawn into a target texture and copied to the
// window, so ReadPixels returns the last finished frame.
class WindowRenderer : public SdlRenderer {
public:
    // Null with a one-line reason in *error when there is no display or no renderer.
    static std::unique_ptr<WindowRenderer> Create(const std::string& title, int width, int height,
                                                  std::string* error = nullptr);
    ~WindowRenderer() override;

    // Drawable size in pixels.
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void BeginFrame(Color clear) override;
    void EndFrame() override;
    bool ReadPixels(std::vector<uint8_t>& rgba) override;
    // Call on a window size event; re-reads the drawable size (arguments are a hint).
    void Resize(int width, int height) override;

    // The SDL window, for the application's event handling inside engine/.
    SDL_Window* Window() const { return window_; }
    // The diagonal dots per inch of the window's display, or 0 when the platform does not say.
    float DisplayDpi() const;
    // True when the accelerated renderer was refused and the software one is used.
    bool IsSoftwareFallback() const { return softwareFallback_; }

private:
    WindowRenderer() = default;
    void MakeTarget();

    SDL_Window* window_ = nullptr;   // owned
    SDL_Texture* target_ = nullptr;  // owned by the SDL renderer
    int width_ = 0;
    int height_ = 0;
    bool softwareFallback_ = false;
    bool videoInit_ = false;
};

}  // namespace mw
