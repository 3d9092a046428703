/*
 * Keeps a list of options with one chosen index, and builds the pop-up list afresh at each
 * opening. Show puts a full-size blocker and then the list under the outermost canvas; a press on
 * the blocker calls Hide, and a click on a row calls Choose, which sets the value and then hides.
 * Being outside this object's own subtree, the pop-up has to be removed by hand when the control
 * is disabled or destroyed. The value is -1 exactly when there are no options, which ValueText
 * relies on when indexing.
 */
#include "engine/controls/Dropdown.h"

#include <algorithm>

#include "engine/controls/Button.h"
#include "engine/controls/ClickCatcher.h"
#include "engine/controls/ControlFactory.h"
#include "engine/controls/ControlStyle.h"
#include "engine/controls/ScrollView.h"
#include "engine/core/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/NineSlicePanel.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"

namespace mw {

namespace {

// ValueText returns a reference, so the empty case needs a string that outlives the call.
const std::string kNothing;
constexpr float kListPadding = 8.0f;

// The outermost canvas above the object: the list goes there so it draws over everything.
GameObject* RootCanvasObject(GameObject& o) {
    GameObject* found = nullptr;
    // The walk goes on to the top and overwrites found at each canvas, so the last one met, the
    // outermost, wins; null when there is none.
    for (GameObject* p = &o; p; p = p->Parent()) {
        if (p->GetComponent<Canvas>()) {
            found = p;
        }
    }
    return found;
}

}  // namespace

Dropdown::~Dropdown() = default;

void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    int before = value_;
    // The index is kept where it still fits: 4 with three new options becomes 2, and -1 becomes 0
    // on the first filling.
    value_ = options_.empty() ? -1 : std::clamp(value_, 0, static_cast<int>(options_.size()) - 1);
    ShowCaption();
    if (IsOpen()) {
        Hide();
    }
    // The first filling (from -1) is silent. Emptying a filled list does notify, with -1.
    if (value_ != before && before != -1) {
        onValueChanged.Invoke(value_);
    }
}

void Dropdown::AddOption(std::string option) {
    // Going through SetOptions also refreshes the caption and closes an open list, whose rows
    // would be out of date.
    std::vector<std::string> all = options_;
    all.push_back(std::move(option));
    SetOptions(std::move(all));
}

void Dropdown::ClearOptions() {
    SetOptions({});
}

void Dropdown::SetValue(int index, bool notify) {
    if (options_.empty()) {
        return;
    }
    index = std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
    if (index == value_) {
        return;
    }
    value_ = index;
    ShowCaption();
    if (notify) {
        onValueChanged.Invoke(value_);
    }
}

const std::string& Dropdown::ValueText() const {
    return value_ >= 0 ? options_[static_cast<size_t>(value_)] : kNothing;
}

void Dropdown::ShowCaption() {
    if (Text* t = captionText.Get()) {
        t->SetText(ValueText());
    }
}

