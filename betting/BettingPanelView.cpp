/*
 * Builds the betting panel, the stake panel and the amount picker object by object, then hands
 * each part to its component as a weak reference. Build makes the set once per scene; the row
 * builders and arrangers serve the race card afterwards. Taps in the betting panel go to
 * BettingPanel::current, looked up when they happen, while the two pickers are reached through a
 * weak reference captured by their controls. Layout fits the betting panel to the screen and finds
 * parts by the names given during building, so a renamed child must be renamed in both places.
 * PopOpen sizes and shows the stake and amount panels.
 */
#include "betting/BettingPanelView.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "betting/AmountPanel.h"
#include "betting/BetAmountPanel.h"
#include "betting/BettingPanel.h"
#include "betting/BettingPanelRow.h"
#include "betting/BettingPanelRules.h"
#include "core/art/ArtStyle.h"
#include "core/art/MessageBoxView.h"
#include "core/art/RaceIconArt.h"
#include "core/art/UiArt.h"
#include "engine/controls/Button.h"
#include "engine/controls/ControlFactory.h"
#include "engine/controls/ControlStyle.h"
#include "engine/controls/ScrollView.h"
#include "engine/controls/Slider.h"
#include "engine/controls/TextField.h"
#include "engine/controls/Toggle.h"
#include "engine/controls/ToggleGroup.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/NineSlicePanel.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "engine/tween/TweenManager.h"
#include "ui/ColumnLayout.h"
#include "ui/CountdownRichText.h"
#include "ui/QLFlexChild.h"
#include "ui/QLFlexContainer.h"
#include "ui/SoundEffectPlayer.h"

