/*
 * Draws textures and coloured triangles through an SDL_Renderer that a derived class hands over
 * with Adopt. Release, run by the destructor and before each new Adopt, destroys it. A shared
 * token, alive_, ties textures to the SDL renderer they came from: each texture holds a weak
 * pointer to it, so it can tell whether its SDL handle still exists and whether this renderer may
 * draw or update it. BeginFrame resets the clip and the draw count; SetClip and DrawGeometry then
 * pass their work on to SDL.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>

namespace mw {

namespace {

class SdlTexture : public Texture {
public:
    SdlTexture(SDL_Texture* texture, int w, int h, std::weak_ptr<int> alive)
        : texture_(texture), w_(w), h_(h), alive_(std::move(alive)) {}
    ~SdlTexture() override {
        // Once the renderer is gone SDL has freed the texture with it.
        if (!alive_.expired())
            SDL_DestroyTexture(texture_);
    }
    int Width() const override { return w_; }
    int Height() const override { return h_; }
    SDL_Texture* Sdl() const { return texture_; }
    // The expired check is needed because a released renderer has a null token and lock() on an
    // orphaned texture also gives null, so the comparison alone would call them a match.
    bool BelongsTo(const std::shared_ptr<int>& alive) const {
        return !alive_.expired() && alive_.lock() == alive;
    }

private:
    SDL_Texture* texture_;
    int w_;
    int h_;
    std::weak_ptr<int> alive_;
};

Uint8 Channel(float v) {
    // Clamped before the cast, since a float outside the byte range has no defined conversion.
    // Adding 0.5 rounds to nearest, so 0.5 gives 128.
    v = std::clamp(v, 0.0f, 1.0f);
    return static_cast<Uint8>(v * 255.0f + 0.5f);
}

}  // namespace

SdlRenderer::~SdlRenderer() {
    Release();
}

void SdlRenderer::Adopt(SDL_Renderer* renderer) {
    Release();
    renderer_ = renderer;
    // A fresh token for each SDL renderer, so textures made with the one before never pass
    // BelongsTo.
    alive_ = std::make_shared<int>(0);
    if (renderer_)
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::Release() {
    // The token goes first: from here on, textures still held elsewhere see it expired and leave
    // their SDL handle to SDL_DestroyRenderer.
    alive_.reset();
    if (renderer_) {
        // SDL leaks the target's software surface when destroyed while it is set.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_DestroyRenderer(renderer_);
    }
    renderer_ = nullptr;
}

std::shared_ptr<Texture> SdlRenderer::CreateTexture(int width, int height, const uint8_t* rgba) {
    if (!renderer_ || width <= 0 || height <= 0)
        return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       width, height);
    if (!t)
        return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    if (rgba) {
        SDL_UpdateTexture(t, nullptr, rgba, width * 4);
    } else {
        // A new SDL texture has undefined contents, so without pixels from the caller it is filled
        // with transparent ones.
        std::vector<uint8_t> clear(static_cast<size_t>(width) * height * 4, 0);
        SDL_UpdateTexture(t, nullptr, clear.data(), width * 4);
    }
    return std::make_shared<SdlTexture>(t, width, height, alive_);
}

bool SdlRenderer::UpdateTexture(Texture& texture, const uint8_t* rgba) {
    auto* t = dynamic_cast<SdlTexture*>(&texture);
    if (!t || !rgba || !t->BelongsTo(alive_))
        return false;
    return SDL_UpdateTexture(t->Sdl(), nullptr, rgba, t->Width() * 4) == 0;
}

void SdlRenderer::BeginFrame(Color clear) {
    drawCalls_ = 0;
    if (!renderer_)
        return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Kept in step with SDL; otherwise SetClip could take last frame's rectangle as still set and
    // skip it.
    clip_.reset();
    SDL_SetRenderDrawColor(renderer_, Channel(clear.r), Channel(clear.g), Channel(clear.b),
                           Channel(clear.a));
    SDL_RenderClear(renderer_);
}

void SdlRenderer::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices) {
    if (!renderer_ || vertices.empty())
        return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        auto* t = dynamic_cast<const SdlTexture*>(texture);
        if (!t || !t->BelongsTo(alive_))
            return;  // another renderer's texture cannot be drawn here
        sdlTexture = t->Sdl();
    }
    // Vertex has the same float layout as SDL's position and uv, only colour differs, so
    // pass the arrays with strides and convert colours alone.
    colors_.resize(vertices.size() * 4);
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Color& c = vertices[i].color;
        uint8_t* out = &colors_[i * 4];
        out[0] = Channel(c.r);
        out[1] = Channel(c.g);
        out[2] = Channel(c.b);
        out[3] = Channel(c.a);
    }
    static_assert(sizeof(SDL_Color) == 4);
    const auto* colors = reinterpret_cast<const SDL_Color*>(colors_.data());
    const int stride = static_cast<int>(sizeof(Vertex));
    SDL_RenderGeometryRaw(renderer_, sdlTexture, &vertices[0].position.x, stride, colors,
                          static_cast<int>(sizeof(SDL_Color)), &vertices[0].uv.x, stride,
                          static_cast<int>(vertices.size()),
                          indices.empty() ? nullptr : indices.data(),
                          static_cast<int>(indices.size()), static_cast<int>(sizeof(int)));
    ++drawCalls_;
}

void SdlRenderer::SetClip(std::optional<ClipRect> clip) {
    if (!renderer_ || clip == clip_)
        return;
    clip_ = clip;
    if (clip) {
        // Negative sizes count as zero, so they reach the empty case below.
        SDL_Rect r{clip->x, clip->y, std::max(0, clip->w), std::max(0, clip->h)};
        // SDL treats an empty rectangle as "no clip"; clip to a point outside instead.
        if (r.w == 0 || r.h == 0)
            r = SDL_Rect{-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &r);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

}  // namespace mw