void Dropdown::OnPointerClick(const PointerEventData& data) {
    if (data.button != 0 || !IsInteractable()) {
        return;
    }
    if (IsOpen()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::Show() {
    if (IsOpen() || options_.empty() || !IsActiveAndEnabled()) {
        return;
    }
    GameObject* root = RootCanvasObject(Owner());
    RectTransform* own = Owner().GetRect();
    if (!root || !own) {
        return;
    }
    // The callbacks below belong to objects outside this one's subtree, so they hold a weak
    // reference and check it before use.
    WeakRef<Dropdown> self(this);

    // Behind the list, over everything else: a press outside the list closes it.
    GameObject* blocker = root->CreateUIChild(Owner().Name() + " Blocker");
    blocker->GetRect()->Stretch();
    auto* shade = blocker->AddComponent<UIImage>();
    // Transparent: it covers the canvas to take presses, not to be seen.
    shade->color = Color::Clear();
    blocker->AddComponent<ClickCatcher>()->onPress = [self] {
        if (Dropdown* d = self.Get()) {
            d->Hide();
        }
    };
    blocker_ = blocker;

    const int count = static_cast<int>(options_.size());
    // At least one row shows even if maxVisibleItems is 0; count is at least 1 here, so the bounds
    // are in order. With 12 options, 5 visible and rows of 88, the height below is 5 * 88 + 16 =
    // 456.
    const int visible = std::clamp(maxVisibleItems, 1, count);
    Rect r = own->CanvasRect();
    Rect area = root->GetRect()->CanvasRect();
    float height = static_cast<float>(visible) * itemHeight + kListPadding * 2.0f;

    // Made after the blocker, so that it lies in front of it.
    GameObject* list = root->CreateUIChild(Owner().Name() + " List");
    RectTransform& lr = *list->GetRect();
    // Anchored to the root's bottom-left corner, which is why area's origin is subtracted from the
    // positions below.
    lr.SetAnchors({0, 0}, {0, 0});
    if (r.y - height >= area.y) {  // room below: hang from the control's bottom edge
        lr.SetPivot({0.0f, 1.0f});
        lr.SetAnchoredPosition({r.x - area.x, r.y - area.y});
    } else {
        lr.SetPivot({0.0f, 0.0f});
        lr.SetAnchoredPosition({r.x - area.x, r.y + r.h - area.y});
    }
    lr.SetSizeDelta({r.w, height});
    auto* bg = list->AddComponent<NineSlicePanel>();
    bg->sprite = ControlStyle::Rounded(GetEngine(), ControlStyle::kButtonRadius);
    bg->color = ControlStyle::kHeader;
    list_ = list;

    ScrollView* scroll =
        ControlFactory::CreateScrollView(*list, "Scroll", {r.w, height - kListPadding * 2.0f});
    scroll->GetRect()->SetAnchors({0, 0}, {1, 1});
    scroll->GetRect()->SetOffsets({0.0f, kListPadding}, {0.0f, -kListPadding});
    GameObject& content = *scroll->content.Get();
    content.GetRect()->SetSizeDelta({0.0f, static_cast<float>(count) * itemHeight});

    for (int i = 0; i < count; ++i) {
        Button* item = ControlFactory::CreateButton(content, "Item " + std::to_string(i),
                                                    options_[static_cast<size_t>(i)],
                                                    ButtonKind::Neutral, {r.w, itemHeight});
        RectTransform& ir = *item->GetRect();
        ir.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        ir.SetPivot({0.5f, 1.0f});
        // Rows hang from the content's top, where y is 0 and falls: with rows of 88, row 2 spans
        // -264 to -176, inset 8 at each side.
        ir.SetOffsets({8.0f, -static_cast<float>(i + 1) * itemHeight},
                      {-8.0f, -static_cast<float>(i) * itemHeight});
        bool chosen = i == value_;
        // Only the chosen row is filled; the others let the list's background show through.
        Color normal = chosen ? ControlStyle::ButtonColor(ButtonKind::Neutral) : Color::Clear();
        item->SetColors(normal, ControlStyle::ButtonPressedColor(ButtonKind::Neutral));
        if (Text* label = item->Owner().GetComponentInChildren<Text>()) {
            label->alignment = TextAlign::Left;
            label->SetText(chosen ? "<color=#FFB000><b>" + options_[static_cast<size_t>(i)] +
                                        "</b></color>"
                                  : options_[static_cast<size_t>(i)]);
        }
        item->onClick.AddListener([self, i] {
            if (Dropdown* d = self.Get()) {
                d->Choose(i);
            }
        });
    }
    // Open with the chosen option in view.
    float maxOffset = std::max(0.0f, static_cast<float>(count - visible) * itemHeight);
    // Aims to put the chosen row mid-view. With 12 options, 5 visible and rows of 88, option 7
    // gives (7 - 2) * 88 = 440; option 0 gives -176, clamped to 0, and option 11 gives 792,
    // clamped to 616.
    float want = static_cast<float>(value_ - visible / 2) * itemHeight;
    // The sizes must be set before SetOffset, which limits the offset by them.
    scroll->VerticalAxis().SetSizes(height - kListPadding * 2.0f,
                                    static_cast<float>(count) * itemHeight);
    scroll->SetOffset({0.0f, std::clamp(want, 0.0f, maxOffset)});
}

void Dropdown::Hide() {
    if (GameObject* l = list_.Get()) {
        l->Destroy();
    }
    if (GameObject* b = blocker_.Get()) {
        b->Destroy();
    }
    // Cleared at once, so IsOpen is false as soon as Hide returns. Calling Hide on a closed list
    // does nothing.
    list_ = nullptr;
    blocker_ = nullptr;
}

void Dropdown::Choose(int index) {
    // Listeners run while the list is still open. Choosing the current option again raises no
    // event but still closes the list.
    SetValue(index, true);
    Hide();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list hangs under the root canvas and would stay on screen without this.
    Hide();
}

void Dropdown::OnDestroy() {
    Hide();
}

}  // namespace mw