namespace mw {

namespace {

constexpr float kPad = ArtStyle::kPadding;
constexpr float kGap = 16.0f;
// Used both for the band itself and for the column's top padding, which keeps the first line clear
// of the band.
constexpr float kHeaderHeight = 112.0f;
constexpr float kSelectorHeight = 88.0f;
constexpr float kHintHeight = 52.0f;
constexpr float kClockHeight = 44.0f;
constexpr float kPicksHeight = 44.0f;
// The width the stake and amount boxes are built with, and also the widest PopOpen makes them.
constexpr float kStakeWidth = 900.0f;
constexpr float kScreenMargin = 40.0f;
constexpr Color kRowColor = Color::FromRGB(0x26364A);
constexpr Color kDarkText = Color::FromRGB(0x1E2A3A);

// An item of a flex row or column at its own size (grow 0) or taking a share of the room.
QLFlexChild* FlexItem(GameObject& o, Vec2 size, float grow = 0.0f,
                      QLFlexChild::Alignment align = QLFlexChild::Alignment::CENTER) {
    // With STRETCH the size across the container is only a starting value: in the box's column,
    // the 100 of {100, kClockHeight} gives way to the column's width.
    o.GetRect()->SetSizeDelta(size);
    auto* child = o.AddComponent<QLFlexChild>();
    child->grow = grow;
    child->align = align;
    return child;
}

// Full width of the parent less the padding on both sides, hung from its top.
void PlaceTopRow(GameObject& o, float y, float h, float inset = kPad) {
    RectTransform* r = o.GetRect();
    r->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    r->SetPivot({0.5f, 1.0f});
    // y counts downwards from the parent's top while the UI's y axis points up, hence the signs: y
    // = 100 and h = 50 put the lower edge at -150 and the upper edge at -100.
    r->SetOffsets({inset, -y - h}, {-inset, -y});
}

Text* Label(GameObject& parent, const std::string& name, float size, TextAlign align,
            Color color = ArtStyle::kText) {
    Text* t = MessageBoxView::MakeText(parent, name, size);
    t->alignment = align;
    t->verticalAlignment = TextVAlign::Middle;
    t->color = color;
    // Text that does not fit is cut off; labels that should shrink first are given a minFontSize
    // by the caller.
    t->overflow = TextOverflow::Truncate;
    return t;
}

// The panel box with the shared panel art (its shadow reaches past the edge).
GameObject* PanelBox(GameObject& root, Vec2 size) {
    GameObject* box = root.CreateUIChild("Panel");
    box->GetRect()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, size);
    MessageBoxView::AddPanelBackground(*box);
    return box;
}

GameObject* HeaderBand(GameObject& box, float height) {
    return MessageBoxView::AddHeaderBand(box, height);
}

GameObject* MakeButton(GameObject& parent, const std::string& name, const std::string& label,
                       bool positive, std::function<void()> onClick) {
    GameObject* o =
        MessageBoxView::MakeButton(parent, name, positive, [onClick = std::move(onClick)] {
            // The sound plays before the action and is simply left out when the scene has no
            // player.
            if (SoundEffectPlayer::current) {
                SoundEffectPlayer::current->PlayTap();
            }
            onClick();
        });
    // Relies on the message box button having a child named Label. BuildBettingPanel looks up the
    // same child to give the panel its changing button texts.
    if (Text* t = o->Find("Label")->GetComponent<Text>()) {
        t->SetText("<b>" + label + "</b>");
    }
    return o;
}

GameObject* CloseButton(GameObject& band, std::function<void()> onClick) {
    GameObject* o = band.CreateUIChild("Close");
    // Centred on the band's height, 20 in from its right edge. The click goes straight to the
    // caller's function, with no tap sound added here.
    RectTransform* r = o->GetRect();
    r->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    r->SetPivot({1.0f, 0.5f});
    r->SetAnchoredPosition({-20.0f, 0.0f});
    r->SetSizeDelta({88.0f, 88.0f});
    auto* img = o->AddComponent<UIImage>();
    img->sprite = o->GetEngine().Sprites().Get(UiArt::kCloseButton);
    img->preserveAspect = true;
    auto* button = o->AddComponent<Button>();
    button->targetGraphic = img;
    button->SetColors(Color::White(), Color(0.78f, 0.78f, 0.78f, 1.0f));
    button->onClick.AddListener(std::move(onClick));
    return o;
}

// One bet-type selector: a neutral key that turns amber with dark text while chosen.
Toggle* Selector(GameObject& parent, ToggleGroup& group, const BettingPanelRules::BetType& type) {
    // The object carries the selector's name from the rules table, the same string later passed to
    // SelectBetType, so the toggle and the table must not drift apart.
    GameObject* o = parent.CreateUIChild(std::string(type.selector));
    NineSlicePanel* bg = ControlStyle::AddRounded(*o, ArtStyle::kButtonRadius, ArtStyle::kNeutral);
    auto* toggle = o->AddComponent<Toggle>();
    GameObject* check = o->CreateUIChild("Checkmark");
    // The amber plate covers the whole key and is shown by the toggle as its check mark. It takes
    // no raycasts, which leaves the taps to the key beneath.
    check->GetRect()->Stretch();
    ControlStyle::AddRounded(*check, ArtStyle::kButtonRadius, ArtStyle::kAccent)->raycastTarget =
        false;
    // Created after the check mark so the text is drawn over the amber plate.
    Text* label = Label(*o, "Label", ArtStyle::kSmallSize, TextAlign::Center);
    label->GetRect()->Stretch();
    label->GetRect()->SetOffsets({8.0f, 0.0f}, {-8.0f, 0.0f});
    label->wrap = false;
    label->SetText("<b>" + std::string(type.label) + "</b>");
    toggle->checkMark = check;
    toggle->targetGraphic = bg;
    toggle->SetColors(ArtStyle::kNeutral, ArtStyle::kNeutralPressed);
    // The start state is set and the group joined before the listener below is attached, so this
    // setup cannot reach the panel.
    toggle->SetIsOn(false, false);
    toggle->SetGroup(&group);
    WeakRef<Text> labelRef(label);
    const std::string name(type.selector);
    toggle->onValueChanged.AddListener([labelRef, name](bool on) {
        if (Text* t = labelRef.Get()) {
            // Runs for both directions: the newly chosen key gets dark text on amber, the one left
            // behind goes back to light text on its neutral plate.
            t->color = on ? kDarkText : ArtStyle::kText;
        }
        // Only switching on picks a bet type. The name is passed along because the group may still
        // have the previous toggle on at this moment.
        if (on && BettingPanel::current) {
            if (SoundEffectPlayer::current) {
                SoundEffectPlayer::current->PlayTap();
            }
            BettingPanel::current->SelectBetType(name);
        }
    });
    return toggle;
}

// The parts both row templates share: the card, its tick frame, the blanket with the box.
BettingPanelRow* RowBase(GameObject& container, float blanketSize) {
    GameObject* o = container.CreateUIChild("Row");
    NineSlicePanel* bg = ControlStyle::AddRounded(*o, 18.0f, kRowColor);
    auto* toggle = o->AddComponent<Toggle>();
    auto* row = o->AddComponent<BettingPanelRow>();
    // The row's IsTicked, SetTicked and Toggle all work through this reference, so the tick state
    // lives in the toggle alone.
    row->tick = toggle;
    toggle->targetGraphic = bg;
    toggle->SetColors(kRowColor, ArtStyle::kHeaderBand);
    // The sound hangs on the value change rather than on the tap, and the listener captures
    // nothing, so it does not depend on the row's lifetime.
    toggle->onValueChanged.AddListener([](bool) {
        if (SoundEffectPlayer::current) {
            SoundEffectPlayer::current->PlayTap();
        }
    });

    // Ticked: the card glows amber and wears a tick badge in its corner.
    GameObject* check = o->CreateUIChild("Checkmark");
    check->GetRect()->Stretch();
    // Glow and badge share the Checkmark parent, so the toggle shows or hides them together.
    GameObject* glow = check->CreateUIChild("Glow");
    glow->GetRect()->Stretch();
    NineSlicePanel* glowLook = ControlStyle::AddRounded(*glow, 18.0f, ArtStyle::kAccent);
    // The low alpha lets the card's own colour show through the amber.
    glowLook->color.a = 0.22f;
    glowLook->raycastTarget = false;
    GameObject* badge = check->CreateUIChild("Tick");
    badge->GetRect()->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    badge->GetRect()->SetPivot({1.0f, 1.0f});
    // The badge takes 10 + 40 = 50 units from the right edge, which is why the simple row's name
    // stops 60 short of it.
    badge->GetRect()->SetAnchoredPosition({-10.0f, -10.0f});
    badge->GetRect()->SetSizeDelta({40.0f, 40.0f});
    auto* disc = badge->AddComponent<UIImage>();
    disc->sprite = ControlStyle::Disc(o->GetEngine(), 20.0f);
    disc->color = ArtStyle::kAccent;
    disc->raycastTarget = false;
    GameObject* tickMark = badge->CreateUIChild("Mark");
    tickMark->GetRect()->Stretch();
    tickMark->GetRect()->SetOffsets({7.0f, 7.0f}, {-7.0f, -7.0f});
    auto* mark = tickMark->AddComponent<UIImage>();
    mark->sprite = ControlStyle::Tick(o->GetEngine(), 26.0f);
    mark->color = kDarkText;
    mark->raycastTarget = false;
    toggle->checkMark = check;
    toggle->SetIsOn(false, false);

    // Made after the check mark, so the blanket and the row's texts are drawn over the glow.
    GameObject* blanket = o->CreateUIChild("Blanket");
    blanket->GetRect()->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    blanket->GetRect()->SetPivot({0.0f, 0.5f});
    // With the 84 wide blanket both templates ask for, it ends at 20 + 84 = 104; the texts start
    // at 124, leaving 20 between them.
    blanket->GetRect()->SetAnchoredPosition({20.0f, 0.0f});
    blanket->GetRect()->SetSizeDelta({blanketSize, blanketSize});
    auto* blanketLook = blanket->AddComponent<UIImage>();
    blanketLook->sprite = ControlStyle::Rounded(o->GetEngine(), 14.0f);
    blanketLook->raycastTarget = false;
    row->blanket = blanketLook;
    Text* box = Label(*blanket, "Box", ArtStyle::kHeadingSize, TextAlign::Center);
    box->GetRect()->Stretch();
    box->wrap = false;
    row->barrierNo = box;
    return row;
}

// Text filling the row from x to its right edge less `right`, between two heights measured
// from the row's top as fractions.
Text* RowText(GameObject& row, const std::string& name, float size, float x, float right,
              float topFraction, float bottomFraction, Color color) {
    Text* t = Label(row, name, size, TextAlign::Left, color);
    RectTransform* r = t->GetRect();
    // Anchors count from the bottom, the fractions from the top, so they are swapped and
    // subtracted from 1: 0.1 to 0.52 becomes 0.48 to 0.9.
    r->SetAnchors({0.0f, 1.0f - bottomFraction}, {1.0f, 1.0f - topFraction});
    r->SetPivot({0.5f, 0.5f});
    r->SetOffsets({x, 0.0f}, {-right, 0.0f});
    return t;
}

// Buttons of a stake or amount panel along its bottom.
void PlaceButtons(GameObject& cancel, GameObject& confirm) {
    for (GameObject* b : {&cancel, &confirm}) {
        RectTransform* r = b->GetRect();
        const bool left = b == &cancel;
        // Each button fills one half of the box. The inner edges stand back half a gap each, which
        // makes one full kGap between them at any box width.
        r->SetAnchors({left ? 0.0f : 0.5f, 0.0f}, {left ? 0.5f : 1.0f, 0.0f});
        r->SetPivot({0.5f, 0.0f});
        r->SetOffsets({left ? kPad : kGap * 0.5f, kPad},
                      {left ? -kGap * 0.5f : -kPad, kPad + ArtStyle::kButtonHeight});
    }
}

// The slider, the number field and the total under it, starting at y from the top.
void StakeControls(GameObject& box, float y, WeakRef<Slider>& slider, WeakRef<TextField>& field,
                   WeakRef<Text>& total, std::function<void(float)> onSlide,
                   std::function<void(const std::string&)> onType, std::function<void()> onSubmit) {
    Slider* s = ControlFactory::CreateSlider(box, "Slider", 1.0f, 10.0f, 1.0f);
    PlaceTopRow(s->Owner(), y, 88.0f, kPad + 24.0f);
    s->onValueChanged.AddListener(std::move(onSlide));
    // slider, field and total are the picker's own members passed by reference, so filling them
    // here is what connects the picker to its controls.
    slider = s;
    // Moves below the slider's 88 and a gap of 24. BuildBetAmountPanel repeats these heights to
    // place its note, so a change here must be made there too.
    y += 88.0f + 24.0f;

    GameObject* fieldRow = box.CreateUIChild("FieldRow");
    PlaceTopRow(*fieldRow, y, 88.0f);
    TextField* f = ControlFactory::CreateTextField(*fieldRow, "Field", "0", {360.0f, 88.0f});
    f->SetContentType(TextContentType::Integer);
    // Ten characters hold the largest stake, 2147483647, but also larger numbers such as
    // 9999999999, so the limit does not replace a range check on the value.
    f->SetCharacterLimit(10);
    f->onValueChanged.AddListener(std::move(onType));
    // The submitted text is dropped because the callback takes none; typed text reaches the picker
    // through onValueChanged above.
    f->onSubmit.AddListener([onSubmit = std::move(onSubmit)](const std::string&) { onSubmit(); });
    RectTransform* fr = f->Owner().GetRect();
    fr->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    fr->SetPivot({0.0f, 0.5f});
    fr->SetAnchoredPosition({0.0f, 0.0f});
    field = f;

    Text* totalLabel = Label(*fieldRow, "TotalLabel", ArtStyle::kBodySize, TextAlign::Right,
                             ArtStyle::kTextSecondary);
    totalLabel->GetRect()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The label starts 20 right of the 360 wide field and ends 300 from the right edge; the total
    // takes the last 284, so 16 stay between the word and the number.
    totalLabel->GetRect()->SetOffsets({380.0f, 0.0f}, {-300.0f, 0.0f});
    totalLabel->wrap = false;
    totalLabel->SetText("TOTAL");
    Text* t = Label(*fieldRow, "Total", ArtStyle::kHeadingSize, TextAlign::Right, ArtStyle::kCoin);
    t->GetRect()->SetAnchors({1.0f, 0.0f}, {1.0f, 1.0f});
    t->GetRect()->SetPivot({1.0f, 0.5f});
    t->GetRect()->SetOffsets({-284.0f, 0.0f}, {0.0f, 0.0f});
    t->wrap = false;
    t->minFontSize = ArtStyle::kHeadingSize * ArtStyle::kShrinkFloor;  // a large total
    total = t;
}

// A picker's slider, field, total and its CANCEL and confirm buttons, wired to it.
void PickerControls(GameObject& box, float y, AmountPicker& picker, const char* confirm) {
    // The controls keep only a weak reference, so a callback that fires after the picker is gone
    // does nothing.
    WeakRef<AmountPicker> ref(&picker);
    StakeControls(
        box, y, picker.slider, picker.field, picker.totalText,
        [ref](float v) {
            if (AmountPicker* p = ref.Get()) {
                p->SliderChanged(v);
            }
        },
        [ref](const std::string& t) {
            if (AmountPicker* p = ref.Get()) {
                p->FieldChanged(t);
            }
        },
        [ref] {
            // Submitting the field takes the same path as the confirm button, so whatever Confirm
            // checks applies to both.
            if (AmountPicker* p = ref.Get()) {
                p->Confirm();
            }
        });
    GameObject* cancelButton = MakeButton(box, "Cancel", "CANCEL", false, [ref] {
        if (AmountPicker* p = ref.Get()) {
            // Cancelling is told apart from confirming by the false passed to Close.
            p->Close(false);
        }
    });
    GameObject* confirmButton = MakeButton(box, "Confirm", confirm, true, [ref] {
        if (AmountPicker* p = ref.Get()) {
            p->Confirm();
        }
    });
    PlaceButtons(*cancelButton, *confirmButton);
}

}  // namespace

