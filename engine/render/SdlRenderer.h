#pragma once

#include <memory>

#include "engine/render/Renderer.h"

struct SDL_Renderer;

namespace mw {

// Drawing through an SDL_Renderer (the window backend): textures (straight alpha, linear
// filtering, alpha blending), triangles through SDL_RenderGeometry, clip rectangles.
// Textures outlive the renderer safely: once it is gone they just stop freeing themselves.
class SdlRenderer : public Renderer {
public:
    ~SdlRenderer() override;

    bool Draws() const override { return true; }
    std::shared_ptr<Texture> CreateTexture(int width, int height, const uint8_t* rgba) override;
    bool UpdateTexture(Texture& texture, const uint8_t* rgba) override;
    void BeginFrame(Color clear) override;
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override;
    void SetClip(std::optional<ClipRect> clip) override;

    // Draw calls since the last BeginFrame.
    int DrawCalls() const { return drawCalls_; }

protected:
    SdlRenderer() = default;
    // Takes ownership of the SDL renderer (null allowed: nothing is drawn).
    void Adopt(SDL_Renderer* renderer);
    // Frees every texture and the SDL renderer.
    void Release();
    SDL_Renderer* Sdl() const { return renderer_; }

private:
    SDL_Renderer* renderer_ = nullptr;  // owned; freed in Release
    std::shared_ptr<int> alive_;        // textures hold a weak_ptr to it
    std::optional<ClipRect> clip_;
    std::vector<uint8_t> colors_;  // vertex colours as bytes, reused between draws
    int drawCalls_ = 0;
};

}  // namespace mw
