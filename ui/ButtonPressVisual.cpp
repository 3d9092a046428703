/*
 * Swaps the picture and shifts the children for the press buttons, keeping no state: shifts are
 * relative, so callers must pair each one with its opposite.
 */
#include "ui/ButtonPressVisual.h"

#include "engine/core/GameObject.h"
#include "engine/draw/UIImage.h"

namespace mw {

void ButtonPressVisual::Apply(GameObject& object, const std::shared_ptr<const Sprite>& picture,
                              float dy) {
    if (UIImage* image = object.GetComponent<UIImage>()) {
        image->sprite = picture;
    }
    if (dy == 0) {
        return;
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject* c = object.Child(i);
        if (RectTransform* r = c->GetRect()) {
            r->SetAnchoredPosition(r->AnchoredPosition() + Vec2{0, dy});
        } else {
            Transform& t = c->GetTransform();
            t.SetLocalPosition(t.LocalPosition() + Vec2{0, dy});
        }
    }
}

float ButtonPressVisual::ShiftFor(const GameObject& object, float yOffset) {
    RectTransform* r = object.GetRect();
    // A control 64 high with an offset of 0.0625 gives 4; without a rectangle the shift is 0 and
    // the children stay put.
    return r ? r->Size().y * yOffset : 0.0f;
}

}  // namespace mw
