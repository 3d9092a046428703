#pragma once

#include "engine/render/Renderer.h"

namespace mw {

// The backend that draws nothing, for fast logic runs and tests: textures only remember their
// size, draws are counted and dropped, ReadPixels has nothing to give.
class NullRenderer : public Renderer {
public:
    NullRenderer(int width = 1280, int height = 720);

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool Draws() const override { return false; }

    std::shared_ptr<Texture> CreateTexture(int width, int height, const uint8_t* rgba) override;
    bool UpdateTexture(Texture& texture, const uint8_t* rgba) override;
    void BeginFrame(Color clear) override;
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override;
    void SetClip(std::optional<ClipRect> clip) override;
    void EndFrame() override;
    bool ReadPixels(std::vector<uint8_t>& rgba) override;
    void Resize(int width, int height) override;

    // Draw calls since the last BeginFrame.
    int DrawCalls() const { return drawCalls_; }

private:
    int width_;
    int height_;
    int drawCalls_ = 0;
};

}  // namespace mw
