#include "engine/render/SoftwareRenderer.h"

#include <SDL.h>

namespace mw {

std::unique_ptr<SoftwareRenderer> SoftwareRenderer::Create(int width, int height,
                                                           std::string* error) {
    std::unique_ptr<SoftwareRenderer> r(new SoftwareRenderer());
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (!r->surface_) {
        if (error)
            *error = std::string("cannot create a drawing surface: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(r->surface_);
    if (!renderer) {
        if (error)
            *error = std::string("cannot create the software renderer: ") + SDL_GetError();
        return nullptr;
    }
    r->Adopt(renderer);
    if (!r->MakeTarget(width, height, error))
        return nullptr;
    return r;
}

SoftwareRenderer::~SoftwareRenderer() {
    Release();  // frees the target with the renderer
    if (surface_)
        SDL_FreeSurface(surface_);
}

bool SoftwareRenderer::MakeTarget(int width, int height, std::string* error) {
    if (width <= 0 || height <= 0) {
        if (error)
            *error = "cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                     " drawing surface";
        return false;
    }
    SDL_Texture* target =
        SDL_CreateTexture(Sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target || SDL_SetRenderTarget(Sdl(), target) != 0) {
        if (error)
            *error = std::string("cannot create a drawing surface: ") + SDL_GetError();
        if (target)
            SDL_DestroyTexture(target);
        return false;
    }
    if (target_)
        SDL_DestroyTexture(target_);
    target_ = target;
    width_ = width;
    height_ = height;
    return true;
}

void SoftwareRenderer::EndFrame() {
    if (Sdl())
        SDL_RenderFlush(Sdl());
}

bool SoftwareRenderer::ReadPixels(std::vector<uint8_t>& rgba) {
    if (!Sdl() || !target_)
        return false;
    rgba.resize(static_cast<size_t>(width_) * height_ * 4);
    return SDL_RenderReadPixels(Sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width_ * 4) ==
           0;
}

void SoftwareRenderer::Resize(int width, int height) {
    if (width == width_ && height == height_)
        return;
    MakeTarget(width, height, nullptr);
}

}  // namespace mw
