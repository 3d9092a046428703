/*
 * Builds interface controls as small trees of game objects under a given parent and returns the
 * main component of each. A builder centres a root object on the parent, adds the visual parts as
 * children, and hands those parts to the control through its pointers before setting the starting
 * value or options. Decorative parts are taken out of pointer hits, so a press lands on the
 * control's background or on an invisible hit area. Controls that are pressed or typed into have
 * their height raised to a common minimum; labels, panels and scroll views keep the size they are
 * given.
 */
#include "engine/controls/ControlFactory.h"

#include <algorithm>
#include <utility>

#include "engine/controls/Button.h"
#include "engine/controls/Dropdown.h"
#include "engine/controls/ScrollView.h"
#include "engine/controls/Slider.h"
#include "engine/controls/TextField.h"
#include "engine/controls/Toggle.h"
#include "engine/controls/ToggleGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/NineSlicePanel.h"
#include "engine/draw/RectMask.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"

namespace mw {

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};

GameObject* Child(GameObject& parent, std::string name, Vec2 size) {
    GameObject* o = parent.CreateUIChild(std::move(name));
    o->GetRect()->Place(kCentre, {}, size);
    return o;
}

// Fills the parent, inset by the margins (left, bottom, right, top).
void Inset(RectTransform& r, float left, float bottom, float right, float top) {
    // The offsets count from the anchored corners, so right and top are negated to move the far
    // corner inwards. Margins of 20, 8, 20, 8 in a 300 by 80 parent leave 260 by 64.
    r.SetAnchors({0, 0}, {1, 1});
    r.SetPivot(kCentre);
    r.SetOffsets({left, bottom}, {-right, -top});
}

// Lays a 2 unit frame over the whole parent. It takes no pointer hits, since it would otherwise
// cover the graphic meant to receive them. Pass the same radius as the parent's background so that
// the corners line up.
void Border(GameObject& parent, float radius, Color color) {
    GameObject* o = parent.CreateUIChild("Border");
    Inset(*o->GetRect(), 0, 0, 0, 0);
    auto* p = o->AddComponent<NineSlicePanel>();
    p->sprite = ControlStyle::Frame(parent.GetEngine(), radius, 2.0f);
    p->color = color;
    p->raycastTarget = false;
}

// Makes one line of text that is cut off when it is too long and ignores the pointer. The
// rectangle is not placed here: CreateLabel gives it a fixed size, while buttons and toggles
// stretch it with Inset.
Text* Label(GameObject& parent, std::string name, std::string text, float size, TextAlign align) {
    GameObject* o = parent.CreateUIChild(std::move(name));
    auto* t = o->AddComponent<Text>();
    t->SetText(std::move(text));
    t->fontSize = size;
    t->alignment = align;
    t->verticalAlignment = TextVAlign::Middle;
    t->wrap = false;
    t->overflow = TextOverflow::Truncate;
    t->color = ControlStyle::kText;
    t->raycastTarget = false;
    return t;
}

// An invisible graphic that gives an object a pressable area.
void HitArea(GameObject& o) {
    // Clear colour hides the image, but unlike the decorative parts it keeps its raycastTarget
    // setting, which is what lets it be pressed.
    auto* img = o.AddComponent<UIImage>();
    img->color = Color::Clear();
}

}  // namespace

Text* ControlFactory::CreateLabel(GameObject& parent, std::string name, std::string text, Vec2 size,
                                  float fontSize, TextAlign align) {
    Text* t = Label(parent, std::move(name), std::move(text), fontSize, align);
    t->GetRect()->Place(kCentre, {}, size);
    return t;
}

NineSlicePanel* ControlFactory::CreatePanel(GameObject& parent, std::string name, Vec2 size) {
    GameObject* o = Child(parent, std::move(name), size);
    NineSlicePanel* p =
        ControlStyle::AddRounded(*o, ControlStyle::kPanelRadius, ControlStyle::kPanel);
    Border(*o, ControlStyle::kPanelRadius, ControlStyle::kPanelBorder);
    return p;
}

