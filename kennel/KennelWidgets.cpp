/*
 * Builds text, bars and buttons as children of the parent passed in, each placed by an anchor
 * point, an offset and a size. Text and buttons start from MessageBoxView and are then adjusted,
 * while a bar is put together here from a track and one or two fills. Nothing is kept between
 * calls, so callers hold on to the returned pointers.
 */
#include "kennel/KennelWidgets.h"

#include <utility>

#include "core/art/MessageBoxView.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "kennel/KennelArt.h"

namespace mw {

Text* KennelWidgets::Label(GameObject& parent, const std::string& name, float fontSize, Vec2 at,
                           Vec2 position, Vec2 size) {
    Text* t = MessageBoxView::MakeText(parent, name, fontSize);
    t->GetRect()->Place(at, position, size);
    t->verticalAlignment = TextVAlign::Middle;
    t->overflow = TextOverflow::Truncate;
    return t;
}

UIImage* KennelWidgets::Bar(GameObject& parent, const std::string& name, Vec2 at, Vec2 position,
                            Vec2 size, const Color& fill, UIImage** bonus) {
    Engine& engine = parent.GetEngine();
    KennelArt::Ensure(engine);
    GameObject* track = parent.CreateUIChild(name);
    track->GetRect()->Place(at, position, size);
    auto* back = track->AddComponent<UIImage>();
    back->sprite = engine.Sprites().Get(KennelArt::kBar);
    back->color = Color::FromRGB(0x14202C, 0.85f);
    back->raycastTarget = false;
    // Makes either fill: stretched over the track and inset by 2 on each side, so a 100 by 20 bar
    // leaves 96 by 16 for it. The amount starts at 0, so the bar looks empty until the caller sets
    // fillAmount.
    auto fillImage = [&](const std::string& fillName, const Color& c) {
        GameObject* o = track->CreateUIChild(fillName);
        o->GetRect()->Stretch();
        o->GetRect()->SetOffsets({2, 2}, {-2, -2});
        auto* image = o->AddComponent<UIImage>();
        image->sprite = engine.Sprites().Get(KennelArt::kBar);
        image->type = UIImage::Type::Filled;
        image->color = c;
        image->fillAmount = 0.0f;
        image->raycastTarget = false;
        return image;
    };
    // The bonus has to be created first because later siblings draw on top; swapped, its
    // translucent colour would lie over the main fill.
    if (bonus) {
        *bonus = fillImage("Bonus", fill.WithAlpha(0.45f));
    }
    return fillImage("Fill", fill);
}

GameObject* KennelWidgets::Button(GameObject& parent, const std::string& name,
                                  const std::string& label, bool positive, Vec2 at, Vec2 position,
                                  Vec2 size, std::function<void()> onClick) {
    GameObject* b = MessageBoxView::MakeButton(parent, name, positive, std::move(onClick));
    b->GetRect()->Place(at, position, size);
    // A button without a "Label" child is still returned, just without the text.
    if (GameObject* l = b->Find("Label")) {
        auto* text = l->GetComponent<Text>();
        text->overflow = TextOverflow::Truncate;
        text->SetText("<b>" + label + "</b>");
    }
    return b;
}

}  // namespace mw
