#pragma once

#include <memory>
#include <string>

#include "engine/render/SdlRenderer.h"

struct SDL_Surface;
struct SDL_Texture;

namespace mw {

// Off-screen drawing with SDL's software renderer: headless runs, screenshots in CI. Needs no
// display (works with SDL_VIDEODRIVER=dummy). Frames are drawn into an RGBA32 target of the
// frame size, so Resize keeps every texture valid.
class SoftwareRenderer : public SdlRenderer {
public:
    // Null with a one-line reason in *error when SDL cannot make the surface or renderer.
    static std::unique_ptr<SoftwareRenderer> Create(int width, int height,
                                                    std::string* error = nullptr);
    ~SoftwareRenderer() override;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void EndFrame() override;
    // The pixels of the surface: the last finished frame when called after EndFrame.
    bool ReadPixels(std::vector<uint8_t>& rgba) override;
    // Makes a new frame target of that size; textures stay valid.
    void Resize(int width, int height) override;

private:
    SoftwareRenderer() = default;
    bool MakeTarget(int width, int height, std::string* error);

    SDL_Surface* surface_ = nullptr;  // owned; the software renderer's own backing
    SDL_Texture* target_ = nullptr;   // owned by the SDL renderer
    int width_ = 0;
    int height_ = 0;
};

}  // namespace mw
