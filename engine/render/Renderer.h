#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace mw {

// One corner of a drawn triangle, in target pixels (origin top left, y down).
struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;  // 0..1 across the texture
};

// A texture owned by the renderer that made it; freed when the last holder lets go.
class Texture {
public:
    virtual ~Texture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

// An integer clip rectangle in target pixels.
struct ClipRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const ClipRect&) const = default;
};

// The drawing backend: a window, an off-screen software surface, or nothing at all.
// Everything the engine draws goes through DrawGeometry.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // False for the backend that draws nothing (fast logic runs).
    virtual bool Draws() const = 0;

    // rgba: width*height*4 bytes, straight alpha, rows top to bottom.
    virtual std::shared_ptr<Texture> CreateTexture(int width, int height, const uint8_t* rgba) = 0;
    // Replaces all pixels of a texture this renderer made (same size, same layout as
    // CreateTexture). False when the backend cannot; the caller then makes a new texture.
    virtual bool UpdateTexture(Texture& texture, const uint8_t* rgba) {
        (void)texture;
        (void)rgba;
        return false;
    }

    virtual void BeginFrame(Color clear) = 0;
    // texture may be null for plain coloured triangles; indices index into vertices.
    virtual void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                              std::span<const int> indices) = 0;
    // Nothing clears the clip; a set clip applies to later draws until changed.
    virtual void SetClip(std::optional<ClipRect> clip) = 0;
    virtual void EndFrame() = 0;

    // The last finished frame as RGBA rows, top to bottom; false when there are no pixels.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba) = 0;
    // Follows a window's new size; off-screen targets are resized by the caller.
    virtual void Resize(int width, int height) = 0;
};

}  // namespace mw
