#include "kennel/YardGrass.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/UIImage.h"
#include "kennel/KennelArt.h"

namespace mw {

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
    if (tile <= 1.0f || (from == from_ && width == width_ && tile == height_)) {
        return;
    }
    from_ = from;
    width_ = width;
    height_ = tile;
    const int count = static_cast<int>(std::ceil(width / tile)) + 2;
    while (TileCount() < count) {
        GameObject* piece = Owner().CreateUIChild("Tile");
        auto* image = piece->AddComponent<UIImage>();
        image->sprite = GetEngine().Sprites().Get(KennelArt::kYard);
        image->raycastTarget = false;
    }
    // The tiles repeat seamlessly, so whole tiles move with the row.
    const float start = (std::floor(from / tile) - 1.0f) * tile;
    RectTransform* rect = Owner().GetRect();
    rect->SetAnchoredPosition({start, 0.0f});
    rect->SetSizeDelta({static_cast<float>(count) * tile, 0.0f});
    for (int i = 0; i < TileCount(); ++i) {
        GameObject* piece = Owner().Child(static_cast<size_t>(i));
        piece->SetActive(i < count);
        piece->GetRect()->Place({0.0f, 0.5f}, {static_cast<float>(i) * tile, 0.0f}, {tile, tile});
    }
}

}  // namespace mw
