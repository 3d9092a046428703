/*
 * Opens an SDL window with a renderer and draws each frame into a texture of the window's pixel
 * size, which EndFrame copies to the window and presents. BeginFrame makes that texture the render
 * target; EndFrame and ReadPixels leave the window as the target, so drawing has to start with
 * BeginFrame again. Resize must follow a change of the window's size, because it alone updates the
 * stored size and remakes the texture.
 */
#include "engine/render/WindowRenderer.h"

#include <SDL.h>

namespace mw {

std::unique_ptr<WindowRenderer> WindowRenderer::Create(const std::string& title, int width,
                                                       int height, std::string* error) {
    // SDL's error text is read here, before r is destroyed on return and its clean-up calls SDL
    // again.
    auto fail = [&](const std::string& what) -> std::unique_ptr<WindowRenderer> {
        if (error)
            *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    std::unique_ptr<WindowRenderer> r(new WindowRenderer());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail("cannot start video");
    // Noted as soon as the step succeeds, so that after an early return the destructor undoes just
    // what was done.
    r->videoInit_ = true;
    r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, SDL_WINDOW_RESIZABLE);
    if (!r->window_)
        return fail("cannot open a window");
    SDL_Renderer* renderer = SDL_CreateRenderer(
        r->window_, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        renderer = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
        r->softwareFallback_ = true;
    }
    if (!renderer)
        return fail("cannot create a renderer for the window");
    r->Adopt(renderer);
    // Makes the first target: the stored size is still 0 by 0, so the check for an unchanged size
    // does not stop it.
    r->Resize(width, height);
    return r;
}

WindowRenderer::~WindowRenderer() {
    // Teardown runs in reverse order of creation: renderer, window, then the video subsystem.
    Release();  // the target goes with the renderer
    if (window_)
        SDL_DestroyWindow(window_);
    if (videoInit_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

float WindowRenderer::DisplayDpi() const {
    if (!window_)
        return 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    float diagonal = 0.0f;
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0)
        return 0.0f;
    return diagonal > 0.0f ? diagonal : 0.0f;
}

void WindowRenderer::MakeTarget() {
    if (target_)
        SDL_DestroyTexture(target_);
    target_ =
        SDL_CreateTexture(Sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
    // Without a target the frame goes straight to the window (no ReadPixels after present).
}

void WindowRenderer::Resize(int, int) {
    if (!Sdl())
        return;
    int w = 0, h = 0;
    // SDL reports the size of the current render target, so the window must be the target or the
    // old texture's size would come back.
    SDL_SetRenderTarget(Sdl(), nullptr);
    SDL_GetRendererOutputSize(Sdl(), &w, &h);
    if (w <= 0 || h <= 0)
        return;
    if (w == width_ && h == height_ && target_)
        return;
    width_ = w;
    height_ = h;
    MakeTarget();
}

void WindowRenderer::BeginFrame(Color clear) {
    if (Sdl())
        SDL_SetRenderTarget(Sdl(), target_);
    SdlRenderer::BeginFrame(clear);
}

void WindowRenderer::EndFrame() {
    if (!Sdl())
        return;
    if (target_) {
        SDL_SetRenderTarget(Sdl(), nullptr);
        SDL_RenderSetClipRect(Sdl(), nullptr);
        // The frame replaces the window's pixels as it is; with blending, its alpha would mix it
        // with what was there.
        SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(Sdl(), target_, nullptr, nullptr);
    }
    SDL_RenderPresent(Sdl());
}

bool WindowRenderer::ReadPixels(std::vector<uint8_t>& rgba) {
    if (!Sdl() || !target_)
        return false;
    // SDL reads from the current target, so the finished frame's texture is bound just for the
    // read.
    SDL_SetRenderTarget(Sdl(), target_);
    rgba.resize(static_cast<size_t>(width_) * height_ * 4);
    bool ok =
        SDL_RenderReadPixels(Sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width_ * 4) == 0;
    SDL_SetRenderTarget(Sdl(), nullptr);
    return ok;
}

}  // namespace mw
