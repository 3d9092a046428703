#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace mw {

// Off-screen drawing on the CPU into an RGBA frame: headless runs and screenshots in CI, no
// display needed. Rasterises itself rather than through SDL's software renderer, whose
// blended, tinted, scaled quads were several times too slow for a frame budget of a few ms.
// Axis-aligned quads (sprites, glyphs, nine-slice cells) are snapped to whole pixels and
// blended from the texture itself at one texel per pixel, else from a cached copy resampled
// (bilinear, from mip levels) to the drawn size. Any other triangle is filled per pixel centre
// with interpolated colour and uv. Blending is SDL's alpha blend of straight-alpha sources,
// so pictures match the window backend.
class SoftwareRenderer : public Renderer {
public:
    // Null with a one-line reason in *error when the size is unusable.
    static std::unique_ptr<SoftwareRenderer> Create(int width, int height,
                                                    std::string* error = nullptr);
    ~SoftwareRenderer() override;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool Draws() const override { return true; }

    std::shared_ptr<Texture> CreateTexture(int width, int height, const uint8_t* rgba) override;
    bool UpdateTexture(Texture& texture, const uint8_t* rgba) override;
    void BeginFrame(Color clear) override;
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override;
    void SetClip(std::optional<ClipRect> clip) override;
    void EndFrame() override {}
    // The frame's pixels: the last finished frame when called after EndFrame.
    bool ReadPixels(std::vector<uint8_t>& rgba) override;
    // A new frame of that size (cleared); textures stay valid.
    void Resize(int width, int height) override;

    // What the frame since BeginFrame cost, to find what makes a scene slow.
    struct FrameStats {
        int drawCalls = 0;
        int quads = 0;      // axis-aligned fast path
        int triangles = 0;  // general path
        int resamples = 0;  // scaled copies made (a steady scene makes none)
        int64_t quadPixels = 0;
        int64_t trianglePixels = 0;  // bounding boxes scanned
    };
    int DrawCalls() const { return Stats().drawCalls; }

    // What the live textures hold: their pixels, the smaller levels made for minified draws
    // and the copies resampled to the sizes they are drawn at.
    struct MemoryStats {
        int textures = 0;
        size_t textureBytes = 0;
        size_t mipBytes = 0;
        size_t copyBytes = 0;
        size_t frameBytes = 0;
    };
    MemoryStats Memory() const;
    const FrameStats& Stats() const;

private:
    struct Target;
    SoftwareRenderer();

    std::unique_ptr<Target> target_;
    std::shared_ptr<int> alive_;  // textures hold a weak_ptr to it
    int width_ = 0;
    int height_ = 0;
};

}  // namespace mw
