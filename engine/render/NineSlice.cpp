/*
 * Maps a bordered texture onto a rectangle as a grid of 4 by 4 vertices and up to nine
 * two-triangle cells. Build fits the borders to the texture first, then has FitBorders scale them
 * and fit them to the destination. Each grid line is then computed twice, in texture coordinates
 * and in target units, so a vertex pairs the two by row and column. Output is appended, so several
 * panels can share one pair of vectors.
 */
#include "engine/render/NineSlice.h"

#include <algorithm>

namespace mw {

namespace {
// Shrinks a pair of borders in proportion so together they fit into `room`.
void FitPair(float& a, float& b, float room) {
    a = std::max(0.0f, a);
    b = std::max(0.0f, b);
    room = std::max(0.0f, room);
    // Borders 30 and 10 in a room of 20 give k = 0.5, so they become 15 and 5.
    if (a + b > room && a + b > 0.0f) {
        float k = room / (a + b);
        a *= k;
        b *= k;
    }
}
}  // namespace

SliceBorders NineSlice::FitBorders(const SliceBorders& textureBorders, const Rect& dest,
                                   float borderScale) {
    SliceBorders d{textureBorders.left * borderScale, textureBorders.top * borderScale,
                   textureBorders.right * borderScale, textureBorders.bottom * borderScale};
    FitPair(d.left, d.right, dest.w);
    FitPair(d.top, d.bottom, dest.h);
    return d;
}

void NineSlice::Build(int textureWidth, int textureHeight, const SliceBorders& textureBorders,
                      const Rect& dest, float borderScale, Color color,
                      std::vector<Vertex>& vertices, std::vector<int>& indices, bool fillCenter) {
    if (textureWidth <= 0 || textureHeight <= 0 || dest.Empty())
        return;
    SliceBorders src = textureBorders;
    FitPair(src.left, src.right, static_cast<float>(textureWidth));
    FitPair(src.top, src.bottom, static_cast<float>(textureHeight));
    SliceBorders d = FitBorders(src, dest, borderScale);

    const float tw = static_cast<float>(textureWidth), th = static_cast<float>(textureHeight);
    const float us[4] = {0.0f, src.left / tw, 1.0f - src.right / tw, 1.0f};
    const float vs[4] = {0.0f, src.top / th, 1.0f - src.bottom / th, 1.0f};
    const float xs[4] = {dest.x, dest.x + d.left, dest.x + dest.w - d.right, dest.x + dest.w};
    const float ys[4] = {dest.y, dest.y + d.top, dest.y + dest.h - d.bottom, dest.y + dest.h};

    // Taken before the push, so the indices below point at this panel's own vertices.
    const int base = static_cast<int>(vertices.size());
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            vertices.push_back({{xs[col], ys[row]}, color, {us[col], vs[row]}});
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter)
                continue;
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row])
                continue;  // a border of zero width has no cell
            // Vertices lie row by row, four to a row: with base 0, the cell at row 1, col 2 has
            // corners 6, 7, 11 and 10.
            int i0 = base + row * 4 + col;
            int i1 = i0 + 1, i2 = i0 + 5, i3 = i0 + 4;
            indices.insert(indices.end(), {i0, i1, i2, i0, i2, i3});
        }
    }
}

}  // namespace mw
