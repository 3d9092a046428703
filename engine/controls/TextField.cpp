/*
 * Connects a text editing model to keyboard, pointer and focus events, and draws the result with a
 * text, a caret and a selection image. Input handlers change the model and then call Edited, which
 * restarts the blink, refreshes the display and reports changed text. Refresh measures the shown
 * text into positions_, scrolls to keep the caret in view and places the parts. IndexAt uses the
 * same positions the other way, from a pointer to a caret index. LateUpdate only blinks the caret.
 */
#include "engine/controls/TextField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "engine/input/EventSystem.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"

namespace mw {

namespace {

constexpr float kCaretWidth = 3.0f;

// The field's text is shown literally: a zero-width space after every '<' keeps the rich-text
// parser from reading typed tags.
std::string Literal(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Going byte by byte works in UTF-8 because '<' never occurs inside a multibyte character. The
    // added spaces exist only in the drawn string; the model and the measuring do not see them, so
    // caret indices stay right.
    for (char c : text) {
        out.push_back(c);
        if (c == '<') {
            out += "\u200B";
        }
    }
    return out;
}

// Every usable text field under the object, in the order they appear in the tree.
void CollectFields(GameObject& o, std::vector<TextField*>& out) {
    // An inactive object rules out everything below it, whereas an active field that merely cannot
    // be used still has its children searched.
    if (!o.ActiveInHierarchy() || o.DestroyPending()) {
        return;
    }
    if (auto* f = o.GetComponent<TextField>();
        f && f->IsActiveAndEnabled() && f->IsInteractable()) {
        out.push_back(f);
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) {
        CollectFields(*o.Child(i), out);
    }
}

// The walk goes on to the root, so with nested canvases the last one found wins. Without a canvas,
// the object itself is returned.
GameObject& OutermostCanvas(GameObject& o) {
    GameObject* top = &o;
    for (GameObject* p = &o; p; p = p->Parent()) {
        if (p->GetComponent<Canvas>()) {
            top = p;
        }
    }
    return *top;
}

}  // namespace

void TextField::SetText(std::string_view text, bool notify) {
    std::string before = model_.Text();
    model_.SetText(text);
    // Compared after filtering, so a text that ends up the same as before raises no event.
    if (notify && model_.Text() != before) {
        onValueChanged.Invoke(model_.Text());
    }
    Refresh();
}

void TextField::SetCharacterLimit(int limit) {
    model_.SetCharacterLimit(limit);
    Refresh();
}

void TextField::SetContentType(TextContentType type) {
    model_.SetContentType(type);
    Refresh();
}

// Can be false although the event system's focus is on this field, when it was not interactable on
// gaining it.
bool TextField::IsFocused() const {
    return focused_;
}

void TextField::Focus() {
    GetEngine().Events().SetFocus(this);
}

void TextField::Blur() {
    // Without this check, a blur called late would take the focus from another field.
    if (GetEngine().Events().Focus() == this) {
        GetEngine().Events().SetFocus(nullptr);
    }
}

void TextField::FocusNext() {
    std::vector<TextField*> fields;
    CollectFields(OutermostCanvas(Owner()), fields);
    auto it = std::find(fields.begin(), fields.end(), this);
    // A field that is not usable itself is missing from the list, and a lone field has nowhere to
    // go.
    if (it == fields.end() || fields.size() < 2) {
        return;
    }
    ++it;
    // After the last field, the first one follows.
    TextField* next = it == fields.end() ? fields.front() : *it;
    next->Focus();
    next->model_.SelectAll();  // typing replaces what was there, as tabbing into a form does
    // The selection was made directly in the model, so the display has to be brought up to date
    // here.
    next->Refresh();
}

void TextField::OnFocusGained() {
    // A field that cannot be used takes no keyboard entry and shows no caret.
    focused_ = IsInteractable();
    blinkStart_ = GetEngine().GetTime().unscaledTime;
    Refresh();
}

void TextField::OnFocusLost() {
    focused_ = false;
    // Drops the selection but keeps the caret where it was. The event comes last, so a listener
    // finds the field already unfocused and redrawn.
    model_.SetCaret(model_.Caret(), false);
    Refresh();
    onEndEdit.Invoke(model_.Text());
}

// Caret moves pass false: they still need the blink restarted, so the caret shows at once, and the
// scroll adjusted.
void TextField::Edited(bool changed) {
    blinkStart_ = GetEngine().GetTime().unscaledTime;
    Refresh();
    if (changed) {
        onValueChanged.Invoke(model_.Text());
    }
}

void TextField::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button != 0 || !IsInteractable()) {
        return;
    }
    // Sets the anchor as well, and a following drag moves only the caret, selecting from the
    // pressed place.
    model_.SetCaret(IndexAt(data.position), false);
    Edited(false);
}

