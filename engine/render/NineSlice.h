#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/Renderer.h"

namespace mw {

// Border widths of a nine-slice: in texture pixels for the source, in target units for the
// destination.
struct SliceBorders {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    bool operator==(const SliceBorders&) const = default;
};

// Geometry of a nine-slice panel: corners keep their size, edges stretch along their length,
// the centre stretches both ways. When the rectangle is smaller than two borders the borders
// shrink in proportion so the corners never overlap.
class NineSlice {
public:
    // Appends the vertices and indices (indices relative to the vertices already in *vertices).
    // textureBorders: the slice lines in texture pixels; borderScale: destination size of one
    // texture pixel of border (0.5 for art drawn at twice its display size, times canvas scale).
    // fillCenter false leaves the middle cell out (frames).
    static void Build(int textureWidth, int textureHeight, const SliceBorders& textureBorders,
                      const Rect& dest, float borderScale, Color color,
                      std::vector<Vertex>& vertices, std::vector<int>& indices,
                      bool fillCenter = true);

    // The destination border widths Build uses, after shrinking to fit.
    static SliceBorders FitBorders(const SliceBorders& textureBorders, const Rect& dest,
                                   float borderScale);
};

}  // namespace mw
