/*
 * Stands in for a drawing backend while keeping just enough state for callers: the target size, a
 * draw counter that BeginFrame resets, and textures that answer size queries.
 */
#include "engine/render/NullRenderer.h"

namespace mw {

namespace {
class SizeOnlyTexture : public Texture {
public:
    SizeOnlyTexture(int w, int h) : w_(w), h_(h) {}
    int Width() const override { return w_; }
    int Height() const override { return h_; }

private:
    int w_;
    int h_;
};
}  // namespace

NullRenderer::NullRenderer(int width, int height) : width_(width), height_(height) {}

std::shared_ptr<Texture> NullRenderer::CreateTexture(int width, int height, const uint8_t*) {
    // A size without pixels yields null, so callers must check the pointer here too.
    if (width <= 0 || height <= 0)
        return nullptr;
    return std::make_shared<SizeOnlyTexture>(width, height);
}

bool NullRenderer::UpdateTexture(Texture&, const uint8_t*) {
    return true;
}

void NullRenderer::BeginFrame(Color) {
    drawCalls_ = 0;
}

void NullRenderer::DrawGeometry(const Texture*, std::span<const Vertex>, std::span<const int>) {
    ++drawCalls_;
}

void NullRenderer::SetClip(std::optional<ClipRect>) {}

void NullRenderer::EndFrame() {}

// Clears the caller's buffer before reporting failure, so pixels from an earlier read cannot be
// mistaken for new ones.
bool NullRenderer::ReadPixels(std::vector<uint8_t>& rgba) {
    rgba.clear();
    return false;
}

void NullRenderer::Resize(int width, int height) {
    width_ = width;
    height_ = height;
}

}  // namespace mw