Button* ControlFactory::CreateButton(GameObject& parent, std::string name, std::string label,
                                     ButtonKind kind, Vec2 size) {
    // Raises a height that is too small and leaves a larger one alone. The width is not adjusted.
    // Everything below uses the raised size.
    size.y = std::max(size.y, ControlStyle::kButtonMinHeight);
    GameObject* o = Child(parent, std::move(name), size);
    NineSlicePanel* bg =
        ControlStyle::AddRounded(*o, ControlStyle::kButtonRadius, ControlStyle::ButtonColor(kind));
    auto* b = o->AddComponent<Button>();
    b->targetGraphic = bg;
    b->SetColors(ControlStyle::ButtonColor(kind), ControlStyle::ButtonPressedColor(kind));
    Text* t =
        Label(*o, "Label", "<b>" + label + "</b>", ControlStyle::kBodySize, TextAlign::Center);
    // Keeps the text 20 units from the sides and 8 from the top and bottom of the background.
    Inset(*t->GetRect(), 20, 8, 20, 8);
    return b;
}

Toggle* ControlFactory::CreateToggle(GameObject& parent, std::string name, std::string label,
                                     ToggleGroup* group, Vec2 size) {
    size.y = std::max(size.y, ControlStyle::kButtonMinHeight);
    GameObject* o = Child(parent, std::move(name), size);
    // Covers the whole row, so a press on the label or the gap beside the box counts as well as
    // one on the box itself.
    HitArea(*o);
    auto* toggle = o->AddComponent<Toggle>();

    const float box = 52.0f;
    // A toggle in a group is drawn as a round option with a dot, a single one as a square with a
    // tick. Half of the 52 unit box, 26, as corner radius makes a full circle.
    const bool round = group != nullptr;
    GameObject* boxObj = o->CreateUIChild("Box");
    // The box centre lies 52 / 2 + 4 = 30 units from the left edge, so the box spans 4 to 56. That
    // holds only with the pivot in its middle, which the next call sets.
    boxObj->GetRect()->Place({0.0f, 0.5f}, {box * 0.5f + 4.0f, 0.0f}, {box, box});
    boxObj->GetRect()->SetPivot(kCentre);
    NineSlicePanel* boxBg =
        ControlStyle::AddRounded(*boxObj, round ? box * 0.5f : 12.0f, ControlStyle::kTrack);
    boxBg->raycastTarget = false;
    Border(*boxObj, round ? box * 0.5f : 12.0f, ControlStyle::kPanelBorder);

    GameObject* check = boxObj->CreateUIChild("Checkmark");
    auto* mark = check->AddComponent<UIImage>();
    mark->raycastTarget = false;
    mark->color = ControlStyle::kAccent;
    if (round) {
        // The dot is 26 units wide, half the box, which matches the disc radius of 13.
        check->GetRect()->Place(kCentre, {}, {box * 0.5f, box * 0.5f});
        mark->sprite = ControlStyle::Disc(o->GetEngine(), box * 0.25f);
    } else {
        check->GetRect()->Place(kCentre, {}, {box * 0.8f, box * 0.8f});
        mark->sprite = ControlStyle::Tick(o->GetEngine(), box * 0.8f);
    }
    toggle->checkMark = check;
    toggle->targetGraphic = boxBg;
    toggle->SetColors(ControlStyle::kTrack, ControlStyle::kHeader);

    Text* t = Label(*o, "Label", std::move(label), ControlStyle::kBodySize, TextAlign::Left);
    // The text starts at 52 + 24 = 76, which leaves 20 units after the right edge of the box.
    Inset(*t->GetRect(), box + 24.0f, 0, 0, 0);
    // The toggle starts off and joins its group only afterwards, with the check mark and colours
    // already assigned. A null group is passed on unchanged.
    toggle->SetIsOn(false, false);
    toggle->SetGroup(group);
    return toggle;
}