void TextField::OnBeginDrag(const PointerEventData&) {}

void TextField::OnDrag(const PointerEventData& data) {
    if (!focused_ || !IsInteractable()) {
        return;
    }
    model_.SetCaret(IndexAt(data.position), true);
    Edited(false);
}

void TextField::OnTextInput(std::string_view text) {
    if (!IsInteractable()) {
        return;
    }
    Edited(model_.Insert(text));
}

void TextField::OnKeyDown(KeyCode key) {
    if (!IsInteractable()) {
        return;
    }
    switch (key) {
        case KeyCode::Backspace:
            Edited(model_.Backspace());
            break;
        case KeyCode::Delete:
            Edited(model_.Delete());
            break;
        case KeyCode::Left:
            model_.MoveLeft(false);
            Edited(false);
            break;
        case KeyCode::Right:
            model_.MoveRight(false);
            Edited(false);
            break;
        case KeyCode::Home:
        // On a single line, up and down have no other line to go to and act as Home and End.
        case KeyCode::Up:
            model_.MoveHome(false);
            Edited(false);
            break;
        case KeyCode::End:
        case KeyCode::Down:
            model_.MoveEnd(false);
            Edited(false);
            break;
        case KeyCode::Return: {
            std::string text = model_.Text();
            // Handlers run before the field gives up focus. If one of them focuses another field,
            // Blur leaves that focus alone.
            onSubmit.Invoke(text);
            Blur();
            break;
        }
        case KeyCode::Escape:
            // Leaves the field without undoing what was typed.
            Blur();
            break;
        case KeyCode::Tab:
            FocusNext();
            break;
        case KeyCode::Unknown:
            break;
    }
}

float TextField::TextScale() const {
    Text* t = textComponent.Get();
    Canvas* canvas = Owner().GetComponentInParent<Canvas>();
    float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    if (t && t->GetRect()) {
        scale *= t->GetRect()->CanvasScale().y;
    }
    // Measure divides by this, so it must not be zero.
    return scale > 0.0f ? scale : 1.0f;
}

// Advances as the text layout takes them: the em rounded to whole pixels at the drawn scale,
// kerning between neighbours from the same face.
void TextField::Measure() {
    Text* t = textComponent.Get();
    std::string shown = model_.DisplayText();
    float size = t ? t->fontSize : 32.0f;
    float scale = TextScale();
    // Size 15 at scale 1.25 is 18.75 pixels, rounded to 19, which gives an em of 15.2. The minimum
    // of one pixel keeps tiny text from measuring as nothing.
    float em = static_cast<float>(std::max(1L, std::lround(size * scale))) / scale;
    // Refresh and pointer moves measure often, so the work is repeated only when the shown text or
    // the em has changed.
    if (shown == measured_ && em == measuredEm_ && !positions_.empty()) {
        return;
    }
    measured_ = shown;
    measuredEm_ = em;
    std::u32string cps = Utf8::Decode(shown);
    // Entry i is the caret's place before character i, and the last entry is the end of the text.
    // The list therefore has one entry more than there are characters and is never empty after
    // measuring.
    positions_.assign(1, 0.0f);
    const FontLibrary* fonts = GetEngine().Fonts();
    float x = 0.0f;
    ResolvedGlyph prev;
    for (char32_t c : cps) {
        if (!fonts) {
            x += 0.5f * size;  // no fonts: a plausible width keeps the caret moving
        } else {
            ResolvedGlyph g = fonts->Resolve(c, false, false);
            if (prev.font && prev.font == g.font) {
                x += g.font->Kerning(prev.glyph, g.glyph) * em;
                // With two advances of 10 and a kerning of -1, the positions become 0, 9 and 19.
                positions_.back() = x;  // kerning belongs before this character
            }
            x += g.font->Advance(g.glyph) * em;
            prev = g;
        }
        positions_.push_back(x);
    }
}

const std::vector<float>& TextField::CaretPositions() {
    Measure();
    return positions_;
}

