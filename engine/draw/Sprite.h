#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/render/NineSlice.h"
#include "engine/render/Renderer.h"

namespace mw {

// A drawable piece of a texture. Without a texture it draws as a plain rectangle in its tint.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect uv{0, 0, 1, 1};
    Vec2 size;                     // texture pixels covered
    float pixelsPerUnit = 100.0f;  // texture pixels per world unit
    Vec2 pivot{0.5f, 0.5f};        // fraction of the size, from the bottom left
    SliceBorders border;           // nine-slice lines, texture pixels
    std::string name;
    // Optional: the nine cells of a sliced sprite as textures of their own (row by row from
    // the top left), so a backend that caches scaled copies per texture keeps one per cell.
    std::array<std::shared_ptr<Texture>, 9> cells;

    Vec2 WorldSize() const { return size / pixelsPerUnit; }
    float Aspect() const { return size.y > 0 ? size.x / size.y : 1.0f; }
};

}  // namespace mw