Canvas* BettingPanelView::Build(Engine& engine) {
    // One set of panels per scene, whoever asks first.
    if (GameObject* existing = engine.Find(kCanvas)) {
        return existing->GetComponent<Canvas>();
    }
    // The art comes before the panels because the builders fetch their sprites while they create
    // the objects.
    UiArt::Ensure(engine);
    RaceIconArt::Register(engine);
    Canvas* canvas = engine.CreateCanvas(kCanvas, kSortOrder);
    // All three panels are children of one canvas, so their sibling order decides which is on top;
    // PopOpen uses this to bring a panel forward.
    GameObject& root = canvas->Owner();
    BuildBettingPanel(root);
    BuildBetAmountPanel(root);
    BuildAmountPanel(root);
    return canvas;
}

BettingPanel* BettingPanelView::BuildBettingPanel(GameObject& parent) {
    Engine& engine = parent.GetEngine();
    UiArt::Ensure(engine);
    GameObject* root = parent.CreateUIChild("BettingPanel");
    MessageBoxView::AddDim(*root);
    GameObject* box = PanelBox(*root, {1760.0f, 1000.0f});
    // The box is one column under its header band: the clock, the selectors, the hint, the
    // picks, the rows taking the height that is left, and the button bar.
    auto* column = box->AddComponent<QLFlexContainer>();
    column->horizontal = false;
    column->align = QLFlexContainer::Alignment::START;
    column->paddingLeft = column->paddingRight = kPad;
    // The band is placed on the box by itself, not as a column item, so the padding has to reserve
    // its height: 112 + 16 = 128.
    column->paddingTop = kHeaderHeight + 16.0f;
    column->paddingBottom = kPad;
    column->spacing = kGap;

    // The band: number, place (taking the free width), distance, grade, track icon, close.
    GameObject* band = HeaderBand(*box, kHeaderHeight);
    auto* bandRow = band->AddComponent<QLFlexContainer>();
    bandRow->align = QLFlexContainer::Alignment::START;
    bandRow->paddingLeft = kPad;
    bandRow->paddingRight = 20.0f;
    Text* number =
        Label(*band, "RaceNumber", ArtStyle::kHeadingSize, TextAlign::Left, ArtStyle::kAccent);
    number->wrap = false;
    FlexItem(number->Owner(), {150.0f, kHeaderHeight}, 0.0f, QLFlexChild::Alignment::STRETCH);
    Text* place = Label(*band, "Place", ArtStyle::kHeadingSize, TextAlign::Left);
    // The only band item that grows: the others keep fixed widths, and a long place name is cut
    // off rather than pushing them out.
    FlexItem(place->Owner(), {100.0f, kHeaderHeight}, 1.0f, QLFlexChild::Alignment::STRETCH);
    Text* distance =
        Label(*band, "Distance", ArtStyle::kBodySize, TextAlign::Right, ArtStyle::kTextSecondary);
    distance->wrap = false;
    FlexItem(distance->Owner(), {150.0f, kHeaderHeight}, 0.0f, QLFlexChild::Alignment::STRETCH);
    Text* grade = Label(*band, "Grade", ArtStyle::kHeadingSize, TextAlign::Center);
    grade->wrap = false;
    FlexItem(grade->Owner(), {80.0f, kHeaderHeight}, 0.0f, QLFlexChild::Alignment::STRETCH);
    GameObject* wet = band->CreateUIChild("WetIcon");
    GameObject* dry = band->CreateUIChild("DryIcon");
    // Both icons are built in equal slots and handed to the panel separately as wetIcon and
    // dryIcon.
    for (GameObject* icon : {wet, dry}) {
        auto* img = icon->AddComponent<UIImage>();
        img->sprite = icon == wet ? RaceIconArt::Wet(engine) : RaceIconArt::Dry(engine);
        img->preserveAspect = true;
        img->raycastTarget = false;
        FlexItem(*icon, {80.0f, 64.0f});  // the icon centred in its slot
    }
    // An empty fixed item separates the icons from the close button, as the band's row is given no
    // spacing.
    FlexItem(*band->CreateUIChild("Gap"), {24.0f, 1.0f});
    // The panel component is added further down, so the listeners in this function cannot capture
    // it and ask for the current one when tapped.
    GameObject* close = CloseButton(*band, [] {
        if (BettingPanel::current) {
            BettingPanel::current->Close();
        }
    });
    FlexItem(*close, {88.0f, 88.0f});

    Text* clockLine =
        Label(*box, "BetClock", ArtStyle::kBodySize, TextAlign::Center, ArtStyle::kAccent);
    clockLine->wrap = false;
    FlexItem(clockLine->Owner(), {100.0f, kClockHeight}, 0.0f, QLFlexChild::Alignment::STRETCH);
    // The countdown writes into the very label it sits on, and ends on the panel's own closed text
    // so the wording is kept in one place.
    auto* countdown = clockLine->Owner().AddComponent<CountdownRichText>();
    countdown->textToUpdate = clockLine;
    countdown->prefix = "Betting closes in ";
    countdown->countDownFinishedText = BettingPanel::kClosedText;

    GameObject* selectors = box->CreateUIChild("BetTypes");
    FlexItem(*selectors, {100.0f, kSelectorHeight}, 0.0f, QLFlexChild::Alignment::STRETCH);
    auto* selectorGrid = selectors->AddComponent<ColumnLayout>();
    selectorGrid->hGap = kGap;
    selectorGrid->vGap = kGap;
    auto* group = selectors->AddComponent<ToggleGroup>();
    // The table's order becomes the display order. The width of 100 is provisional; the grid
    // shares out the real width once Layout has chosen its columns.
    for (const auto& type : BettingPanelRules::Types()) {
        Selector(*selectors, *group, type)
            ->Owner()
            .GetRect()
            ->SetSizeDelta({100.0f, kSelectorHeight});
    }
    // Waits until every selector has joined the group. The first is Win, which agrees with the
    // panel's initial betTypeSelected.
    if (auto toggles = group->Toggles(); !toggles.empty()) {
        toggles.front()->SetIsOn(true, true);
    }

    Text* hint =
        Label(*box, "Hint", ArtStyle::kBodySize, TextAlign::Center, ArtStyle::kTextSecondary);
    FlexItem(hint->Owner(), {100.0f, kHintHeight}, 0.0f, QLFlexChild::Alignment::STRETCH);
    Text* picks = Label(*box, "Picks", ArtStyle::kBodySize, TextAlign::Center, ArtStyle::kAccent);
    picks->wrap = false;
    FlexItem(picks->Owner(), {100.0f, kPicksHeight}, 0.0f, QLFlexChild::Alignment::STRETCH);
    picks->Owner().SetActive(false);  // only while an exacta or trifecta is being built

    ScrollView* rows = ControlFactory::CreateScrollView(*box, "Rows", {1600.0f, 500.0f});
    // The one column item that grows, so the rows get whatever height the fixed lines leave.
    // Layout later measures that height through the viewport.
    FlexItem(rows->Owner(), {1600.0f, 500.0f}, 1.0f, QLFlexChild::Alignment::STRETCH);
    auto* rowGrid = rows->content->AddComponent<ColumnLayout>();
    rowGrid->hGap = kGap;
    rowGrid->vGap = kGap;

    // Form and races from the left, the bet-slips and bet buttons from the right.
    GameObject* bar = box->CreateUIChild("ButtonBar");
    FlexItem(*bar, {100.0f, ArtStyle::kButtonHeight}, 0.0f, QLFlexChild::Alignment::STRETCH);
    auto* barRow = bar->AddComponent<QLFlexContainer>();
    barRow->align = QLFlexContainer::Alignment::START;
    barRow->spacing = kGap;
    Toggle* form = ControlFactory::CreateToggle(*bar, "FormSwitch", "Form");
    // Switching the form changes which row template is needed, so the card is populated again;
    // before a race is loaded there is nothing to rebuild.
    form->onValueChanged.AddListener([](bool) {
        if (BettingPanel::current && BettingPanel::current->raceData) {
            BettingPanel::current->Populate();
        }
    });
    FlexItem(form->Owner(), {200.0f, ArtStyle::kButtonHeight});
    GameObject* races = MakeButton(*bar, "Races", "RACES", false, [] {
        if (BettingPanel::current) {
            BettingPanel::current->ClickRaces();
        }
    });
    FlexItem(*races, {200.0f, ArtStyle::kButtonHeight});
    // The growing empty item takes the spare width, which pushes the form and races controls left
    // and the other two right.
    FlexItem(*bar->CreateUIChild("Gap"), {0.0f, 1.0f}, 1.0f);
    GameObject* slips = MakeButton(*bar, "BetSlips", "BET SLIPS(0)", false, [] {
        if (BettingPanel::current) {
            BettingPanel::current->ClickBetSlips();
        }
    });
    // This width, like those of the other bar items, lasts only until Layout sets them from the
    // screen size.
    FlexItem(*slips, {200.0f, ArtStyle::kButtonHeight});
    GameObject* glow = slips->CreateUIChild("Highlight");
    glow->GetRect()->Stretch();
    // Reaches 6 past the button on every side, with 6 added to the corner radius as well so the
    // border keeps an even thickness round the corners.
    glow->GetRect()->SetOffsets({-6.0f, -6.0f}, {6.0f, 6.0f});
    auto* glowLook = glow->AddComponent<UIImage>();
    glowLook->sprite = ControlStyle::Rounded(engine, ArtStyle::kButtonRadius + 6.0f);
    glowLook->raycastTarget = false;
    // First among the children, so the glow is drawn behind the button's label.
    glow->SetSiblingIndex(0);
    glow->SetActive(false);
    GameObject* bet = MakeButton(*bar, "Bet", "BET", true, [] {
        if (BettingPanel::current) {
            BettingPanel::current->ClickBet();
        }
    });
    FlexItem(*bet, {200.0f, ArtStyle::kButtonHeight});

    // The component comes last because it refers to everything above. Its references are still
    // empty while AddComponent runs and are filled by the lines that follow.
    auto* panel = root->AddComponent<BettingPanel>();
    panel->popup = box;
    panel->raceNumberText = number;
    panel->placeText = place;
    panel->distanceText = distance;
    panel->gradeText = grade;
    panel->wetIcon = wet;
    panel->dryIcon = dry;
    panel->betTypes = group;
    panel->formSwitch = form;
    // Viewport and content are handed over separately because Layout compares their heights to
    // find unused room.
    panel->rowViewport = rows->viewport.Get();
    panel->rowContainer = rows->content.Get();
    panel->rowGrid = rowGrid;
    panel->clockText = clockLine;
    panel->clock = countdown;
    panel->picksText = picks;
    panel->hintText = hint;
    // The local MakeButton returns only the button object, so the label the panel will rewrite is
    // looked up by name.
    panel->betButtonText = bet->Find("Label")->GetComponent<Text>();
    panel->betSlipsText = slips->Find("Label")->GetComponent<Text>();
    panel->betSlipsHighlight = glowLook;
    return panel;
}

