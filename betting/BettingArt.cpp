/*
 * Draws the sprites the betting screens share and builds the plain pieces those screens are put
 * together from. Ensure bakes the shapes and registers them by name in the engine's sprite
 * registry, and Shape later looks them up there. Shape does no baking itself, so Ensure must have
 * run on the same engine first; Frame takes care of that on its own.
 */
#include "betting/BettingArt.h"

#include <cmath>
#include <utility>

#include "core/art/ArtStyle.h"
#include "core/art/MessageBoxView.h"
#include "core/art/PanelFrame.h"
#include "core/art/UiArt.h"
#include "engine/controls/Button.h"
#include "engine/controls/ScrollView.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/NineSlicePanel.h"
#include "engine/draw/RectMask.h"
#include "engine/draw/ShapeBaker.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "engine/render/PixelCanvas.h"

namespace mw {

namespace {

void Add(Engine& engine, std::string_view name, std::shared_ptr<const Sprite> sprite) {
    engine.Sprites().Add(std::string(name), std::move(sprite));
}

}  // namespace

void BettingArt::Ensure(Engine& engine) {
    UiArt::Ensure(engine);
    // The slip sprite stands for the whole set: it is registered first and the others follow in
    // the same call, so finding it means there is nothing left to bake.
    if (engine.Sprites().IndexOf(kSlip) >= 0) {
        return;
    }
    ShapeBaker baker(engine.GetRenderer());
    Add(engine, kSlip, baker.RoundedRect({64, 64}, 14, Color::White()));
    Add(engine, kRow, baker.RoundedRect({64, 64}, 18, Color::White()));
    Add(engine, kMedal,
        baker.Circle(40, Paint::Radial({40, 28}, 46, Color::White(), Color::FromRGB(0xD8D8D8)),
                     Color::FromRGB(0x000000, 0.35f), 4));
    // Three gold coins stacked, seen from the side, with the top one face on.
    Add(engine, kCoinStack, baker.Custom({96, 96}, [](PixelCanvas& c, float s) {
        // The coins are drawn at y 78, 64 and 50, so each one partly covers the one before. A face
        // sits 4 units off its rim, which leaves the coin's edge visible. Every measure is
        // multiplied by s, so the proportions hold at any scale.
        for (int i = 0; i < 3; ++i) {
            const float y = (78 - i * 14) * s;
            c.FillEllipse({48 * s, y}, {34 * s, 11 * s}, ArtStyle::kCoinRim);
            c.FillEllipse({48 * s, y - 4 * s}, {34 * s, 11 * s}, ArtStyle::kCoin);
        }
        c.FillCircle({48 * s, 30 * s}, 26 * s, ArtStyle::kCoinRim);
        c.FillCircle({48 * s, 30 * s}, 21 * s, ArtStyle::kCoin);
        c.DrawLine({48 * s, 18 * s}, {48 * s, 42 * s}, 5 * s, ArtStyle::kCoinRim);
    }));
    // A sunburst behind a success.
    Add(engine, kSpinner, baker.Custom({256, 256}, [](PixelCanvas& c, float s) {
        const Vec2 o{128 * s, 128 * s};
        // Twelve rays stand 30 degrees apart, and each is 0.22 radians wide (about 13 degrees),
        // which leaves gaps between them. The gradient falls from 0.9 alpha at the centre to 0 at
        // radius 128, so the tips fade out instead of ending in a hard edge.
        for (int i = 0; i < 12; ++i) {
            const float a = static_cast<float>(i) * 3.14159265f / 6.0f;
            const float w = 0.11f;
            const Vec2 tri[3] = {
                o,
                {o.x + std::cos(a - w) * 128 * s, o.y + std::sin(a - w) * 128 * s},
                {o.x + std::cos(a + w) * 128 * s, o.y + std::sin(a + w) * 128 * s}};
            c.FillPolygon(tri, Paint::Radial(o, 128 * s, ArtStyle::kAccent.WithAlpha(0.9f),
                                             ArtStyle::kAccent.WithAlpha(0.0f)));
        }
    }));
}

GameObject* BettingArt::Frame(GameObject& root, const std::string& title,
                              std::function<void()> onClose, float margin) {
    Ensure(root.GetEngine());
    return PanelFrame::Build(root, title, std::move(onClose), margin);
}

GameObject* BettingArt::ScrollArea(GameObject& panel, float top, float bottom) {
    GameObject* window = panel.CreateUIChild("Scroll");
    window->GetRect()->Stretch();
    window->GetRect()->SetOffsets({ArtStyle::kPadding, bottom}, {-ArtStyle::kPadding, -top});
    auto* hit = window->AddComponent<UIImage>();
    hit->color = Color::Clear();  // drags anywhere in the window scroll it
    window->AddComponent<RectMask>();
    GameObject* content = window->CreateUIChild("List");
    // Anchors and pivot lie on the window's top edge, so the content grows downwards and its first
    // row stays at the top. The zero offsets give it no height until something sizes it.
    content->GetRect()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content->GetRect()->SetPivot({0.5f, 1.0f});
    content->GetRect()->SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
    auto* view = window->AddComponent<ScrollView>();
    view->viewport = window;
    view->content = content;
    return content;
}

GameObject* BettingArt::Shape(GameObject& parent, const std::string& name,
                              std::string_view sprite) {
    GameObject* o = parent.CreateUIChild(name);
    auto* look = o->AddComponent<NineSlicePanel>();
    look->sprite = parent.GetEngine().Sprites().Get(sprite);
    // A shape takes no touches, so they reach the control that lies behind or around it.
    look->raycastTarget = false;
    return o;
}

// The text stays on one line: a label of size 30 may shrink to 18 (30 times 0.6), and what still
// does not fit is truncated.
Text* BettingArt::Label(GameObject& parent, const std::string& name, float size) {
    Text* t = MessageBoxView::MakeText(parent, name, size);
    t->wrap = false;
    t->overflow = TextOverflow::Truncate;
    // Long names and large amounts shrink to fit a narrow window before anything is cut.
    t->minFontSize = size * kShrinkLimit;
    return t;
}

}  // namespace mw