int TextField::IndexAt(Vec2 screenPoint) {
    GameObject* area = textArea.Get();
    RectTransform* rect = area && area->GetRect() ? area->GetRect() : Owner().GetRect();
    if (!rect) {
        return model_.Length();
    }
    Measure();
    Vec2 p = EventSystem::ScreenToCanvas(Owner(), screenPoint, GetEngine().ScreenHeight());
    Vec2 local = rect->FromCanvas(p);
    // Adding the scroll turns a place in the visible area into one in the whole text: 20 from the
    // left edge with a scroll of 50 is 70.
    float x = local.x - rect->LocalRect().x + scroll_;
    int best = 0;
    float bestDistance = std::fabs(x - positions_[0]);
    for (size_t i = 1; i < positions_.size(); ++i) {
        float d = std::fabs(x - positions_[i]);
        // The nearest position wins, and a tie stays with the left one. For positions 0, 10 and
        // 20, an x of 14 or 15 gives index 1 and 16 gives 2.
        if (d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

void TextField::Start() {
    Selectable::Start();
    Refresh();
}

void TextField::LateUpdate() {
    // Blink: on for the first half of each period after the last edit or move.
    if (UIImage* c = caret.Get()) {
        bool on = false;
        // The caret is hidden while text is selected; the highlight takes its place.
        if (focused_ && !model_.HasSelection()) {
            double t = GetEngine().GetTime().unscaledTime - blinkStart_;
            // The lower bound keeps fmod from dividing by zero.
            double period = std::max(0.1f, caretBlinkPeriod);
            on = std::fmod(t, period) < period * 0.5;
        }
        c->color = on ? caretColor : caretColor.WithAlpha(0.0f);
    }
}

void TextField::Refresh() {
    Text* t = textComponent.Get();
    if (t) {
        t->SetText(Literal(model_.DisplayText()));
    }
    if (Text* p = placeholder.Get()) {
        bool show = model_.Empty();
        // Touches the active state only when it differs, since Refresh runs on every edit and
        // caret move.
        if (p->Owner().ActiveSelf() != show) {
            p->Owner().SetActive(show);
        }
    }
    GameObject* area = textArea.Get();
    if (!t || !area || !area->GetRect() || !t->GetRect()) {
        return;
    }
    // Must come before positions_ is indexed, as the caret may already be past the end of the
    // previously measured text.
    Measure();
    float areaWidth = area->GetRect()->Size().x;
    float caretX = positions_[static_cast<size_t>(model_.Caret())];
    // Includes the caret, so that it still fits behind the last character.
    float contentWidth = positions_.back() + kCaretWidth;
    // Keep the caret inside the area; never scroll past the text's ends.
    if (caretX - scroll_ > areaWidth - kCaretWidth) {
        // In an area 100 wide, a caret at 150 gives a scroll of 53 and is drawn from 97 to 100.
        scroll_ = caretX - areaWidth + kCaretWidth;
    }
    if (caretX - scroll_ < 0.0f) {
        scroll_ = caretX;
    }
    // Pulls the text back after deletions: once it fits the area, the scroll returns to 0.
    scroll_ = std::clamp(scroll_, 0.0f, std::max(0.0f, contentWidth - areaWidth));

    RectTransform& tr = *t->GetRect();
    tr.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    tr.SetPivot({0.0f, 0.5f});
    // At least as wide as the whole text; scrolling then just shifts this rectangle left.
    tr.SetSizeDelta({std::max(areaWidth, contentWidth), 0.0f});
    tr.SetAnchoredPosition({-scroll_, 0.0f});

    float lineHeight = t->fontSize * 1.25f;
    if (UIImage* c = caret.Get(); c && c->GetRect()) {
        c->GetRect()->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        c->GetRect()->SetPivot({0.0f, 0.5f});
        c->GetRect()->SetSizeDelta({kCaretWidth, lineHeight});
        // Places in the text become places in the area by taking off the scroll, here and for the
        // selection.
        c->GetRect()->SetAnchoredPosition({caretX - scroll_, 0.0f});
    }
    if (UIImage* s = selection.Get(); s && s->GetRect()) {
        auto [a, b] = model_.Selection();
        bool show = focused_ && a != b;
        if (s->Owner().ActiveSelf() != show) {
            s->Owner().SetActive(show);
        }
        float x0 = positions_[static_cast<size_t>(a)];
        float x1 = positions_[static_cast<size_t>(b)];
        s->GetRect()->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        s->GetRect()->SetPivot({0.0f, 0.5f});
        // Selection returns its ends in order, so the width is never negative, even when the caret
        // is left of the anchor.
        s->GetRect()->SetSizeDelta({x1 - x0, lineHeight});
        s->GetRect()->SetAnchoredPosition({x0 - scroll_, 0.0f});
    }
}

}  // namespace mw