void BettingPanelView::ScaleBox(GameObject& box, float scale) {
    // The column keeps the box's pivot at its top-left corner; the centre stays put by moving
    // that corner with the scale.
    RectTransform* r = box.GetRect();
    // Needs the anchors at the parent's centre and the pivot at the box's top-left corner, as
    // Layout sets them. A 1600 by 1000 box at scale 0.5 has its corner at (-400, 250); half its
    // scaled size from there is the parent's centre again.
    const Vec2 size = r->SizeDelta();
    r->SetLocalScale({scale, scale});
    r->SetAnchoredPosition({-0.5f * size.x * scale, 0.5f * size.y * scale});
}

void BettingPanelView::Layout(BettingPanel& panel) {
    GameObject* box = panel.popup.Get();
    RectTransform* rootRect = panel.Owner().GetRect();
    QLFlexContainer* column = box ? box->GetComponent<QLFlexContainer>() : nullptr;
    // Nothing is changed unless the box, its column and the root's rectangle are all there.
    if (!box || !rootRect || !column) {
        return;
    }
    Engine& engine = box->GetEngine();
    const Vec2 screen = rootRect->Size();
    // Three percent of the width, capped at 40: a screen 1000 wide gets 30, and from about 1334 on
    // the margin stays at 40.
    const float margin = std::min(kScreenMargin, screen.x * 0.03f);
    const float w = screen.x - 2.0f * margin;
    const float inner = w - column->paddingLeft - column->paddingRight;
    RectTransform* br = box->GetRect();
    br->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    br->SetPivot({0.0f, 1.0f});
    auto size = [&](float h) {
        br->SetSizeDelta({w, h});
        // Reads the current scale instead of assuming 1, so a layout in the middle of the opening
        // animation keeps the box centred at its present size.
        ScaleBox(*box, br->LocalScale().x);
        column->SetNeedsLayout();
        // Rebuilt at once, because the code after each call reads sizes that depend on the new
        // height.
        engine.RebuildLayoutNow(box);
    };

    // The selectors on one line when there is room, else in lines of four.
    if (GameObject* selectors = box->Find("BetTypes")) {
        if (auto* grid = selectors->GetComponent<ColumnLayout>()) {
            // At 1500 and above all seven selectors stand in one line; below that they break into
            // a line of four and a line of three.
            grid->cols = inner >= 1500.0f ? static_cast<int32_t>(selectors->ChildCount()) : 4;
        }
    }
    if (GameObject* bar = box->Find("ButtonBar")) {
        // Four buttons and the gap between the pairs, with the spacing around it.
        const float avail = inner - 4.0f * kGap;
        // The shares add up to 1, so an inner width of 1064 leaves 1000 and gives 200, 200, 320
        // and 280 with no spare. On wider panels the caps take hold and the growing gap absorbs
        // the rest.
        const std::pair<const char*, float> buttons[] = {
            {"FormSwitch", std::min(avail * 0.2f, 320.0f)},
            {"Races", std::min(avail * 0.2f, 320.0f)},
            {"BetSlips", std::min(avail * 0.32f, 420.0f)},
            {"Bet", std::min(avail * 0.28f, 320.0f)}};
        for (const auto& [name, width] : buttons) {
            if (GameObject* o = bar->Find(name)) {
                o->GetRect()->SetSizeDelta({width, ArtStyle::kButtonHeight});
            }
        }
    }

    // Laid out at the full height first: the selector grid takes its width, then the column
    // settles what the rows have left.
    const float full = screen.y - 2.0f * margin;
    size(full);
    if (GameObject* selectors = box->Find("BetTypes")) {
        if (auto* grid = selectors->GetComponent<ColumnLayout>()) {
            // Uses the width the first pass has just given the selectors. Their height may change
            // with the number of lines, so the column is laid out a second time before the rows
            // are measured.
            grid->FitToParentContainer();
        }
    }
    size(full);
    // Has to follow the second pass, as the rows are sized from the room their scroll area now
    // has.
    panel.LayoutRows();
    // On a tall screen the box is no taller than its card needs, centred.
    GameObject* viewport = panel.rowViewport.Get();
    GameObject* content = panel.rowContainer.Get();
    // Only the card form shrinks the box; with the form switch on, the list keeps the full height.
    if (viewport && content && !panel.FormOn()) {
        // A viewport of 600 over content of 450 leaves 150 spare, and the box becomes that much
        // lower. Content taller than the viewport gives a negative value and leaves the box alone
        // to scroll.
        const float spare = viewport->GetRect()->Size().y - content->GetRect()->Size().y;
        // Differences of up to one unit are ignored, which spares another layout for mere
        // rounding.
        if (spare > 1.0f) {
            size(full - spare);
            // The smaller box has changed the viewport, so the rows are fitted once more.
            panel.LayoutRows();
        }
    }
}

