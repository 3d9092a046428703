/*
 * Builds a single canvas with three columns of working controls and wires each one's event to a
 * shared status line at the bottom of the panel. Positions are measured from the panel's centre,
 * with a running y for repeated controls. Listeners outlive Build, so they copy the strings they
 * need and reach the labels through weak references. A delayed call at the end puts the name field
 * and drop-down into their display state after layout.
 */
#include "app/ControlsDemo.h"

#include <algorithm>
#include <cmath>

#include "engine/controls/Button.h"
#include "engine/controls/ControlFactory.h"
#include "engine/controls/ControlStyle.h"
#include "engine/controls/Dropdown.h"
#include "engine/controls/ScrollView.h"
#include "engine/controls/Slider.h"
#include "engine/controls/TextField.h"
#include "engine/controls/Toggle.h"
#include "engine/controls/ToggleGroup.h"
#include "engine/core/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/draw/NineSlicePanel.h"
#include "engine/draw/Text.h"
#include "engine/draw/UIImage.h"
#include "engine/input/EventSystem.h"
#include "engine/tween/TweenManager.h"

namespace mw {

namespace {

constexpr float kColumnWidth = 500.0f;
// Column centres. With a width of 500 the neighbours are 80 apart, and the outer edges fall at 580
// + 250 = 830, inside the panel's half width of 900.
constexpr float kColumns[3] = {-580.0f, 0.0f, 580.0f};

// Returns the control it was given, with its own type, so that creating, placing and keeping a
// control fit in one expression.
template <class T>
T* At(T* control, float x, float y) {
    control->GetRect()->SetAnchoredPosition({x, y});
    return control;
}

Text* Heading(GameObject& parent, const std::string& text, float x, float y) {
    Text* t = ControlFactory::CreateLabel(parent, "Heading " + text, "<b>" + text + "</b>",
                                          {kColumnWidth, 56.0f}, 44.0f);
    return At(t, x, y);
}

}  // namespace

bool ControlsDemo::TakeFlag(std::vector<std::string>& args) {
    // Removes each argument equal to the flag, so a repeated flag is gone too. Only an exact match
    // counts: the flag with a value attached stays in the list.
    return std::erase(args, std::string(kFlag)) > 0;
}

void ControlsDemo::Build(Engine& engine) {
    Canvas* canvas = engine.CreateCanvas("Controls Canvas");
    GameObject& root = canvas->Owner();

    // The race view would be behind the panels: sky over turf stands in for it.
    GameObject* sky = root.CreateUIChild("Sky");
    sky->GetRect()->Stretch();
    sky->AddComponent<UIImage>()->color = Color::FromRGB(0x8ED1F2);
    GameObject* turf = root.CreateUIChild("Turf");
    turf->GetRect()->SetAnchors({0, 0}, {1, 0.22f});
    turf->GetRect()->SetOffsets({}, {});
    turf->AddComponent<UIImage>()->color = Color::FromRGB(0x4E9A3E);

    NineSlicePanel* panel = ControlFactory::CreatePanel(root, "Panel", {1800.0f, 1000.0f});
    GameObject& p = panel->Owner();
    Text* title = ControlFactory::CreateLabel(p, "Title", "<b>Controls</b>", {800.0f, 72.0f}, 64.0f,
                                              TextAlign::Center);
    At(title, 0.0f, 440.0f);
    Text* status = ControlFactory::CreateLabel(p, "Status", "Tap anything", {1600.0f, 40.0f},
                                               ControlStyle::kSmallSize, TextAlign::Center);
    status->color = ControlStyle::kTextSecondary;
    At(status, 0.0f, -460.0f);
    WeakRef<Text> statusRef(status);
    // Listeners take copies of this closure, which is why it holds a weak reference and not the
    // label itself: once the label is destroyed, a late event does nothing.
    auto say = [statusRef](const std::string& what) {
        if (Text* s = statusRef.Get()) {
            s->SetText(what);
        }
    };

    // Buttons and a scrolling list of rows.
    const float c1 = kColumns[0];
    Heading(p, "Buttons", c1, 360.0f);
    const struct {
        const char* name;
        const char* label;
        ButtonKind kind;
    } buttons[] = {{"Play", "PLAY", ButtonKind::Positive},
                   {"Settings", "SETTINGS", ButtonKind::Neutral},
                   {"Delete", "DELETE", ButtonKind::Danger},
                   {"Disabled", "DISABLED", ButtonKind::Neutral}};
    // Centres run 270, 166, 62 and -42: a height of 88 plus a gap of 16 makes the step of 104.
    float y = 270.0f;
    for (const auto& b : buttons) {
        Button* button = At(
            ControlFactory::CreateButton(p, b.name, b.label, b.kind, {kColumnWidth, 88.0f}), c1, y);
        std::string label = b.label;
        button->onClick.AddListener([say, label] { say(label + " pressed"); });
        y -= 104.0f;
    }
    // Looked up by object name, so the string must match the entry in the table above; Find's
    // result is used unchecked.
    p.Find("Disabled")->GetComponent<Button>()->SetInteractable(false);

    ScrollView* list =
        At(ControlFactory::CreateScrollView(p, "Rows", {kColumnWidth, 300.0f}), c1, -300.0f);
    GameObject& content = *list->content.Get();
    const float rowHeight = 96.0f;
    // Rows are placed by hand, so the content height is set by hand as well: 20 rows of 96 give
    // 1920 units to scroll in a view 300 high.
    content.GetRect()->SetSizeDelta({0.0f, rowHeight * kListRows});
    for (int i = 0; i < kListRows; ++i) {
        std::string name = "Row " + std::to_string(i + 1);
        Button* row = ControlFactory::CreateButton(content, name, name, ButtonKind::Neutral,
                                                   {kColumnWidth, 88.0f});
        row->GetRect()->SetAnchors({0, 1}, {1, 1});
        row->GetRect()->SetPivot({0.5f, 1.0f});
        // Offsets count down from the content's top edge. Row 0 spans 0 to -88 and row 1 spans -96
        // to -184, leaving 8 units between them. With the anchors stretched across, the width
        // comes from the content less 8 on each side, not from the size passed at creation.
        row->GetRect()->SetOffsets({8.0f, -rowHeight * static_cast<float>(i) - 88.0f},
                                   {-8.0f, -rowHeight * static_cast<float>(i)});
        row->onClick.AddListener([say, name] { say(name + " clicked"); });
    }

    // Toggles, a group of choices and a slider.
    const float c2 = kColumns[1];
    Heading(p, "Toggles", c2, 360.0f);
    Toggle* sound = At(
        ControlFactory::CreateToggle(p, "Sound", "Sound effects", nullptr, {kColumnWidth, 88.0f}),
        c2, 270.0f);
    // Set before the listener is attached below, so the status line keeps its opening text.
    sound->SetIsOn(true, false);
    Toggle* music =
        At(ControlFactory::CreateToggle(p, "Music", "Music", nullptr, {kColumnWidth, 88.0f}), c2,
           176.0f);
    for (Toggle* t : {sound, music}) {
        std::string name = t->Owner().Name();
        t->onValueChanged.AddListener([say, name](bool on) { say(name + (on ? " on" : " off")); });
    }
    auto* going = p.AddComponent<ToggleGroup>();
    Text* goingLabel = ControlFactory::CreateLabel(p, "Going Label", "Going", {kColumnWidth, 44.0f},
                                                   ControlStyle::kSmallSize);
    goingLabel->color = ControlStyle::kTextSecondary;
    At(goingLabel, c2, 100.0f);
    const char* goings[] = {"Firm", "Good", "Soft"};
    y = 40.0f;
    for (const char* g : goings) {
        Toggle* t = At(ControlFactory::CreateToggle(p, g, g, going, {kColumnWidth, 88.0f}), c2, y);
        std::string name = g;
        t->onValueChanged.AddListener([say, name](bool on) {
            // Moving the choice can switch the old toggle off as well as the new one on. Skipping
            // the off event leaves the newly chosen name in the status line.
            if (on) {
                say("Going: " + name);
            }
        });
        y -= 92.0f;
    }
    // Finds the toggle by the name the loop gave it, so it has to follow the loop.
    p.Find("Good")->GetComponent<Toggle>()->SetIsOn(true, false);

    // The 70 in the text repeats the slider's starting value below; change both together, as the
    // label is rewritten only when the slider moves.
    Text* volume = ControlFactory::CreateLabel(p, "Volume Label", "Volume 70%",
                                               {kColumnWidth, 44.0f}, ControlStyle::kSmallSize);
    volume->color = ControlStyle::kTextSecondary;
    At(volume, c2, -250.0f);
    Slider* slider =
        At(ControlFactory::CreateSlider(p, "Volume", 0.0f, 100.0f, 70.0f, {kColumnWidth, 88.0f}),
           c2, -316.0f);
    slider->SetWholeNumbers(true);
    WeakRef<Text> volumeRef(volume);
    slider->onValueChanged.AddListener([volumeRef](float v) {
        if (Text* t = volumeRef.Get()) {
            // Rounds instead of truncating, so a float that lands just under a whole number, such
            // as 69.9999, still reads 70.
            t->SetText("Volume " + std::to_string(static_cast<int>(std::lround(v))) + "%");
        }
    });

    // Text fields and a drop-down.
    const float c3 = kColumns[2];
    Heading(p, "Text fields", c3, 360.0f);
    TextField* name =
        At(ControlFactory::CreateTextField(p, "Name", "Hound name", {kColumnWidth, 88.0f}), c3,
           270.0f);
    name->SetCharacterLimit(20);
    TextField* password =
        At(ControlFactory::CreateTextField(p, "Password", "Password", {kColumnWidth, 88.0f}), c3,
           166.0f);
    password->SetContentType(TextContentType::Password);
    password->SetText("greyhound1");
    TextField* empty =
        At(ControlFactory::CreateTextField(p, "Email", "E-mail address", {kColumnWidth, 88.0f}), c3,
           62.0f);
    empty->onSubmit.AddListener([say](const std::string& s) { say("Submitted " + s); });

    Heading(p, "Drop-down", c3, -30.0f);
    Dropdown* track =
        At(ControlFactory::CreateDropdown(p, "Track", {"Sand", "Turf", "All-weather", "Snow"},
                                          {kColumnWidth, 88.0f}),
           c3, -116.0f);
    // The listener is stored in the drop-down it reads, so it captures a weak reference; the
    // captured name hides the raw pointer outside.
    track->onValueChanged.AddListener([say, track = WeakRef<Dropdown>(track)](int) {
        if (Dropdown* d = track.Get()) {
            say("Track: " + d->ValueText());
        }
    });

    // The show-case state, once the first frame has laid everything out.
    WeakRef<TextField> nameRef(name);
    WeakRef<Dropdown> trackRef(track);
    // The references are weak because the call runs after Build has returned, when either control
    // may already be gone.
    engine.Tweens().DelayedCall(root.Id(), "showcase", 0.0f, [nameRef, trackRef] {
        if (TextField* f = nameRef.Get()) {
            f->SetText("Rocket Rex");
            f->Focus();
        }
        if (Dropdown* d = trackRef.Get()) {
            d->SetValue(1, false);
            d->Show();
        }
    });
}

}  // namespace mw
