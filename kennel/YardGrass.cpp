/*
 * Covers the visible part of a scrolling row with repeated square grass tiles. LateUpdate reads
 * the scroll position and window size, adds tiles when too few exist and shifts the whole strip by
 * full tiles, while Tile supplies the trimmed picture. The component relies on its place in the
 * tree: its parent is the scrolled row and the grandparent the clipping window.
 */
#include "kennel/YardGrass.h"

#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/UIImage.h"
#include "kennel/KennelArt.h"

namespace mw {

namespace {

// Texels left off each edge of the picture: its soft edges would show as seams between tiles.
constexpr float kInset = 2.0f;

}  // namespace

std::shared_ptr<const Sprite> YardGrass::Tile() {
    if (!tile_) {
        std::shared_ptr<const Sprite> yard = GetEngine().Sprites().Get(KennelArt::kYard);
        // A missing picture, or one of 8 texels or less on a side, is returned as it is and not
        // cached, so the next call looks again.
        if (!yard || yard->size.x <= 4 * kInset || yard->size.y <= 4 * kInset) {
            return yard;
        }
        auto inner = std::make_shared<Sprite>(*yard);
        // The inset is converted to the sprite's own uv span: 2 of 100 texels with uv.w 0.5 cuts
        // 0.01 per side, leaving 0.48 for 96 texels.
        const Vec2 cut{kInset / yard->size.x * yard->uv.w, kInset / yard->size.y * yard->uv.h};
        inner->uv = {yard->uv.x + cut.x, yard->uv.y + cut.y, yard->uv.w - 2 * cut.x,
                     yard->uv.h - 2 * cut.y};
        inner->size = yard->size - Vec2{2 * kInset, 2 * kInset};
        tile_ = std::move(inner);
    }
    return tile_;
}

int YardGrass::TileCount() const {
    return static_cast<int>(Owner().ChildCount());
}

void YardGrass::LateUpdate() {
    // Under the scrolled row ("List"), inside the window that clips it.
    GameObject* row = Owner().Parent();
    GameObject* window = row ? row->Parent() : nullptr;
    if (!window || !row->GetRect() || !window->GetRect()) {
        return;
    }
    const float from = -row->GetRect()->AnchoredPosition().x;
    const float width = window->GetRect()->Size().x;
    const float tile = row->GetRect()->Size().y;
    // Skips frames where nothing moved and heights too small to divide by. The fields start at -1,
    // which no accepted height equals, so the first usable frame is laid out.
    if (tile <= 1.0f || (from == from_ && width == width_ && tile == height_)) {
        return;
    }
    from_ = from;
    width_ = width;
    height_ = tile;
    const float step = tile;
    // A window of 1000 with tiles of 300 needs 4 and gets 6. Scrolled to 700, the strip starts at
    // 300 and ends at 2100, around the visible 700 to 1700.
    const int count = static_cast<int>(std::ceil(width / step)) + 2;
    while (TileCount() < count) {
        GameObject* piece = Owner().CreateUIChild("Tile");
        auto* image = piece->AddComponent<UIImage>();
        image->sprite = Tile();
        image->raycastTarget = false;
    }
    // The tiles repeat, so the row moves whole steps with the kennels and the rest in place.
    const float start = (std::floor(from / step) - 1.0f) * step;
    RectTransform* rect = Owner().GetRect();
    rect->SetAnchoredPosition({start, 0.0f});
    rect->SetSizeDelta({static_cast<float>(count) * step, 0.0f});
    for (int i = 0; i < TileCount(); ++i) {
        GameObject* piece = Owner().Child(static_cast<size_t>(i));
        // Tiles are not destroyed when fewer are needed; the surplus is switched off and used
        // again later.
        piece->SetActive(i < count);
        piece->GetRect()->Place({0.0f, 0.5f}, {static_cast<float>(i) * step, 0.0f}, {tile, tile});
    }
}

}  // namespace mw