BettingPanelRow* BettingPanelView::MakeSimpleRow(GameObject& container) {
    BettingPanelRow* row = RowBase(container, 84.0f);
    GameObject& o = row->Owner();
    // Name over odds: the two meet at 0.52 of the height. The name keeps 60 free on the right for
    // the tick badge, while the odds lie lower and need only 16.
    Text* name =
        RowText(o, "Name", ArtStyle::kBodySize, 124.0f, 60.0f, 0.1f, 0.52f, ArtStyle::kText);
    row->dogName = name;
    Text* odds =
        RowText(o, "Odds", ArtStyle::kSmallSize, 124.0f, 16.0f, 0.52f, 0.9f, ArtStyle::kAccent);
    odds->wrap = false;
    row->odds = odds;
    return row;
}

void BettingPanelView::ArrangeSimpleRow(BettingPanelRow& row, bool narrow) {
    GameObject& o = row.Owner();
    GameObject* blanket = o.Find("Blanket");
    Text* name = row.dogName.Get();
    Text* odds = row.odds.Get();
    // Leaves the row untouched unless all three parts exist, so it is never half arranged.
    if (!blanket || !name || !odds) {
        return;
    }
    RectTransform* b = blanket->GetRect();
    RectTransform* n = name->GetRect();
    RectTransform* d = odds->GetRect();
    if (narrow) {
        // A tall card: blanket and odds on top, the name below across the card (two lines).
        b->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        b->SetPivot({0.0f, 1.0f});
        b->SetAnchoredPosition({16.0f, -16.0f});
        b->SetSizeDelta({72.0f, 72.0f});
        d->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        // Beside the blanket: 16 + 72 + 16 = 104 from the left, and from 16 to 88 below the top,
        // exactly the blanket's height.
        d->SetOffsets({104.0f, -88.0f}, {-16.0f, -16.0f});
        n->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        // The blanket ends 88 below the top, so starting at 100 leaves 12 above the name, matching
        // the 12 kept at the card's bottom.
        n->SetOffsets({16.0f, 12.0f}, {-16.0f, -100.0f});
        name->fontSize = ArtStyle::kSmallSize + 2.0f;
        name->verticalAlignment = TextVAlign::Top;
        odds->wrap = false;
        return;
    }
    // A row can go from narrow back to wide, so this branch resets each property the narrow one
    // changes, including font size and vertical alignment. Anything added above needs its
    // counterpart here.
    b->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    b->SetPivot({0.0f, 0.5f});
    b->SetAnchoredPosition({20.0f, 0.0f});
    b->SetSizeDelta({84.0f, 84.0f});
    // The same bands as in MakeSimpleRow, already turned into anchors from the bottom: 1 - 0.52 =
    // 0.48 and 1 - 0.1 = 0.9.
    n->SetAnchors({0.0f, 0.48f}, {1.0f, 0.9f});
    n->SetOffsets({124.0f, 0.0f}, {-60.0f, 0.0f});
    d->SetAnchors({0.0f, 0.1f}, {1.0f, 0.48f});
    d->SetOffsets({124.0f, 0.0f}, {-16.0f, 0.0f});
    name->fontSize = ArtStyle::kBodySize;
    name->verticalAlignment = TextVAlign::Middle;
}

