#pragma once

#include <memory>
#include <vector>

#include "engine/draw/Graphic.h"
#include "engine/draw/Sprite.h"
#include "engine/render/Renderer.h"

namespace mw {

// A sprite drawn in nine slices across its rectangle: corners keep their size, edges and
// centre stretch. borderScale is the canvas size of one texture pixel of border (0.5 for art
// baked at twice its shown size).
class NineSlicePanel : public Graphic {
public:
    std::shared_ptr<const Sprite> sprite;
    float borderScale = 0.5f;
    bool fillCenter = true;

    void DrawGraphic(DrawContext& ctx) override;

private:
    void DrawCells(DrawContext& ctx, const Rect& r);

    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace mw