Slider* ControlFactory::CreateSlider(GameObject& parent, std::string name, float min, float max,
                                     float value, Vec2 size) {
    size.y = std::max(size.y, ControlStyle::kButtonMinHeight);
    GameObject* o = Child(parent, std::move(name), size);
    HitArea(*o);
    auto* slider = o->AddComponent<Slider>();

    const float handle = 52.0f;
    GameObject* track = o->CreateUIChild("Track");
    RectTransform& tr = *track->GetRect();
    tr.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    tr.SetPivot(kCentre);
    // Pulls the track in by half a handle at both ends, so the handle stays inside the control
    // when its centre is at either end. A slider 400 wide gets a track from 26 to 374. The height
    // is 16, so a corner radius of 8 rounds the ends fully.
    tr.SetOffsets({handle * 0.5f, -8.0f}, {-handle * 0.5f, 8.0f});
    ControlStyle::AddRounded(*track, 8.0f, ControlStyle::kTrack)->raycastTarget = false;

    GameObject* fill = track->CreateUIChild("Fill");
    Inset(*fill->GetRect(), 0, 0, 0, 0);
    ControlStyle::AddRounded(*fill, 8.0f, ControlStyle::kAccent)->raycastTarget = false;

    GameObject* knob = track->CreateUIChild("Handle");
    // Both anchors share one point at the track's left end, so the size set below is the handle's
    // real size and does not stretch with the track.
    knob->GetRect()->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    knob->GetRect()->SetPivot(kCentre);
    knob->GetRect()->SetSizeDelta({handle, handle});
    auto* knobImage = knob->AddComponent<UIImage>();
    knobImage->sprite = ControlStyle::Disc(o->GetEngine(), handle * 0.5f);
    knobImage->raycastTarget = false;

    slider->track = track;
    slider->fill = fill;
    slider->handle = knob;
    slider->targetGraphic = knobImage;
    slider->SetColors(ControlStyle::kText, ControlStyle::kTextSecondary);
    // The range goes in before the value, so the value is set against the caller's limits and not
    // against earlier ones.
    slider->SetRange(min, max);
    slider->SetValue(value, false);
    return slider;
}

Dropdown* ControlFactory::CreateDropdown(GameObject& parent, std::string name,
                                         std::vector<std::string> options, Vec2 size) {
    size.y = std::max(size.y, ControlStyle::kButtonMinHeight);
    GameObject* o = Child(parent, std::move(name), size);
    Color normal = ControlStyle::ButtonColor(ButtonKind::Neutral);
    NineSlicePanel* bg = ControlStyle::AddRounded(*o, ControlStyle::kButtonRadius, normal);
    auto* dd = o->AddComponent<Dropdown>();
    dd->targetGraphic = bg;
    dd->SetColors(normal, ControlStyle::ButtonPressedColor(ButtonKind::Neutral));

    Text* caption = Label(*o, "Label", "", ControlStyle::kBodySize, TextAlign::Left);
    // The wide right margin keeps the caption off the arrow, which covers the strip from 26 to 62
    // units from the right edge. The caption stops at 72, which leaves a gap of 10.
    Inset(*caption->GetRect(), 28, 8, 72, 8);
    dd->captionText = caption;

    GameObject* arrow = o->CreateUIChild("Arrow");
    arrow->GetRect()->Place({1.0f, 0.5f}, {-44.0f, 0.0f}, {36.0f, 36.0f});
    arrow->GetRect()->SetPivot(kCentre);
    auto* arrowImage = arrow->AddComponent<UIImage>();
    arrowImage->sprite = ControlStyle::Arrow(o->GetEngine(), 36.0f);
    arrowImage->color = ControlStyle::kText;
    arrowImage->raycastTarget = false;

    // Comes after captionText is assigned, so the control already has its label when the options
    // arrive.
    dd->SetOptions(std::move(options));
    return dd;
}