BettingPanelRow* BettingPanelView::MakeDetailedRow(GameObject& container) {
    BettingPanelRow* row = RowBase(container, 84.0f);
    GameObject& o = row->Owner();
    // Name over owner and weight on the left, the form in two columns, the odds at the right.
    row->dogName =
        RowText(o, "Name", ArtStyle::kBodySize, 124.0f, 0.0f, 0.06f, 0.5f, ArtStyle::kText);
    // Name, owner and weight are built reaching the row's right edge; ArrangeDetailedRow narrows
    // them to the left column once the row's width is known.
    row->ownerName = RowText(o, "Owner", ArtStyle::kSmallSize - 4.0f, 124.0f, 0.0f, 0.5f, 0.74f,
                             ArtStyle::kTextSecondary);
    row->weight = RowText(o, "Weight", ArtStyle::kSmallSize - 4.0f, 124.0f, 0.0f, 0.74f, 0.96f,
                          ArtStyle::kTextSecondary);
    const float small = ArtStyle::kSmallSize - 4.0f;
    for (int i = 0; i < 2; ++i) {
        // The form labels get no position here. ArrangeDetailedRow must run before they stand in
        // their columns.
        Text* form =
            Label(o, i == 0 ? "Form1" : "Form2", small, TextAlign::Left, ArtStyle::kTextSecondary);
        form->wrap = false;
        form->minFontSize = small * 0.7f;
        (i == 0 ? row->extendedStats1 : row->extendedStats2) = form;
    }
    Text* odds = Label(o, "Odds", ArtStyle::kBodySize, TextAlign::Right, ArtStyle::kAccent);
    odds->GetRect()->SetAnchors({1.0f, 0.0f}, {1.0f, 1.0f});
    odds->GetRect()->SetPivot({1.0f, 0.5f});
    odds->wrap = false;
    // Long odds shrink to 70 percent of the small size before they are cut off.
    odds->minFontSize = ArtStyle::kSmallSize * 0.7f;
    row->odds = odds;
    // A player's hound: its form is behind its profile.
    WeakRef<BettingPanelRow> self(row);
    // The button belongs to the row it acts on, so the callback holds the row weakly and does
    // nothing once it has gone.
    GameObject* view = MessageBoxView::MakeButton(o, "ViewForm", false, [self] {
        if (BettingPanelRow* r = self.Get()) {
            r->ClickHound();
        }
    });
    Text* label = view->Find("Label")->GetComponent<Text>();
    label->fontSize = ArtStyle::kSmallSize;
    label->minFontSize = ArtStyle::kSmallSize * 0.6f;
    label->SetText("<b>FORM</b>");
    // Starts hidden because it lies over the place of the form columns; the row keeps the
    // reference so it can be shown instead of them.
    view->SetActive(false);
    row->btnViewForm = view;
    return row;
}

void BettingPanelView::ArrangeDetailedRow(BettingPanelRow& row, float width) {
    // The left column keeps about a third, the form columns and the odds share the rest.
    const float left = 124.0f;
    // For a width of 1140 the rest is 1000: the name column gets 340 and each form column 220,
    // which puts x1 at 476, x2 at 704 and x3 at 932. The floor of 0 keeps the column widths from
    // going negative in a very narrow row.
    const float rest = std::fmax(0.0f, width - left - 16.0f);
    const float nameWidth = rest * 0.34f;
    const float formWidth = rest * 0.22f;
    const float x1 = left + nameWidth + 12.0f;
    const float x2 = x1 + formWidth + 8.0f;
    const float x3 = x2 + formWidth + 8.0f;
    for (Text* t : {row.dogName.Get(), row.ownerName.Get(), row.weight.Get()}) {
        if (t) {
            // These texts are anchored to both sides, so the right offset counts back from the
            // row's right edge: at 1140 it is -676, which ends the column at 464, 12 before x1.
            t->GetRect()->SetOffsets({left, 0.0f}, {-(width - left - nameWidth), 0.0f});
        }
    }
    const float formX[2] = {x1, x2};
    Text* forms[2] = {row.extendedStats1.Get(), row.extendedStats2.Get()};
    for (int i = 0; i < 2; ++i) {
        if (RectTransform* r = forms[i] ? forms[i]->GetRect() : nullptr) {
            // Anchored to the left edge alone, so both offsets are plain distances from it; 12
            // stay free at top and bottom.
            r->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
            r->SetPivot({0.0f, 0.5f});
            r->SetOffsets({formX[i], 12.0f}, {formX[i] + formWidth, -12.0f});
        }
    }
    if (GameObject* view = row.btnViewForm.Get()) {
        RectTransform* r = view->GetRect();
        r->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        r->SetPivot({0.0f, 0.5f});
        // Starts where the first form column does and is at most 200 wide, less when the two
        // columns together are narrower than that.
        r->SetAnchoredPosition({x1, 0.0f});
        r->SetSizeDelta({std::fmin(formWidth * 2.0f, 200.0f), 64.0f});
    }
    if (Text* odds = row.odds.Get()) {
        // The odds hang on the right edge, so x3 is converted: at 1140 wide the left offset is
        // -208, and the text runs from 932 to 1124.
        odds->GetRect()->SetOffsets({-(width - x3), 0.0f}, {-16.0f, 0.0f});
    }
}