TextField* ControlFactory::CreateTextField(GameObject& parent, std::string name,
                                           std::string placeholder, Vec2 size) {
    size.y = std::max(size.y, ControlStyle::kButtonMinHeight);
    GameObject* o = Child(parent, std::move(name), size);
    NineSlicePanel* bg =
        ControlStyle::AddRounded(*o, ControlStyle::kFieldRadius, ControlStyle::kFieldBackground);
    Border(*o, ControlStyle::kFieldRadius, ControlStyle::kPanelBorder);
    auto* field = o->AddComponent<TextField>();
    field->targetGraphic = bg;
    field->SetColors(ControlStyle::kFieldBackground, ControlStyle::kHeader);

    GameObject* area = o->CreateUIChild("Text Area");
    Inset(*area->GetRect(), 24, 8, 24, 8);
    // Clips the children to the inset area, so long text does not run over the field's border.
    area->AddComponent<RectMask>();

    GameObject* sel = area->CreateUIChild("Selection");
    auto* selImage = sel->AddComponent<UIImage>();
    selImage->color = ControlStyle::kAccent.WithAlpha(0.35f);
    selImage->raycastTarget = false;
    // There is no selected text at the start, so the highlight is switched off.
    sel->SetActive(false);

    Text* ph = Label(*area, "Placeholder", "<i>" + placeholder + "</i>", ControlStyle::kBodySize,
                     TextAlign::Left);
    Inset(*ph->GetRect(), 0, 0, 0, 0);
    ph->color = ControlStyle::kTextSecondary;

    Text* text = Label(*area, "Text", "", ControlStyle::kBodySize, TextAlign::Left);
    // Replaces the truncation set by Label: the whole line is kept and the mask on the text area
    // does the cutting.
    text->overflow = TextOverflow::Overflow;

    GameObject* caretObj = area->CreateUIChild("Caret");
    auto* caretImage = caretObj->AddComponent<UIImage>();
    caretImage->raycastTarget = false;

    field->textArea = area;
    field->textComponent = text;
    field->placeholder = ph;
    field->caret = caretImage;
    field->selection = selImage;
    field->caretColor = ControlStyle::kAccent;
    // The caret starts invisible. The colour for showing it is kept in caretColor, apart from the
    // image's current colour.
    caretImage->color = Color::Clear();
    return field;
}

ScrollView* ControlFactory::CreateScrollView(GameObject& parent, std::string name, Vec2 size,
                                             bool vertical, bool horizontal) {
    GameObject* o = Child(parent, std::move(name), size);
    auto* sv = o->AddComponent<ScrollView>();
    sv->vertical = vertical;
    sv->horizontal = horizontal;

    GameObject* viewport = o->CreateUIChild("Viewport");
    Inset(*viewport->GetRect(), 0, 0, 0, 0);
    viewport->AddComponent<RectMask>();
    HitArea(*viewport);  // drags on the gaps between rows still scroll

    GameObject* content = viewport->CreateUIChild("Content");
    RectTransform& cr = *content->GetRect();
    // With sideways scrolling both anchors sit on the viewport's top left corner, so the size is
    // absolute and the content can be wider than the viewport. Otherwise the content stretches
    // between the left and right edges, and a width of 0 means exactly the viewport's width.
    // Either way it starts as large as the viewport.
    if (horizontal) {
        cr.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        cr.SetSizeDelta(size);
    } else {
        cr.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        cr.SetSizeDelta({0.0f, size.y});
    }
    // With the pivot at the top left, content that grows extends right and down while its first
    // row stays put. Position zero then lines its corner up with the viewport's.
    cr.SetPivot({0.0f, 1.0f});
    cr.SetAnchoredPosition({});

    sv->viewport = viewport;
    sv->content = content;
    return sv;
}

}  // namespace mw