BetAmountPanel* BettingPanelView::BuildBetAmountPanel(GameObject& parent) {
    UiArt::Ensure(parent.GetEngine());
    GameObject* root = parent.CreateUIChild("BetAmountPanel");
    MessageBoxView::AddDim(*root);
    // Taller than the other bands, giving the heading 174 of height after its 8 at top and bottom,
    // enough for more than one line.
    constexpr float kBand = 190.0f;
    GameObject* box = PanelBox(*root, {kStakeWidth, 720.0f});
    GameObject* band = HeaderBand(*box, kBand);
    Text* heading = Label(*band, "Heading", ArtStyle::kBodySize, TextAlign::Center);
    heading->GetRect()->Stretch();
    heading->GetRect()->SetOffsets({kPad, 8.0f}, {-kPad, -8.0f});
    float y = kBand + 20.0f;
    Text* rank =
        Label(*box, "Rank", ArtStyle::kSmallSize, TextAlign::Center, ArtStyle::kTextSecondary);
    PlaceTopRow(rank->Owner(), y, 72.0f);
    y += 72.0f + 20.0f;

    // The component has to exist before the controls, since PickerControls fills its members and
    // points the callbacks at it.
    auto* panel = root->AddComponent<BetAmountPanel>();
    PickerControls(*box, y, *panel, "PLACE BET");
    // Under the field: why the typed stake cannot be placed.
    Text* note = Label(*box, "Note", ArtStyle::kSmallSize, TextAlign::Center, ArtStyle::kDanger);
    note->minFontSize = ArtStyle::kSmallSize * ArtStyle::kShrinkFloor;  // the limit's amounts
    // y is still the top of the slider, because PickerControls takes it by value: 302 + 88 + 24 +
    // 88 + 12 = 514, which is 12 below the field.
    PlaceTopRow(note->Owner(), y + 88.0f + 24.0f + 88.0f + 12.0f, 64.0f);
    panel->noteText = note;
    panel->popup = box;
    panel->headingText = heading;
    panel->rankText = rank;
    return panel;
}

AmountPanel* BettingPanelView::BuildAmountPanel(GameObject& parent) {
    UiArt::Ensure(parent.GetEngine());
    GameObject* root = parent.CreateUIChild("AmountPanel");
    MessageBoxView::AddDim(*root);
    GameObject* box = PanelBox(*root, {kStakeWidth, 560.0f});
    GameObject* band = HeaderBand(*box, kHeaderHeight);
    Text* title = Label(*band, "Title", ArtStyle::kHeadingSize, TextAlign::Center);
    title->GetRect()->Stretch();
    title->GetRect()->SetOffsets({kPad, 0.0f}, {-kPad, 0.0f});
    title->wrap = false;
    auto* panel = root->AddComponent<AmountPanel>();
    // Shares the slider, field and buttons with the stake panel; only the start height and the
    // confirm text differ, and there is no note under the field.
    PickerControls(*box, kHeaderHeight + 40.0f, *panel, "OK");
    panel->popup = box;
    panel->titleText = title;
    return panel;
}

void BettingPanelView::PopOpen(GameObject& root, GameObject* box) {
    root.SetActive(true);
    // Last among its siblings, so it is drawn over the betting panel and the other picker on the
    // same canvas.
    root.SetAsLastSibling();
    // Without a box the panel is still shown, just without the fitting and the animation.
    if (!box || !box->GetRect()) {
        return;
    }
    RectTransform* r = box->GetRect();
    if (const RectTransform* rr = root.GetRect()) {
        // A root 800 wide gives 720 and one of 1000 is capped at 900. The width never falls below
        // 480, even on a root narrower than 560, and the height is kept as built.
        const float fit = std::min(kStakeWidth, rr->Size().x - 2.0f * kScreenMargin);
        r->SetSizeDelta({std::max(fit, 480.0f), r->SizeDelta().y});
    }
    constexpr float kFrom = 0.9f;
    // The start scale is set before the tween begins, so the box does not appear at full size for
    // a frame.
    r->SetLocalScale({kFrom, kFrom});
    // The box may be destroyed during the quarter second, so each step asks the weak reference
    // first. BackOut carries the scale slightly past 1 before it settles there.
    WeakRef<GameObject> target(box);
    root.GetEngine().Tweens().Start(box->Id(), "PanelOpen", kFrom, 1.0f, 0.25f, Easing::BackOut,
                                    [target](float s) {
                                        if (GameObject* o = target.Get()) {
                                            o->GetRect()->SetLocalScale({s, s});
                                        }
                                    });
}

}  // namespace mw
